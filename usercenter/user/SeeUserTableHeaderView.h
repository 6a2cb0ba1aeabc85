#pragma once
// The header of a user's page: the user's photos in a carousel behind the cover, back, guard
// and more buttons over them, the live badge, the profile lines (name, number, sex and age,
// level and noble badges, contribution, signature, and a fold-out with birthday, relationship
// status and occupation), the fans preview and the four tab titles "动态", "关注", "粉丝",
// "守护". It sends no request: every tap goes to the delegate, when there is one.
//
//   auto header = SeeUserTableHeaderView::create();     // W x (W + 215)
//   header->setDelegate(weakSelf<SeeUserVC>());
//   header->setISSelf(own);
//   header->setUserModel(profile);                       // nullptr: the look of an empty record
//   header->setFansRankContents(fans);
//
// The tab titles report to the header from their creation, so the first title's selection
// is already known when the page listens: a tap on the selected title reports nothing.
// Folding out adds 65 to the height and moves the titles down by 65; the delegate's
// againSetHeaderView then hands the header to the list again.
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisView.h"
#include "foundation/slide/SlideView.h"
#include "home/rank/RankListModel.h"
#include "platform/kits/CyclingCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "usercenter/user/SeeUserModel.h"

namespace vyx {

class SeeUserTableHeaderView;

class SeeUserTableHeaderViewDelegate {
public:
    virtual ~SeeUserTableHeaderViewDelegate() = default;
    virtual void goBack() {}
    virtual void againSetHeaderView() {}
    virtual void editUserSaying() {}
    virtual void lookUserFansRankList() {}
    virtual void pushUserLiveRoom() {}
    virtual void seeUserTableHeaderViewWithOpenGuardBtn(SeeUserTableHeaderView&, ui::Button&) {}
    virtual void seeUserTableHeaderViewWithActionBtn(SeeUserTableHeaderView&, ui::Button&) {}
    virtual void seeUserTableHeaderViewWithUserAllCover(SeeUserTableHeaderView&, const std::vector<std::string>& /*covers*/,
                                                        int /*index*/, const std::string& /*cover*/) {}
    virtual void seeUserTableHeaderViewWithChangeUserContentIndex(SeeUserTableHeaderView&, int /*index*/) {}
};

class SeeUserTableHeaderView : public BasisView, public kits::CyclingCarouselDelegate, public SlideViewDelegate {
public:
    static constexpr int kCarouselTag = 1007;
    static constexpr double kClosedHeight = 215;
    static constexpr double kOpenHeight = 280;

    static std::shared_ptr<SeeUserTableHeaderView> create();
    SeeUserTableHeaderView();

    void setDelegate(std::weak_ptr<SeeUserTableHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<SeeUserModel>& userModel() const { return userModel_; }
    void setUserModel(std::shared_ptr<SeeUserModel> user);
    const std::optional<RankListModel::RankList>& fansRankContents() const { return fansRankContents_; }
    void setFansRankContents(std::optional<RankListModel::RankList> fans);
    bool iSSelf() const { return iSSelf_; }
    void setISSelf(bool own);
    void setActionBtnSelect(bool selected) { moreBtn_->setSelected(selected); }
    double coverImageVHeight() const { return coverImageVHeight_; }
    // The cover and its photos `height` high, the photos' edges moved in by half the stretch.
    void setCoverImageVHeight(double height);

    const std::shared_ptr<kits::CyclingCarousel>& sycleScrollView();
    const std::shared_ptr<SlideView>& slideView();
    const std::shared_ptr<ui::View>& coverImageV() const { return coverImageV_; }
    const std::shared_ptr<ui::View>& userMessageView() const { return userMessageView_; }
    const std::shared_ptr<ui::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<ui::Label>& userNumberLabel() const { return userNumberLabel_; }
    const std::shared_ptr<ui::ImageView>& userSexImageV() const { return userSexImageV_; }
    const std::shared_ptr<ui::ImageView>& userLevelBackgroundImageV() const { return userLevelBackgroundImageV_; }
    const std::shared_ptr<ui::ImageView>& userStatusImageV() const { return userStatusImageV_; }
    const std::shared_ptr<ui::Button>& userTipicLabel() const { return userTipicLabel_; }
    const std::shared_ptr<ui::Label>& userSayingLabel() const { return userSayingLabel_; }
    const std::shared_ptr<ui::Label>& userBrithdayLabel() const { return userBrithdayLabel_; }
    const std::shared_ptr<ui::Label>& userFeelingLabel() const { return userFeelingLabel_; }
    const std::shared_ptr<ui::Label>& userCareerLabel() const { return userCareerLabel_; }
    const std::shared_ptr<ui::View>& fansView() const { return fansView_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& fansImageViews() const { return fansImageViews_; }
    const std::shared_ptr<ui::Button>& openCloseBtn() const { return openCloseBtn_; }
    const std::shared_ptr<ui::Button>& backBtn() const { return backBtn_; }
    const std::shared_ptr<ui::Button>& moreBtn() const { return moreBtn_; }
    const std::shared_ptr<ui::Button>& guardBtn() const { return guardBtn_; }
    const std::shared_ptr<ui::Button>& editUserSayBtn() const { return editUserSayBtn_; }
    const std::shared_ptr<ui::Button>& inLiveingBtn() const { return inLiveingBtn_; }
    const std::shared_ptr<ui::Button>& fansRankBtn() const { return fansRankBtn_; }

    void initializeUserInterface() override;
    // Flips the fold-out, then asks the delegate to install the header again.
    void openCloseMessageClicked();

    void didSelectItemAtIndex(kits::CyclingCarousel& carousel, int index) override;
    void slideView(SlideView& slideView, ui::Button& clickedItem) override;

private:
    std::shared_ptr<SeeUserTableHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void layoutMessage();
    void wire(const std::shared_ptr<ui::Button>& button, void (*report)(SeeUserTableHeaderView&, ui::Button&));

    std::weak_ptr<SeeUserTableHeaderViewDelegate> delegate_;
    std::shared_ptr<SeeUserModel> userModel_;
    std::optional<RankListModel::RankList> fansRankContents_;
    bool iSSelf_ = false;
    double coverImageVHeight_ = 0;

    std::shared_ptr<kits::CyclingCarousel> sycleScrollView_;
    std::shared_ptr<SlideView> slideView_;
    std::shared_ptr<ui::View> bView_ = ui::View::create();
    std::shared_ptr<ui::View> coverImageV_ = ui::View::create();
    std::shared_ptr<ui::View> userMessageView_ = ui::View::create();
    std::shared_ptr<ui::Label> userNameLabel_ = ui::Label::create();
    std::shared_ptr<ui::Label> userNumberLabel_ = ui::Label::create();
    std::shared_ptr<ui::ImageView> userSexImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> userLevelBackgroundImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> userStatusImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Button> userTipicLabel_ = ui::Button::create();
    std::shared_ptr<ui::Label> userSayingLabel_ = ui::Label::create();
    std::shared_ptr<ui::Label> userBrithdayLabel_ = ui::Label::create();
    std::shared_ptr<ui::Label> userFeelingLabel_ = ui::Label::create();
    std::shared_ptr<ui::Label> userCareerLabel_ = ui::Label::create();
    std::shared_ptr<ui::View> fansView_ = ui::View::create();
    std::vector<std::shared_ptr<ui::ImageView>> fansImageViews_;
    std::shared_ptr<ui::Button> fansRankBtn_ = ui::Button::create();
    std::shared_ptr<ui::Button> openCloseBtn_ = ui::Button::create();
    std::shared_ptr<ui::Button> backBtn_ = ui::Button::create();
    std::shared_ptr<ui::Button> moreBtn_ = ui::Button::create();
    std::shared_ptr<ui::Button> guardBtn_ = ui::Button::create();
    std::shared_ptr<ui::Button> editUserSayBtn_ = ui::Button::create();
    std::shared_ptr<ui::Button> inLiveingBtn_ = ui::Button::create();
};

}  // namespace vyx
