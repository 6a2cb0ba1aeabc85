/*
 * Puts three buttons on one container view and turns their taps into calls on a weakly held
 * delegate. The constructor only sets looks; the first layout pass attaches the container and the
 * first setDelegate() call connects the buttons. The agree button's selected state holds the tick,
 * and each change is passed on. The recharge button reports its taps whether or not the box is
 * ticked, so the delegate has to check that itself.
 */
#include "usercenter/pay/UserActionAccountFooterView.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace vyx {
namespace user_action_account_footer_view_cpp {

constexpr double kRechargeWidth = 160;
constexpr double kRechargeHeight = 43.5;

// The closure holds the footer weakly because the footer owns the button: a strong hold would tie
// the two together and neither would be freed. A tap that finds the footer gone does nothing.
template <class Action>
void onTap(const std::shared_ptr<ui::Button>& button, std::weak_ptr<UserActionAccountFooterView> footer, Action action) {
    button->addTarget(
        button,
        [footer, action](ui::Control&) {
            if (auto self = footer.lock()) ((*self).*action)();
        },
        ui::ControlEvent::TouchUpInside);
}

}  // namespace user_action_account_footer_view_cpp

UserActionAccountFooterView::UserActionAccountFooterView(const ui::Rect& frame)
    : BasisCollectionReusableView(frame),
      bView_(ui::View::create()),
      agreeBtn_(ui::Button::create()),
      readBtn_(ui::Button::create()),
      sureRechargeBtn_(ui::Button::create()) {
    using namespace user_action_account_footer_view_cpp;
    agreeBtn_->setImage(ui::Image::named("user_icon_agree_normal"), ui::ControlState::Normal);
    agreeBtn_->setImage(ui::Image::named("user_icon_agree_selected"), ui::ControlState::Selected);
    agreeBtn_->setTitle("我已阅读并同意", ui::ControlState::Normal);
    agreeBtn_->setTitleFont(ui::Font::systemFont(12));
    agreeBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    readBtn_->setTitle("《用户充值协议》", ui::ControlState::Normal);
    readBtn_->setTitleFont(ui::Font::systemFont(12));
    readBtn_->setTitleColor(HexString::colorWithHexString("C471F5"), ui::ControlState::Normal);
    sureRechargeBtn_->setTitle("立即充值", ui::ControlState::Normal);
    sureRechargeBtn_->setTitleFont(ui::Font::systemFont(16, ui::FontWeight::Medium));
    sureRechargeBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    sureRechargeBtn_->setFrame({0, 0, kRechargeWidth, kRechargeHeight});
    // A pattern colour repeats its image, so the gradient is made at the button's own size; the
    // two must change together.
    sureRechargeBtn_->setBackgroundColor(
        ui::Color::pattern(CutHelp::getMainGradientImageWithSize({kRechargeWidth, kRechargeHeight})));
    // Half the height, 21.75, turns both ends into half circles.
    Corners::cutCornerWithRadius(sureRechargeBtn_, kRechargeHeight / 2, ui::Color::whiteColor());
    bView_->addSubview(agreeBtn_);
    bView_->addSubview(readBtn_);
    bView_->addSubview(sureRechargeBtn_);
}

void UserActionAccountFooterView::layoutSubviews() {
    using namespace user_action_account_footer_view_cpp;
    BasisCollectionReusableView::layoutSubviews();
    // A view under construction cannot take subviews yet.
    if (!bView_->superview()) addSubview(bView_);
    const double width = bounds().width();
    bView_->setFrame(bounds());
    // The two buttons meet at width / 2 + 6 and form a centred row of 220. At a width of 375 they
    // span 77.5 to 193.5 and 193.5 to 297.5.
    agreeBtn_->setFrame({width / 2 - 110, 6, 116, 24});
    readBtn_->setFrame({width / 2 + 6, 6, 104, 24});
    sureRechargeBtn_->setFrame({(width - kRechargeWidth) / 2, 40, kRechargeWidth, kRechargeHeight});
}

void UserActionAccountFooterView::setDelegate(std::weak_ptr<UserActionAccountFooterViewDelegate> delegate) {
    using user_action_account_footer_view_cpp::onTap;
    delegate_ = std::move(delegate);
    // The delegate may be replaced at each call, but the buttons are connected once. A grid that
    // hands out the same footer again would otherwise add more handlers, and two flips for one tap
    // would leave the tick unchanged.
    if (tapsWired_) return;
    tapsWired_ = true;
    auto weak = weakSelf<UserActionAccountFooterView>();
    onTap(agreeBtn_, weak, &UserActionAccountFooterView::agreeRechargeProtocolClicked);
    onTap(readBtn_, weak, &UserActionAccountFooterView::readRechargeProtocolClicked);
    onTap(sureRechargeBtn_, weak, &UserActionAccountFooterView::sureRechargeProtocolClicked);
}

void UserActionAccountFooterView::agreeRechargeProtocolClicked() {
    // Flipped before the report, so the delegate receives the new state.
    agreeBtn_->setSelected(!agreeBtn_->isSelected());
    if (auto delegate = delegate_.lock()) delegate->reader(agreeBtn_->isSelected());
}

void UserActionAccountFooterView::readRechargeProtocolClicked() {
    if (auto delegate = delegate_.lock()) delegate->readRechargeAgreement();
}

void UserActionAccountFooterView::sureRechargeProtocolClicked() {
    if (auto delegate = delegate_.lock()) delegate->sureRecharge();
}

}  // namespace vyx
