/*
 * Shows the current user's profile, counters, activity buttons and banners, and passes taps to a
 * weakly held delegate. Its data comes in three separate ways: the stored user record through
 * updateUserInfo, the counters through setUModel and the banners through setBannerArr. Build it
 * with create(), because the callbacks need weak pointers that exist only once a shared_ptr owns
 * the object. A banner list leads to showBannerHeight, which stores the height that adjustedFrame
 * reads, resizes the header and has the delegate install it again.
 */
#include "usercenter/me/UserTableHeaderView.h"

#include <cstdio>

#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/ImageSizeWithURL.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace user_table_header_view_cpp {

constexpr double kHeaderHeight = 162;
// The banner hangs 2 pt below the profile part.
constexpr double kBannerGap = 2;
constexpr double kSeveralBannersHeight = 100;
constexpr double kBannerInset = 10;
// The carousel's container starts above the header so that y 192 of it lies just below the
// counters.
constexpr double kBViewY = kHeaderHeight + kBannerGap - UserTableHeaderView::kBannerScrollViewY;
constexpr double kAvatarSide = 70;

// Ties a counter button to its title, the UserModel field it shows and the screen it opens. The
// member pointer lets setUModel fill the counters in one loop. The array order matters: it is the
// order on screen, charmBtn() takes the fourth entry, and userActionClicked computes the index as
// tag - 101.
struct Counter {
    int tag;
    const char* title;
    std::string UserModel::*value;
    const char* className;
};

// The charm counter's name belongs to no screen: its tap opens nothing.
const Counter kCounters[] = {{101, "动态", &UserModel::live_photo_num, "UserActionDynamicVC"},
                             {102, "关注", &UserModel::love_num, "UserActionFocusVC"},
                             {103, "粉丝", &UserModel::bei_love_num, "UserActionFansVC"},
                             {104, "魅力值", &UserModel::point, "UserActionCharmVC"}};

struct Activity {
    int tag;
    const char* title;
    const char* className;  // "" opens nothing
};

// Tags must run on from 1001 without gaps, since appActivityClicked subtracts 1001 to get the
// index. The tag also ends the icon's name, as in user_activity_1003.
const Activity kActivities[] = {
    {1001, "任务", ""}, {1002, "活动", ""}, {1003, "贵族", "BasisWebVC"}, {1004, "商城", "UserActionStoreVC"}};

// The 32 bytes are enough for charmText: the largest int64_t divided by 10000 has 15 digits, and 万
// adds three bytes in UTF-8.
std::string formatted(const char* format, float value) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

}  // namespace user_table_header_view_cpp

std::shared_ptr<UserTableHeaderView> UserTableHeaderView::create() {
    auto header = std::make_shared<UserTableHeaderView>();
    core::NotificationCenter::defaultCenter().addObserver(
        header, kUserUpdateUserInformationNTSNames, [weak = header->weakSelf<UserTableHeaderView>()](const auto&) {
            if (auto self = weak.lock()) self->updateUserInfo();
        });
    header->initializeUserInterface();
    // An empty frame will do here, as adjustedFrame puts in the screen's width and the height of
    // 162.
    header->setFrame({});
    return header;
}

// Does only what needs no pointer to the header itself: looks, tags and the button lists. Targets
// and the carousel's delegate wait for initializeUserInterface, because shared_from_this() fails
// inside a constructor.
UserTableHeaderView::UserTableHeaderView() {
    using namespace user_table_header_view_cpp;
    setBackgroundColor(ui::Color::whiteColor());
    bView_->setBackgroundColor(ui::Color::clear());
    userCoverImageV_->setFrame({15, 8, kAvatarSide, kAvatarSide});
    Corners::cutCornerWithRadius(userCoverImageV_, kAvatarSide / 2, ui::Color::whiteColor());
    userNameLabel_->setFont(ui::Font::systemFont(17, ui::FontWeight::Medium));
    userNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    userNumLabel_->setFont(ui::Font::systemFont(12));
    userNumLabel_->setTextColor(HexString::colorWithHexString("999999"));
    for (const auto& counter : kCounters) {
        auto button = UserActionBtn::create();
        button->setTag(counter.tag);
        counters_.push_back(button);
    }
    for (const auto& activity : kActivities) {
        auto button = ui::Button::create();
        button->setTag(activity.tag);
        button->setTitle(activity.title, ui::ControlState::Normal);
        button->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
        button->setTitleFont(ui::Font::systemFont(12));
        button->setImage(ui::Image::named("user_activity_" + std::to_string(activity.tag)), ui::ControlState::Normal);
        activities_.push_back(button);
    }
}

UserTableHeaderView::~UserTableHeaderView() { core::NotificationCenter::defaultCenter().removeObserver(this); }

// Expects to run once, after a shared_ptr owns the header; a second run would add the targets
// again. Order decides what lies on top: bView_ goes in first because its frame starts above the
// header and reaches behind the profile and the buttons, while the edit button comes after the
// profile views to take taps anywhere over them.
void UserTableHeaderView::initializeUserInterface() {
    using namespace user_table_header_view_cpp;
    for (const auto& view : std::initializer_list<ui::ViewPtr>{bView_, userCoverImageV_, userNameLabel_, userSexImageV_,
                                                               userStatusImageV_, userNumLabel_, userLevelImageV_,
                                                               editUserProfileBtn_}) {
        addSubview(view);
    }
    for (const auto& counter : counters_) addSubview(counter);
    for (const auto& activity : activities_) addSubview(activity);
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        // Every counter reads 0 until setUModel brings a model.
        counters_[i]->setText_nums("0");
        counters_[i]->setText_title(kCounters[i].title);
        counters_[i]->addTarget(
            shared_from_this(),
            [weak = weakSelf<UserTableHeaderView>()](ui::Control& sender) {
                if (auto self = weak.lock()) self->userActionClicked(sender.tag());
            },
            ui::ControlEvent::TouchUpInside);
    }
    for (const auto& activity : activities_) {
        activity->addTarget(
            shared_from_this(),
            [weak = weakSelf<UserTableHeaderView>()](ui::Control& sender) {
                if (auto self = weak.lock()) self->appActivityClicked(sender.tag());
            },
            ui::ControlEvent::TouchUpInside);
    }
    editUserProfileBtn_->addTarget(
        shared_from_this(),
        [weak = weakSelf<UserTableHeaderView>()](ui::Control&) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate_.lock() : nullptr) delegate->pushUserCenterVc();
        },
        ui::ControlEvent::TouchUpInside);
    updateUserInfo();
    const auto& carousel = sycleScrollView();
    bView_->addSubview(carousel);
}

// Creates the carousel on first use and returns the same one from then on. The first call must
// come when a shared_ptr already owns the header, since the delegate is set from a weak pointer to
// it. No frame is set here; showBannerHeight gives it one when the banner's height is known.
const std::shared_ptr<kits::CyclingCarousel>& UserTableHeaderView::sycleScrollView() {
    if (sycleScrollView_) return sycleScrollView_;
    sycleScrollView_ = kits::CyclingCarousel::create({}, nullptr);
    sycleScrollView_->setDelegate(weakSelf<UserTableHeaderView>());
    sycleScrollView_->setAutoScrollInterval(3);
    sycleScrollView_->setAutoScroll(true);
    sycleScrollView_->setBackgroundColor(ui::Color::whiteColor());
    sycleScrollView_->setPageControlAliment(kits::CyclingCarousel::PageControlAliment::Right);
    sycleScrollView_->setPageDotColor(HexString::colorWithHexString("#C471F5"));
    sycleScrollView_->setCurrentPageDotColor(ui::Color::whiteColor());
    sycleScrollView_->setBannerImageViewContentMode(ui::ContentMode::ScaleAspectFill);
    sycleScrollView_->setTag(kCarouselTag);
    return sycleScrollView_;
}

void UserTableHeaderView::updateUserInfo() {
    auto user = UserInfo::sharedUserInfo();
    userCoverImageV_->setImageWithURL(user->avatar, CutHelp::getRandomColorPlaceholderImage());
    userNameLabel_->setText(user->nickname);
    userSexImageV_->setImage(SexAgeBadge::getAddImageUserSex(user->gender, user->age));
    userNumLabel_->setText("澄羽号:" + user->usernumber);
    // A picture found for guizhu wins; the address in network_guizhu is used only when there is
    // none. The level badge below follows the same order.
    if (auto noble = BadgeImages::getUserGuiZhuImage(user->guizhu)) {
        userStatusImageV_->setImage(noble);
    } else if (!user->network_guizhu.empty()) {
        userStatusImageV_->setImageWithURL(user->network_guizhu);
    }
    if (auto level = BadgeImages::getUserGuiZhuImage(user->level)) {
        userLevelImageV_->setImage(level);
    } else {
        userLevelImageV_->setImageWithURL(user->network_level);
    }
}

// Cuts the decimals as the number grows, to keep the text short: "10000" stays as it is, 23456
// gives "2.35万", 123456 gives "12.3万" and 1234567 gives "123万". An invalid value counts as "0".
// The checks run from the largest limit down, so the first match is the right one.
std::string UserTableHeaderView::charmText(const core::Json& point) {
    using user_table_header_view_cpp::formatted;
    const std::string shown = StringHelpers::checkValidityWithReplace(point, "0");
    const int64_t points = core::text::integerValue(shown);
    const float tenThousands = static_cast<float>(points) / 10000.0f;
    if (points >= 1000001) return formatted("%.0f万", tenThousands);
    if (points >= 100001) return formatted("%.1f万", tenThousands);
    if (points >= 10001) return formatted("%.2f万", tenThousands);
    return shown;
}

void UserTableHeaderView::setUModel(std::shared_ptr<UserModel> model) {
    using namespace user_table_header_view_cpp;
    uModel_ = std::move(model);
    // Without a model the counters keep the numbers they last showed.
    if (!uModel_) return;
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        // counters_ was filled from kCounters in order, so one index serves both.
        const std::string& value = (*uModel_).*kCounters[i].value;
        counters_[i]->setText_nums(counters_[i] == charmBtn() ? charmText(value)
                                                              : StringHelpers::checkValidityWithReplace(value, "0"));
    }
}

// Stores the list, then shows the banners that have a picture. Two or more get the fixed height at
// once; a single one has to wait until its picture's size is known, so the header grows later, in
// the callback.
void UserTableHeaderView::setBannerArr(std::vector<std::shared_ptr<UserBannerModel>> banners) {
    using namespace user_table_header_view_cpp;
    bannerArr_ = std::move(banners);
    std::vector<std::string> pictures;
    for (const auto& banner : bannerArr_) {
        if (banner && !banner->picSrc.empty()) pictures.push_back(banner->picSrc);
    }
    // With no picture to show, the carousel and the header's height stay as they were.
    if (pictures.empty()) return;
    // Counts each list that has pictures. If a size was asked for under number 4 and a new list
    // has made it 5, the late answer no longer matches and is dropped, even when the new list has
    // several banners and asks for no size.
    const unsigned generation = ++bannerGeneration_;
    sycleScrollView()->setImageURLStringsGroup(pictures);
    if (pictures.size() > 1) return showBannerHeight(kSeveralBannersHeight);
    CutHelp::getImageSizeWithURL(pictures.front(), [weak = weakSelf<UserTableHeaderView>(), generation](ui::Size size) {
        auto self = weak.lock();
        if (!self || generation != self->bannerGeneration_) return;
        // Keeps the division below away from zero; without a usable size the height does not
        // change.
        if (size.width <= 0 || size.height <= 0) return;
        const double width = ui::Screen::mainScreen().bounds().width() - 2 * kBannerInset;
        // Keeps the picture's proportions: on a screen 375 pt wide the banner is 355 wide, so a
        // 710 by 200 picture becomes 100 high.
        self->showBannerHeight(width / size.width * size.height);
    });
}

// The steps depend on their order. bannerHeight_ is stored first because setFrame goes through
// adjustedFrame, which reads it, and the delegate is told last, when the header already has its
// new size.
void UserTableHeaderView::showBannerHeight(double height) {
    using namespace user_table_header_view_cpp;
    bannerHeight_ = height;
    const double screenWidth = ui::Screen::mainScreen().bounds().width();
    const auto& carousel = sycleScrollView();
    carousel->setFrame({kBannerInset, kBannerScrollViewY, screenWidth - 2 * kBannerInset, bannerHeight_});
    // The rounding follows the carousel's size, known only now.
    Corners::cutCornerWithRadius(carousel, 8, ui::Color::whiteColor());
    setFrame({0, 0, screenWidth, bannerHeight_ + kHeaderHeight});
    if (auto delegate = delegate_.lock()) delegate->reloadTableHeaderView();
}

// Ignores the frame asked for, so a table cannot stretch or shrink the header. Without banners the
// height is 162; with a 100 pt banner it is 100 + 2 + 162 = 264.
ui::Rect UserTableHeaderView::adjustedFrame(const ui::Rect&) const {
    using namespace user_table_header_view_cpp;
    const double height = bannerHeight_ <= 0 ? kHeaderHeight : bannerHeight_ + kBannerGap + kHeaderHeight;
    return {0, 0, ui::Screen::mainScreen().bounds().width(), height};
}

void UserTableHeaderView::layoutSubviews() {
    using namespace user_table_header_view_cpp;
    BasisView::layoutSubviews();
    const double width = bounds().width();
    // kBViewY is 162 + 2 - 192 = -28, so the container starts 28 pt above the header and is 28 pt
    // taller. The carousel at its y 192 then appears at 164, and both end at the header's lower
    // edge.
    bView_->setFrame({0, kBViewY, width, bounds().height() - kBViewY});
    userCoverImageV_->setFrame({15, 8, kAvatarSide, kAvatarSide});
    // Ends at y 86, where the counters begin, so the two never compete for a tap.
    editUserProfileBtn_->setFrame({0, 0, width, 86});
    const double textX = 15 + kAvatarSide + 12;
    userNameLabel_->setFrame({textX, 12, width - textX - 15, 22});
    userSexImageV_->setFrame({textX, 38, 35, 18});
    userStatusImageV_->setFrame({textX + 40, 38, 35, 18});
    userLevelImageV_->setFrame({textX + 80, 38, 35, 18});
    userNumLabel_->setFrame({textX, 60, width - textX - 15, 16});
    const double quarter = width / 4;
    // Four equal columns: at a width of 375 each is 93.75 wide and the last starts at 281.25. The
    // activities below share them.
    for (std::size_t i = 0; i < counters_.size(); ++i) counters_[i]->setFrame({quarter * i, 86, quarter, 42});
    for (std::size_t i = 0; i < activities_.size(); ++i) activities_[i]->setFrame({quarter * i, 130, quarter, 30});
}

// Looks through the counters first, then the activities; an unknown tag gives null, and so does
// kCarouselTag, which belongs to no button.
std::shared_ptr<ui::Button> UserTableHeaderView::actionButton(int tag) const {
    for (const auto& counter : counters_) {
        if (counter->tag() == tag) return counter;
    }
    for (const auto& activity : activities_) {
        if (activity->tag() == tag) return activity;
    }
    return nullptr;
}

void UserTableHeaderView::userActionClicked(int tag) {
    using namespace user_table_header_view_cpp;
    // Tag 103 gives index 2, the fans entry. Tags outside the table are dropped before it is read.
    const int index = tag - 101;
    if (index < 0 || index >= static_cast<int>(std::size(kCounters))) return;
    if (auto delegate = delegate_.lock()) delegate->userActionClickedWithClassNameString(kCounters[index].className);
}

// The activities hand their names to the same operation as the counters: the me screen opens
// both alike.
void UserTableHeaderView::appActivityClicked(int tag) {
    using namespace user_table_header_view_cpp;
    const int index = tag - 1001;
    if (index < 0 || index >= static_cast<int>(std::size(kActivities))) return;
    const std::string name = kActivities[index].className;
    // An empty name stops here, which keeps the delegate's promise of never getting one; tags 1001
    // and 1002 end this way.
    if (name.empty()) return;
    if (auto delegate = delegate_.lock()) delegate->userActionClickedWithClassNameString(name);
}

void UserTableHeaderView::didSelectItemAtIndex(kits::CyclingCarousel&, int index) {
    if (auto delegate = delegate_.lock()) delegate->clickedBannerIdx(index);
}

}  // namespace vyx
