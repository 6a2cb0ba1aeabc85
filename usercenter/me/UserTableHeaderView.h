#pragma once
// The top of the me screen: the current user's avatar, name, sex and age, noble and level
// badges and public number; four counters (posts, follows, fans, charm); four activity
// buttons; and, once the server lists them, the banners in a carousel below.
//
//   auto header = UserTableHeaderView::create();
//   header->setDelegate(meScreen);
//   header->setUModel(profile);          // the counters
//   header->setBannerArr(banners);       // may change the height: the delegate reinstalls it
//
// The profile part follows the stored user record on every kUserUpdateUserInformationNTSNames.
// The header is always as wide as the screen and 162 pt high, or the banner's height + 164
// once banners show (whatever frame it is given). One banner is as high as its picture
// scaled to the screen width less 20 (its size read off the main thread); two or more are
// 100 pt high at once. A size that arrives after a newer banner list is dropped.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisView.h"
#include "foundation/session/UserBannerModel.h"
#include "foundation/session/UserModel.h"
#include "platform/kits/CyclingCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "usercenter/me/UserActionBtn.h"

namespace vyx {

class UserTableHeaderViewDelegate {
public:
    virtual ~UserTableHeaderViewDelegate() = default;
    // A counter's or an activity's screen name (never empty).
    virtual void userActionClickedWithClassNameString(const std::string& /*className*/) {}
    virtual void appActivityClickedWithClassNameString(const std::string& /*className*/) {}
    virtual void pushUserCenterVc() {}
    virtual void clickedBannerIdx(int /*index*/) {}
    // The header's height changed: install it again as the table's header.
    virtual void reloadTableHeaderView() {}
};

class UserTableHeaderView : public BasisView, public kits::CyclingCarouselDelegate {
public:
    static constexpr double kBannerScrollViewY = 192;
    static constexpr int kCarouselTag = 1007;

    static std::shared_ptr<UserTableHeaderView> create();
    UserTableHeaderView();
    ~UserTableHeaderView() override;

    void setDelegate(std::weak_ptr<UserTableHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<UserModel>& uModel() const { return uModel_; }
    void setUModel(std::shared_ptr<UserModel> model);
    const std::vector<std::shared_ptr<UserBannerModel>>& bannerArr() const { return bannerArr_; }
    void setBannerArr(std::vector<std::shared_ptr<UserBannerModel>> banners);
    double bannerHeight() const { return bannerHeight_; }
    double bannerScrollView_Y() const { return kBannerScrollViewY; }

    // The profile part from the stored user record.
    void updateUserInfo();

    // Charm points as the counter shows them: up to 10000 as received, above in 万.
    static std::string charmText(const core::Json& point);

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& userCoverImageV() const { return userCoverImageV_; }
    const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<ui::ImageView>& userSexImageV() const { return userSexImageV_; }
    const std::shared_ptr<ui::ImageView>& userStatusImageV() const { return userStatusImageV_; }
    const std::shared_ptr<ui::Label>& userNumLabel() const { return userNumLabel_; }
    const std::shared_ptr<ui::ImageView>& userLevelImageV() const { return userLevelImageV_; }
    const std::shared_ptr<UserActionBtn>& dynamicBtn() const { return counters_[0]; }
    const std::shared_ptr<UserActionBtn>& focusBtn() const { return counters_[1]; }
    const std::shared_ptr<UserActionBtn>& fansBtn() const { return counters_[2]; }
    const std::shared_ptr<UserActionBtn>& charmBtn() const { return counters_[3]; }
    // The counter or activity button with that tag (101-104, 1001-1004).
    std::shared_ptr<ui::Button> actionButton(int tag) const;
    const std::shared_ptr<kits::CyclingCarousel>& sycleScrollView();

    void initializeUserInterface() override;
    void didSelectItemAtIndex(kits::CyclingCarousel& carousel, int index) override;

protected:
    ui::Rect adjustedFrame(const ui::Rect& asked) const override;
    void layoutSubviews() override;

private:
    void userActionClicked(int tag);
    void appActivityClicked(int tag);
    void showBannerHeight(double height);

    std::weak_ptr<UserTableHeaderViewDelegate> delegate_;
    std::shared_ptr<UserModel> uModel_;
    std::vector<std::shared_ptr<UserBannerModel>> bannerArr_;
    double bannerHeight_ = 0;
    unsigned bannerGeneration_ = 0;

    std::shared_ptr<ui::View> bView_ = ui::View::create();
    std::shared_ptr<ui::ImageView> userCoverImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Button> editUserProfileBtn_ = ui::Button::create();
    std::shared_ptr<ui::Label> userNameLabel_ = ui::Label::create();
    std::shared_ptr<ui::ImageView> userSexImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> userStatusImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Label> userNumLabel_ = ui::Label::create();
    std::shared_ptr<ui::ImageView> userLevelImageV_ = ui::ImageView::create();
    std::vector<std::shared_ptr<UserActionBtn>> counters_;
    std::vector<std::shared_ptr<ui::Button>> activities_;
    std::shared_ptr<kits::CyclingCarousel> sycleScrollView_;
};

}  // namespace vyx
