/*
 * Builds a two-button question card and turns a tap into a number for the delegate. initWithTer is
 * the way in: it constructs the card, builds its views and then subscribes to the follow
 * notification, so a follow is noticed even while the card is not on screen. On the audience side
 * the right button's selected flag is the follow state: showFollowed sets it together with the
 * question, and rightBtnClicked reads it to choose the number. Both buttons end in
 * closeButtonClicked, which reports first and dismisses the popup afterwards.
 */
#include "liveroom/overlays/LiveRoomCloseView.h"

#include <initializer_list>

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "liveroom/controller/LiveRoomFocusNotification.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/ModalPopup.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_close_view_cpp {

constexpr double kCoverSide = 50;
constexpr double kButtonHeight = 44;
constexpr double kMargin = 15;
constexpr const char* kStayQuestion = "这么好看的直播,你确定要离开吗?";

// The wording for one side of the room. right and rightSelected belong to the two states of the
// same button; the anchor's pair is identical, so its title does not depend on the state.
struct Texts {
    const char* question;
    const char* left;
    const char* right;
    const char* rightSelected;
};

// Returns null for a side that is neither audience nor anchor, and the card then keeps its labels
// and titles unset. The pointers refer to function statics, so they stay valid for the whole run.
const Texts* textsFor(int terType) {
    static const Texts audience{"喜欢主播就关注TA吧~", "直接退出", "关注并退出", "点错了"};
    static const Texts anchor{"确定要结束直播吗？", "退出并结束", "继续直播", "继续直播"};
    if (terType == kAudienceTer) return &audience;
    if (terType == kAnchorTer) return &anchor;
    return nullptr;
}

std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, const ui::Color& titleColor) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTitleFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    button->setTitleColor(titleColor, ui::ControlState::Normal);
    button->setTitleColor(titleColor, ui::ControlState::Selected);
    return button;
}

}  // namespace live_room_close_view_cpp

std::shared_ptr<LiveRoomCloseView> LiveRoomCloseView::initWithTer(int terType) {
    auto card = std::make_shared<LiveRoomCloseView>(terType);
    // The views are built after construction because the button actions take self() and
    // weakSelf(), and no shared_ptr owns the object while its constructor runs.
    card->initializeUserInterface();
    core::NotificationCenter::defaultCenter().addObserver(
        card, LiveRoomUserFocusAnchorNTSName, [weak = card->weakSelf<LiveRoomCloseView>()](const core::Notification&) {
            if (auto self = weak.lock()) self->focuseAnchor();
        });
    return card;
}

LiveRoomCloseView::LiveRoomCloseView(int terType)
    : BasisView({30, 0, ui::Screen::mainScreen().bounds().width() - 60, kCardHeight}), terType_(terType) {}

LiveRoomCloseView::~LiveRoomCloseView() {
    // Pairs with the addObserver call in initWithTer.
    core::NotificationCenter::defaultCenter().removeObserver(this);
}

bool LiveRoomCloseView::isAudience() const {
    return terType_ == kAudienceTer;
}

void LiveRoomCloseView::initializeUserInterface() {
    namespace here = live_room_close_view_cpp;
    const double width = bounds().width();
    setBackgroundColor(ui::Color::whiteColor());
    layer()->setCornerRadius(8);
    setClipsToBounds(true);

    // On a 375 wide screen the card is 315 wide, which puts the 50 wide picture at x 132.5. It
    // ends at y 66, 10 above the question. The corner radius of 25 is half its side and makes it a
    // circle.
    coverImageV_ = ui::ImageView::create({(width - here::kCoverSide) / 2, 16, here::kCoverSide, here::kCoverSide});
    coverImageV_->setImage(ui::Image::named("liveRoom_icon_anchor_close"));
    Corners::cutCornerWithRadius(coverImageV_, 25, ui::Color::whiteColor());
    tipicLabel_ = ui::Label::create({here::kMargin, 76, width - 2 * here::kMargin, 22});
    tipicLabel_->setFont(ui::Font::systemFont(15));
    tipicLabel_->setTextColor(HexString::colorWithHexString("333333"));
    tipicLabel_->setTextAlignment(ui::TextAlignment::Center);

    // Three margins are shared out: left, middle and right. With a card width of 315, (315 - 45) /
    // 2 gives buttons 135 wide at x 15 and 165, and buttonY is 175 - 44 - 16 = 115.
    const double buttonWidth = (width - 3 * here::kMargin) / 2;
    const double buttonY = kCardHeight - here::kButtonHeight - 16;
    leftBtn_ = here::makeButton({here::kMargin, buttonY, buttonWidth, here::kButtonHeight},
                                HexString::colorWithHexString("666666"));
    Corners::cutCornerWithRadius(leftBtn_, 22, ui::Color::whiteColor(), HexString::colorWithHexString("999999"), 0.5);
    rightBtn_ = here::makeButton({2 * here::kMargin + buttonWidth, buttonY, buttonWidth, here::kButtonHeight},
                                 ui::Color::whiteColor());
    Corners::cutCornerWithRadius(rightBtn_, 22, ui::Color::whiteColor());
    // The gradient image is half the card's width, 157.5 for a 315 wide card, while the button
    // takes 135. A pattern colour repeats its image, so an image narrower than the button would
    // show a seam.
    rightBtn_->setBackgroundColor(ui::Color::pattern(
        CutHelp::getMainGradientImageWithSize({(ui::Screen::mainScreen().bounds().width() - 60) * 0.5, here::kButtonHeight})));
    leftBtn_->addTarget(
        self(),
        [weak = weakSelf<LiveRoomCloseView>()](ui::Control&) {
            if (auto self = weak.lock()) self->leftBtnClicked();
        },
        ui::ControlEvent::TouchUpInside);
    rightBtn_->addTarget(
        self(),
        [weak = weakSelf<LiveRoomCloseView>()](ui::Control&) {
            if (auto self = weak.lock()) self->rightBtnClicked();
        },
        ui::ControlEvent::TouchUpInside);

    if (const auto* texts = here::textsFor(terType_)) {
        tipicLabel_->setText(texts->question);
        leftBtn_->setTitle(texts->left, ui::ControlState::Normal);
        rightBtn_->setTitle(texts->right, ui::ControlState::Normal);
        rightBtn_->setTitle(texts->rightSelected, ui::ControlState::Selected);
    }
    for (const ui::ViewPtr& part : std::initializer_list<ui::ViewPtr>{coverImageV_, tipicLabel_, leftBtn_, rightBtn_}) {
        addSubview(part);
    }
}

void LiveRoomCloseView::setAnchorModel(std::shared_ptr<LiveRoomAnchorModel> anchorModel) {
    anchorModel_ = std::move(anchorModel);
    // The record is stored on both sides, but only the audience card displays it; the anchor's
    // card keeps its bundled icon. A null record leaves the current look in place.
    if (!isAudience() || !anchorModel_) return;
    showFollowed(anchorModel_->islove);
    coverImageV_->setImageWithURL(anchorModel_->avatar, CutHelp::getRandomColorPlaceholderImage());
}

void LiveRoomCloseView::focuseAnchor() {
    // Changes the display only; islove in the stored record stays as it was. The check keeps the
    // audience question off the anchor's card, which receives the same notification.
    if (isAudience()) showFollowed(true);
}

void LiveRoomCloseView::showFollowed(bool followed) {
    rightBtn_->setSelected(followed);
    tipicLabel_->setText(followed ? live_room_close_view_cpp::kStayQuestion
                                  : live_room_close_view_cpp::textsFor(kAudienceTer)->question);
}

void LiveRoomCloseView::showCloseView() {
    kits::ModalPopup::shared().show(self<ui::View>());
}

void LiveRoomCloseView::leftBtnClicked() {
    closeButtonClicked(isAudience() ? kLeaveButton : kFinishLiveButton);
}

void LiveRoomCloseView::rightBtnClicked() {
    if (!isAudience()) {
        closeButtonClicked(kContinueLiveButton);
        return;
    }
    // A viewer who does not follow yet sends 102, one who does sends 103.
    closeButtonClicked(rightBtn_->isSelected() ? kMistakeButton : kFocusAndLeaveButton);
}

void LiveRoomCloseView::closeButtonClicked(int buttonIdx) {
    // The delegate is held by a shared_ptr for the length of the call. With no delegate left the
    // card still closes, and the delegate's return value has no effect on that.
    if (auto delegate = this->delegate()) delegate->closeViewWithUserClickedBtnIdx(*this, buttonIdx);
    kits::ModalPopup::shared().dismiss();
}

}  // namespace vyx
