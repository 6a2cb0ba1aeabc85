/*
 * Creates a profile card once and refills it each time a user is shown. init lays out the
 * subviews, rounds the corners and wires the taps; showing a user stores the model, fills the
 * views and hands the card to the shared popup helper. The stored model is what later taps act on,
 * so the card must be filled before its buttons mean anything. An action that goes ahead dismisses
 * the card first and then calls the delegate.
 */
#include "liveroom/overlays/LiveRoomUserDetailMessageView.h"

#include <vector>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/popups/PopupHelper.h"
#include "liveroom/overlays/OverlayTap.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_user_detail_message_view_cpp {

// The button row ends at 150 + 36 = 186, which leaves 14 points below it in the plain card and 48
// in the notched one. The extra 34 points are blank space at the bottom.
constexpr double kHeight = 200;
constexpr double kNotchedHeight = 234;
constexpr double kAvatarSide = 70;
constexpr double kMargin = 15;
constexpr double kButtonHeight = 36;

// Leaves the decision on what counts as usable text to StringHelpers and only supplies the
// fallback.
std::string orWhenEmpty(const std::string& text, const char* fallback) {
    return StringHelpers::checkValidityWithReplace(text, fallback);
}

}  // namespace live_room_user_detail_message_view_cpp

// Only creates the subviews. Frames, corners and taps come from init, so a card made by this
// constructor alone is blank and does not react.
LiveRoomUserDetailMessageView::LiveRoomUserDetailMessageView(const ui::Rect& frame)
    : BasisView(frame),
      userCoverImageV_(ui::ImageView::create()),
      userNameLabel_(ui::Label::create()),
      userLevelImageV_(ui::ImageView::create()),
      userSexAgeImageV_(ui::ImageView::create()),
      userStateImageV_(ui::ImageView::create()),
      userNumLabel_(ui::Label::create()),
      userDescLabel_(ui::Button::create()),
      userSayingLabel_(ui::Label::create()),
      focusBtn_(BasisButton::create()),
      homePageBtn_(ui::Button::create()),
      moreBtn_(ui::Button::create()),
      aiteBtn_(ui::Button::create()) {}

std::shared_ptr<LiveRoomUserDetailMessageView> LiveRoomUserDetailMessageView::init() {
    namespace here = live_room_user_detail_message_view_cpp;
    // The height is settled once, at creation; showing another user does not measure again.
    const double height = NotchedPhone::isNotchedPhone() ? here::kNotchedHeight : here::kHeight;
    auto card = std::make_shared<LiveRoomUserDetailMessageView>(
        ui::Rect{0, 0, ui::Screen::mainScreen().bounds().size.width, height});
    // Layout comes before the corner cutting, so the card and the avatar already have their frames
    // by then.
    card->initializeUserInterface();
    Corners::cutCornerWithRadius(card, 8, ui::RectCornerTopLeft | ui::RectCornerTopRight);
    // A radius of 35 on the 70-point square makes the avatar a circle.
    Corners::cutCornerWithRadius(card->userCoverImageV_, here::kAvatarSide / 2, ui::Color::whiteColor());
    // The taps are wired here and not in the constructor because they need the shared pointer to
    // the card.
    OverlayTap::onTap(card->homePageBtn_, card, &LiveRoomUserDetailMessageView::pushTheUserHomVC);
    OverlayTap::onTap(card->focusBtn_, card, &LiveRoomUserDetailMessageView::focusUserClicked);
    OverlayTap::onTap(card->moreBtn_, card, &LiveRoomUserDetailMessageView::moreClicked);
    OverlayTap::onTap(card->aiteBtn_, card, &LiveRoomUserDetailMessageView::aiteClicked);
    return card;
}

void LiveRoomUserDetailMessageView::initializeUserInterface() {
    namespace here = live_room_user_detail_message_view_cpp;
    const double width = frame().size.width;
    // The text column starts at 15 + 70 + 15 = 100; on a 375-point card it is 375 - 100 - 15 = 260
    // wide.
    const double textX = here::kMargin * 2 + here::kAvatarSide;
    const double textWidth = width - textX - here::kMargin;
    setBackgroundColor(ui::Color::whiteColor());

    userCoverImageV_->setFrame({here::kMargin, here::kMargin, here::kAvatarSide, here::kAvatarSide});
    // The 50 points taken off keep a long name clear of the more button: at 375 wide the name ends
    // at 310 and the button starts at 316.
    userNameLabel_->setFrame({textX, here::kMargin, textWidth - 50, 20});
    userNameLabel_->setFont(ui::Font::systemFont(16, ui::FontWeight::Medium));
    userNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    // The three badges have fixed places with 4 points between them: 100 to 136, 140 to 174 and
    // 178 to 214. They do not close up when one has no image.
    userLevelImageV_->setFrame({textX, 40, 36, 16});
    userSexAgeImageV_->setFrame({textX + 40, 40, 34, 16});
    userStateImageV_->setFrame({textX + 78, 40, 36, 16});
    userNumLabel_->setFrame({textX, 62, textWidth, 16});
    userNumLabel_->setFont(ui::Font::systemFont(12));
    userNumLabel_->setTextColor(HexString::colorWithHexString("999999"));
    userDescLabel_->setFrame({here::kMargin, 95, width - 2 * here::kMargin, 18});
    userDescLabel_->setTitleFont(ui::Font::systemFont(12));
    userDescLabel_->setTitleColor(HexString::colorWithHexString("666666"), ui::ControlState::Normal);
    // This button serves as a plain line of text, so it must not take taps.
    userDescLabel_->setUserInteractionEnabled(false);
    userSayingLabel_->setFrame({here::kMargin, 116, width - 2 * here::kMargin, 18});
    userSayingLabel_->setFont(ui::Font::systemFont(12));
    userSayingLabel_->setTextColor(HexString::colorWithHexString("999999"));

    moreBtn_->setFrame({width - here::kMargin - 44, here::kMargin, 44, 20});
    moreBtn_->setTitle("更多", ui::ControlState::Normal);
    moreBtn_->setTitleColor(HexString::colorWithHexString("666666"), ui::ControlState::Normal);

    const double buttonY = 150;
    // Three buttons share the width with four margins: at 375 each is (375 - 60) / 3 = 105 wide,
    // and they start at 15, 135 and 255, the last ending 15 points before the edge.
    const double buttonWidth = (width - 4 * here::kMargin) / 3;
    struct Titled {
        std::shared_ptr<ui::Button> button;
        const char* title;
    };
    const std::vector<Titled> row = {{homePageBtn_, "主页"}, {focusBtn_, "关注"}, {aiteBtn_, "@TA"}};
    for (size_t i = 0; i < row.size(); ++i) {
        const auto& button = row[i].button;
        button->setFrame({here::kMargin + static_cast<double>(i) * (buttonWidth + here::kMargin), buttonY, buttonWidth,
                          here::kButtonHeight});
        button->setTitle(row[i].title, ui::ControlState::Normal);
        button->setTitleColor(HexString::colorWithHexString("FF5C8D"), ui::ControlState::Normal);
        button->setTitleFont(ui::Font::systemFont(15));
    }
    // The follow button has a second look for a user already followed. The selected state picks
    // it, so no code changes the title later.
    focusBtn_->setTitle("已关注", ui::ControlState::Selected);
    focusBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Selected);

    for (const auto& view : std::vector<ui::ViewPtr>{userCoverImageV_, userNameLabel_, userLevelImageV_,
                                                     userSexAgeImageV_, userStateImageV_, userNumLabel_, userDescLabel_,
                                                     userSayingLabel_, moreBtn_, homePageBtn_, focusBtn_, aiteBtn_}) {
        addSubview(view);
    }
}

void LiveRoomUserDetailMessageView::showUserDetailMessageViewWithUserModel(const std::shared_ptr<SeeUserModel>& user) {
    namespace here = live_room_user_detail_message_view_cpp;
    // Without a profile the card keeps the previous user and its contents, and no popup opens.
    if (!user) return;
    // The taps read the user from here, so it has to change together with the views below.
    userModel_ = user;
    userCoverImageV_->setImageWithURL(user->avatar, CutHelp::getRandomColorPlaceholderImage());
    userNameLabel_->setText(StringHelpers::checkValidity(user->nickname));
    // Badge names come from the server: only plain file names in the documents folder.
    userLevelImageV_->setImage(BadgeImages::getUserGuiZhuImage(user->level));
    userNumLabel_->setText(StringHelpers::replaceUserNum() + ":" + StringHelpers::checkValidity(user->usernumber));
    userSexAgeImageV_->setImage(SexAgeBadge::getAddImageUserSex(user->gender, user->age));
    userStateImageV_->setImage(BadgeImages::getUserGuiZhuImage(user->guizhu));
    // Starting from a std::string, not a literal, keeps GCC 12 from a false -Wrestrict in Release.
    userDescLabel_->setTitle(std::string(" ") + here::orWhenEmpty(user->province, "火星") + " | 贡献值 " +
                                 here::orWhenEmpty(user->totalcost, "0"),
                             ui::ControlState::Normal);
    userSayingLabel_->setText(here::orWhenEmpty(user->gxqm, "TA好像什么都没有说过.."));
    // Set on every show, in both directions, so a reused card does not carry over the state of the
    // user before.
    focusBtn_->setSelected(user->isfav);
    // Comes last, so the card is complete when it slides in.
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void LiveRoomUserDetailMessageView::dismiss() {
    PopupHelper::sharedInstance()->dismissContentView();
}

void LiveRoomUserDetailMessageView::requestUserAction(int actionType) {
    // The card closes before the delegate runs. In the other order, a popup the delegate opened
    // through the same helper could be closed by this dismissal.
    dismiss();
    // Before any user has been shown the id is empty, and the delegate is still called with it.
    const std::string userId = userModel_ ? userModel_->userid : "";
    if (auto delegate = this->delegate()) delegate->userDetailViewWithUserActionType(*this, actionType, userId);
}

void LiveRoomUserDetailMessageView::pushTheUserHomVC() {
    requestUserAction(kHomePageAction);
}

void LiveRoomUserDetailMessageView::moreClicked() {
    requestUserAction(kMoreAction);
}

void LiveRoomUserDetailMessageView::focusUserClicked() {
    // A followed user makes the tap do nothing at all: the card stays open and the delegate is not
    // called. The button is not switched here after a follow either; its state comes from isfav at
    // the next show.
    if (focusBtn_->isSelected()) return;
    dismiss();
    const std::string userId = userModel_ ? userModel_->userid : "";
    if (auto delegate = this->delegate()) delegate->focusUserWithUserId(userId);
}

void LiveRoomUserDetailMessageView::aiteClicked() {
    dismiss();
    // Passes the whole model and not just the id; it is null if no user was ever shown.
    if (auto delegate = this->delegate()) delegate->userDetailViewWithAiteUser(*this, userModel_);
}

}  // namespace vyx
