/*
 * Makes the title label on demand, sizes it by its text and tints the navigation bar while the
 * page is on show. Both setBigTitle and viewDidLoad reach the label through the lazy getter, so a
 * title may be set before or after the view loads. Steps that need a navigation controller are
 * skipped when there is none.
 */
#include "foundation/login/UserJoinBasisVC.h"

#include "foundation/config/URLModel.h"
#include "foundation/helpers/HexString.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx {

void UserJoinBasisVC::setBigTitle(const std::string& title) {
    bigTitle_ = title;
    bigTitleLabel()->setText(title);
    // The frame comes from the text's size, so it must be taken again after each change.
    pinTitle();
}

// Pinned 40 pt below the top and 20 pt from the left, as large as its text.
void UserJoinBasisVC::pinTitle() {
    const auto& title = bigTitleLabel();
    const ui::Size size = title->intrinsicContentSize();
    title->setFrame({20, 40, size.width, size.height});
}

const std::shared_ptr<ui::Label>& UserJoinBasisVC::bigTitleLabel() {
    if (!bigTitleLabel_) {
        bigTitleLabel_ = ui::Label::create();
        bigTitleLabel_->setFont(ui::Font::systemFont(27, ui::FontWeight::Heavy));
        bigTitleLabel_->setTextColor(HexString::colorWithHexString("333333"));
        // Only the label gets this default; bigTitle_ stays empty until setBigTitle runs.
        bigTitleLabel_->setText("注册");
    }
    return bigTitleLabel_;
}

void UserJoinBasisVC::viewDidLoad() {
    BasisVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(bigTitleLabel());
    // A page that set no title has its default text here but no frame yet.
    pinTitle();
}

void UserJoinBasisVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setBarTintColor(HexString::colorWithHexString("ffffff"));
    }
}

// The bar belongs to the navigation controller and serves its other pages too, so the tint can't
// be left white.
void UserJoinBasisVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setBarTintColor(HexString::colorWithHexString("f5f5f5"));
    }
}

void UserJoinBasisVC::handleEndEditEvents() {
    view()->endEditing(true);
}

void UserJoinBasisVC::endEditingOnBackgroundTap() {
    // The page's view holds the recognizer and its closure; a strong pointer in it would keep the
    // page alive in a cycle.
    std::weak_ptr<UserJoinBasisVC> weak = weakSelf<UserJoinBasisVC>();
    auto backgroundTap = ui::TapGestureRecognizer::create();
    backgroundTap->addTarget(self(), [weak](ui::GestureRecognizer&) {
        if (auto page = weak.lock()) page->handleEndEditEvents();
    });
    view()->addGestureRecognizer(backgroundTap);
}

void UserJoinBasisVC::pushPrivacyPage() {
    handleEndEditEvents();
    if (auto navigation = navigationController()) {
        navigation->pushViewController(BasisWebVC::initWithURL(URLModel::pageAddress(&URLModel::privacy)), true);
    }
}

}  // namespace vyx
