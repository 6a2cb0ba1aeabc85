/*
 * Builds a bar with a centred name and back, guard and more buttons, and passes taps on to a
 * delegate. The constructor sets frames and looks; create() then adds the subviews and tap
 * handlers, which need the bar to be owned by a shared pointer already. The bar starts just above
 * its parent's top edge, and the two setters adapt it to the user shown.
 */
#include "usercenter/user/SeeUserNavigationView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Screen.h"
#include "usercenter/user/SeeUserBarButtons.h"

namespace vyx {

std::shared_ptr<SeeUserNavigationView> SeeUserNavigationView::create() {
    auto bar = std::make_shared<SeeUserNavigationView>();
    // Kept out of the constructor because shared_from_this() throws there: no shared pointer owns
    // the object until make_shared returns.
    bar->initializeUserInterface();
    return bar;
}

SeeUserNavigationView::SeeUserNavigationView() {
    const double width = ui::Screen::mainScreen().bounds().width();
    const double height = NotchedPhone::isNotchedPhone() ? 88 : 64;
    // With a height of 64 the frame spans -64 to 0, so the bar is out of view until something
    // moves it down.
    setFrame({0, -height, width, height});
    setBackgroundColor(ui::Color::whiteColor());
    // Puts the buttons along the bottom edge: 44 points high, they start at 20 in a 64-point bar
    // and at 44 in an 88-point one.
    const double top = height - kSeeUserBarButtonSide;
    const double side = kSeeUserBarButtonSide;
    backBtn_->setFrame({0, top, side, side});
    moreBtn_->setFrame({width - side, top, side, side});
    guardBtn_->setFrame({width - 2 * side, top, side, side});
    // Two button widths stay free on both sides, although the left has only one button, so the
    // name is centred on the bar. At a width of 375 it starts at 88 and is 199 wide.
    nameLabel_->setFrame({2 * side, top, width - 4 * side, side});
    nameLabel_->setTextAlignment(ui::TextAlignment::Center);
    nameLabel_->setFont(ui::Font::boldSystemFont(17));
    nameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    styleSeeUserBarButtons(*backBtn_, *guardBtn_, *moreBtn_);
}

void SeeUserNavigationView::initializeUserInterface() {
    for (const auto& view : {ui::ViewPtr(nameLabel_), ui::ViewPtr(backBtn_), ui::ViewPtr(guardBtn_), ui::ViewPtr(moreBtn_)}) {
        addSubview(view);
    }
    const auto onTap = [this](const std::shared_ptr<ui::Button>& button, auto report) {
        // The handler holds the bar weakly, since the bar owns the button and a strong capture
        // could keep both alive for good.
        button->addTarget(shared_from_this(), [weak = weakSelf<SeeUserNavigationView>(), report](ui::Control& sender) {
            auto self = weak.lock();
            // A tap does nothing once the bar or its delegate is gone; both locks last until the
            // report returns.
            auto delegate = self ? self->delegate_.lock() : nullptr;
            if (delegate) report(*delegate, *self, static_cast<ui::Button&>(sender));
        }, ui::ControlEvent::TouchUpInside);
    };
    onTap(backBtn_, [](SeeUserNavigationViewDelegate& d, SeeUserNavigationView&, ui::Button&) { d.goBack(); });
    onTap(guardBtn_, [](SeeUserNavigationViewDelegate& d, SeeUserNavigationView& bar, ui::Button& button) {
        d.seeUserNavigationViewWithOpenGuardBtn(bar, button);
    });
    onTap(moreBtn_, [](SeeUserNavigationViewDelegate& d, SeeUserNavigationView& bar, ui::Button& button) {
        d.seeUserNavigationViewWithActionBtn(bar, button);
    });
}

void SeeUserNavigationView::setNameTitle(const std::string& name) {
    nameTitle_ = name;
    nameLabel_->setText(name);
}

void SeeUserNavigationView::setISSelf(bool own) {
    iSSelf_ = own;
    guardBtn_->setHidden(own);
    // Selection changes only the picture here. The tap reaches the same delegate method either
    // way, so the delegate has to tell the two cases apart.
    moreBtn_->setSelected(own);
}

}  // namespace vyx
