/*
 * Puts progress HUDs over a view and takes the loading ones away again. Tips all go through tipIn,
 * which arranges their hiding, and the callers then fill in mode, text and picture. The loading
 * indicator skips tipIn, so nothing hides it on a timer; its tag is the only link between
 * showHUDQueryStr and hideHUDQuery. When no HUD can be made, the show functions end quietly.
 */
#include "foundation/helpers/HUDShow.h"

#include <vector>

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

namespace vyx::HUDShow {
namespace hud_show_cpp {

constexpr double kHUDMargin = 20;

// May be null; the show functions pass it on and check the HUD they get back, while hideHUDQuery
// checks the window itself.
std::shared_ptr<ui::View> mainWindow() {
    return ui::Application::sharedApplication().mainWindow();
}

// A tip: shown animated over the view, touches pass through, gone after kTipDuration.
std::shared_ptr<kits::ProgressHUD> tipIn(const std::shared_ptr<ui::View>& view) {
    auto hud = kits::ProgressHUD::showHUDAddedTo(view, true);
    if (!hud) return nullptr;
    hud->setUserInteractionEnabled(false);
    // Takes the HUD out of its view once hidden, so that finished tips do not pile up there.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hideAnimated(true, kTipDuration);
    return hud;
}

}  // namespace hud_show_cpp

void showHudTipStr(const core::Json& text) {
    showHudTipStr(text, hud_show_cpp::mainWindow());
}

void showHudTipStr(const core::Json& text, const std::shared_ptr<ui::View>& view) {
    const std::string words = core::text::textFromJson(text);
    // Leaves before a HUD is made, otherwise an empty panel would show for a second.
    if (words.empty()) return;
    auto hud = hud_show_cpp::tipIn(view);
    if (!hud) return;
    hud->setMode(kits::ProgressHUDMode::Text);
    hud->detailsLabel()->setText(words);
    hud->detailsLabel()->setFont(ui::Font::boldSystemFont(13));
    // 0 lifts the line limit, so a long text wraps instead of being cut off.
    hud->detailsLabel()->setNumberOfLines(0);
    hud->setMargin(hud_show_cpp::kHUDMargin);
    hud->setAnimationType(kits::ProgressHUDAnimation::Zoom);
}

void showFailTipStr(const std::string& text) {
    showTipStr(text, "fail_default");
}

void showTipStr(const std::string& text, const std::string& imageName) {
    auto hud = hud_show_cpp::tipIn(hud_show_cpp::mainWindow());
    if (!hud) return;
    hud->setMode(kits::ProgressHUDMode::CustomView);
    hud->setCustomView(ui::ImageView::createWithImage(ui::Image::named(imageName)));
    hud->label()->setText(text);
    hud->label()->setNumberOfLines(0);
}

std::shared_ptr<kits::ProgressHUD> showHUDQueryStr(const std::string& text) {
    auto hud = kits::ProgressHUD::showHUDAddedTo(hud_show_cpp::mainWindow(), true);
    if (!hud) return nullptr;
    hud->setMode(kits::ProgressHUDMode::Indeterminate);
    hud->label()->setText(text);
    hud->label()->setFont(ui::Font::boldSystemFont(15));
    hud->setMargin(hud_show_cpp::kHUDMargin);
    hud->setAnimationType(kits::ProgressHUDAnimation::Zoom);
    // hideHUDQuery finds the indicator by this tag alone; without it the screen would stay
    // blocked. A second call adds a second indicator rather than reusing the first.
    hud->setTag(kHUDQueryTag);
    hud->setRemoveFromSuperViewOnHide(true);
    return hud;
}

int hideHUDQuery() {
    auto window = hud_show_cpp::mainWindow();
    if (!window) return 0;
    int removed = 0;
    // Walks a copy of the list, since removing a view changes the window's own list during the
    // loop.
    for (const auto& view : std::vector(window->subviews())) {
        if (view->tag() != kHUDQueryTag) continue;
        view->removeFromSuperview();
        ++removed;
    }
    return removed;
}

}  // namespace vyx::HUDShow
