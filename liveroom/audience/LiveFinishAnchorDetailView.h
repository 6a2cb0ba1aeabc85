#pragma once
// The header of the show-ended page: the anchor whose show ended (avatar, name, sex-and-age,
// level and noble badges), a follow button, a close button, and a heading picture over
// the grid of other anchors, hidden while that grid is empty.
//
//   header->setDelegate(page);
//   header->setAnchorInfoModel(anchor);      // fills it; again after a follow redraws the button
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionReusableView.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class LiveFinishAnchorDetailView;

class LiveFinishAnchorDetailViewDelegate {
public:
    virtual ~LiveFinishAnchorDetailViewDelegate() = default;
    virtual void liveFinishViewWithDismissClicked(LiveFinishAnchorDetailView& /*view*/, ui::Button& /*sender*/) {}
    virtual void liveFinishViewWithFocusClicked(LiveFinishAnchorDetailView& /*view*/, ui::Button& /*sender*/) {}
};

class LiveFinishAnchorDetailView : public BasisCollectionReusableView {
public:
    static constexpr double kHeaderHeight = 450;

    explicit LiveFinishAnchorDetailView(const ui::Rect& frame = {});

    const std::shared_ptr<LiveRoomAnchorModel>& anchorInfoModel() const { return anchorInfoModel_; }
    void setAnchorInfoModel(std::shared_ptr<LiveRoomAnchorModel> anchor);
    bool isNullData() const { return isNullData_; }
    void setIsNullData(bool isNullData);
    std::shared_ptr<LiveFinishAnchorDetailViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LiveFinishAnchorDetailViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const ui::ImagePtr& grandImage() const { return grandImage_; }

    // From the top of the header: the avatar's and the close button's distance.
    double avatarTopMargin() const { return avatarTopMargin_; }
    double closeTopMargin() const { return closeTopMargin_; }

    const std::shared_ptr<ui::ImageView>& anchorAvatarImageV() const { return anchorAvatarImageV_; }
    const std::shared_ptr<ui::Label>& anchorNameLabel() const { return anchorNameLabel_; }
    const std::shared_ptr<ui::ImageView>& anchorSexImageV() const { return anchorSexImageV_; }
    const std::shared_ptr<ui::ImageView>& anchorLevelImageV() const { return anchorLevelImageV_; }
    const std::shared_ptr<ui::ImageView>& anchorStateImageV() const { return anchorStateImageV_; }
    const std::shared_ptr<ui::Button>& focusAnchorBtn() const { return focusAnchorBtn_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<ui::ImageView>& tipicImageV() const { return tipicImageV_; }

    // The layout's actions: the tap goes to the delegate; a tap on "已关注" goes nowhere.
    void dissmissVC();
    void focusClicked();

protected:
    void layoutSubviews() override;

private:
    void buildButtons();
    void setupUI();

    std::shared_ptr<LiveRoomAnchorModel> anchorInfoModel_;
    bool isNullData_ = false;
    bool built_ = false;
    std::weak_ptr<LiveFinishAnchorDetailViewDelegate> delegate_;
    ui::ImagePtr grandImage_;
    double avatarTopMargin_;
    double closeTopMargin_;
    std::shared_ptr<ui::ImageView> anchorAvatarImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Label> anchorNameLabel_ = ui::Label::create();
    std::shared_ptr<ui::ImageView> anchorSexImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> anchorLevelImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::ImageView> anchorStateImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Label> endedLabel_ = ui::Label::create();
    std::shared_ptr<ui::Button> focusAnchorBtn_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::ImageView> tipicImageV_ = ui::ImageView::create();
    std::shared_ptr<core::Object> actionOwner_ = std::make_shared<core::Object>();
};

}  // namespace vyx
