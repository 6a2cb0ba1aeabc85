// The anchor screen's room menu operations, its beauty panel and its sticker strip.

#include "anchor/live/AnchorTerVC.h"
#include "anchor/live/SavedBeautyParams.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/popups/PopupHelper.h"
#include "platform/core/Registry.h"
#include "platform/kits/BeautyManager.h"
#include "platform/ui/Screen.h"

namespace vyx {

// Connects the room menu to the anchor screen and runs the two sheets it opens, the beauty panel
// and the sticker strip. Menu entries are registered by name, and most of those defined here go
// through afterMenu(), which waits for the menu to close and then calls the method that does the
// work. The beauty panel is built on first use, while the strip is built by initItemView(), which
// has to run before the strip is shown. Changes made in either sheet go to the push component,
// liveRoom_.
VYX_REGISTER_CLASS(AnchorTerVC)

namespace anchor_ter_vc_panels_cpp {

constexpr double kBeautyPanelHeight = 182;
constexpr double kStickerStripHeight = 84;

// The cast is unchecked, so an action registered here may only be run on an object that really is
// an AnchorTerVC. The JSON argument is ignored.
void registerMenuAction(const char* name, void (AnchorTerVC::*operation)()) {
    core::Registry::shared().registerAction("AnchorTerVC", name, [operation](core::Object& self, const core::Json&) {
        (static_cast<AnchorTerVC&>(self).*operation)();
    });
}

// Runs during static initialisation, before any screen exists. The returned value only gives the
// constant something to hold. The names are plain strings, so renaming a method does not change
// the name it is looked up by.
const bool registered = [] {
    core::Registry::shared().registerSuperclass("AnchorTerVC", "BasisLiveVC");
    registerMenuAction("openLiveRoomAdminList", &AnchorTerVC::openLiveRoomAdminList);
    registerMenuAction("changePhoneCamera", &AnchorTerVC::changePhoneCamera);
    registerMenuAction("setBeauty", &AnchorTerVC::setBeauty);
    registerMenuAction("openPhoneFlash", &AnchorTerVC::openPhoneFlash);
    registerMenuAction("selectPK", &AnchorTerVC::selectPK);
    registerMenuAction("addSticker", &AnchorTerVC::addSticker);
    return true;
}();

}  // namespace anchor_ter_vc_panels_cpp

// --- Room menu operations ---

void AnchorTerVC::afterMenu(void (AnchorTerVC::*effect)()) {
    // The callback holds the screen weakly, so a menu that is still closing does not keep a
    // released screen alive. For example, setBeauty() passes showSetBeautyView, which runs only if
    // the screen still exists and has not been left.
    PopupHelper::sharedInstance()->dismissContentViewWithAction([weak = weakSelf<AnchorTerVC>(), effect] {
        // The room may have been left while the menu went: nothing opens over what follows.
        auto self = weak.lock();
        if (self && self->state_ != State::Left) ((*self).*effect)();
    });
}

void AnchorTerVC::openLiveRoomAdminList() { afterMenu(&AnchorTerVC::pushRoomAdminList); }

// The page is created from its registered name. If that gives no view controller, nothing is
// opened.
void AnchorTerVC::pushRoomAdminList() {
    if (auto page = core::Registry::shared().createAs<ui::ViewController>(kRoomAdminListClassName)) {
        todoViewControllerWithTargetVC(page);
    }
}

void AnchorTerVC::changePhoneCamera() { afterMenu(&AnchorTerVC::switchCamera); }

void AnchorTerVC::setBeauty() { afterMenu(&AnchorTerVC::showSetBeautyView); }

// Unlike its neighbours, this does not close the menu first. The torch is switched only when the
// front camera is not in use, otherwise a tip appears on the open menu.
void AnchorTerVC::openPhoneFlash() {
    if (!liveRoom_->frontCamera()) {
        liveRoom_->setToggleTorch();
        return;
    }
    HUDShow::showHudTipStr(kFrontCameraNoTorchTip, menuView());
}

void AnchorTerVC::addSticker() { afterMenu(&AnchorTerVC::showStickerStrip); }

void AnchorTerVC::showStickerStrip() {
    PopupHelper::sharedInstance()->showContentView(itemView_, PopupHelper::kPopupDirectionBottom);
}

void AnchorTerVC::switchCamera() { liveRoom_->switchCamera(); }

// --- Beauty panel ---

const std::shared_ptr<kits::BeautyPanelView>& AnchorTerVC::beautyBarView() {
    // Created once and then reused, so the values set on the panel survive its being closed. The
    // screen is handed over as a weak reference, which avoids a cycle between the two.
    if (!beautyBarView_) {
        const double width = ui::Screen::mainScreen().bounds().width();
        beautyBarView_ =
            keptAsRoomSheet(kits::BeautyPanelView::create({0, 0, width, anchor_ter_vc_panels_cpp::kBeautyPanelHeight}));
        beautyBarView_->setDelegate(weakSelf<AnchorTerVC>());
        beautyBarView_->setShowsUpperRow(true);
    }
    return beautyBarView_;
}

void AnchorTerVC::showSetBeautyView() {
    // The 0 leaves the popup's background clear, so the picture behind the panel is not dimmed.
    PopupHelper::sharedInstance()->showContentView(beautyBarView(), 0, PopupHelper::kPopupDirectionBottom);
}

void AnchorTerVC::setDefaultBeautyParams() {
    const auto& panel = beautyBarView();
    // Combines what was saved earlier with the kit's settings and the panel's present values.
    // Asking for the panel builds it if it does not exist yet.
    panel->setValues(SavedBeautyParams::panelValues(SavedBeautyParams::readSaved(),
                                                    kits::BeautyManager::shareManager().settings(), panel->values()));
}

void AnchorTerVC::demoBarBeautyParamChanged() {
    // The panel's values are passed on before the kit's parameters are reset. In the other order
    // the reset would run before the change had been handed over.
    liveRoom_->syncBeautyParams(beautyBarView());
    kits::BeautyManager::shareManager().resetAllBeautyParams();
}

// --- Sticker strip ---

void AnchorTerVC::initItemView() {
    itemsContent_ = {"baimao_lm_fu", "earmuff", "fenghongmao_ztt_fu", "fense_lm_fu", "item0214",
                     "item0507",     "windmill", "item0202",          "kulou_lm_fu"};
    const double width = ui::Screen::mainScreen().bounds().width();
    itemView_ =
        keptAsRoomSheet(kits::StickerStripView::create({0, 0, width, anchor_ter_vc_panels_cpp::kStickerStripHeight}));
    itemView_->setDelegate(weakSelf<AnchorTerVC>());
    itemView_->setItemsArray(itemsContent_);
    // Taking the front of an empty list would be undefined, so an empty list selects "noitem"
    // instead.
    const std::string first = itemsContent_.empty() ? "noitem" : itemsContent_.front();
    itemView_->setSelectedItem(first);
    // Called directly, so the first load runs on the caller's thread. It also uses itemView_,
    // which must therefore be set by now.
    itemsViewDidSelectedItem(first);
}

// Runs on a background queue for a tapped sticker: only the push component (whose sticker
// load is safe there) and the strip (whose end of loading is) are touched.
void AnchorTerVC::itemsViewDidSelectedItem(const std::string& item) {
    // The loading animation stops only after the load returns. Until then the strip refuses taps,
    // which keeps a second load from starting by a tap.
    liveRoom_->loadFUPropsItem(item);
    itemView_->stopLoadingAnimation();
}

}  // namespace vyx
