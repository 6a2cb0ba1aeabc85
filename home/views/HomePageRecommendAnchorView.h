#pragma once
// One recommended anchor as a tile of the hot tab's header: the cover, the name and, while
// the anchor is on air, the viewer count. The header makes two small tiles and one large
// one; a tap on a tile goes to its delegate (the header), which enters the anchor's room.
//
//   auto tile = HomePageRecommendAnchorView::create();
//   tile->setIsMaxView(true);
//   tile->setDelegate(header);
//   tile->setHotModel(anchor);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "home/records/HomePage_HotModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class HomePageRecommendAnchorView;

class HomePageRecommendAnchorViewDelegate {
public:
    virtual ~HomePageRecommendAnchorViewDelegate() = default;
    virtual void anchorView(HomePageRecommendAnchorView& /*view*/,
                            const std::shared_ptr<HomePage_HotModel>& /*anchorDetail*/) {}
};

class HomePageRecommendAnchorView : public BasisView {
public:
    static std::shared_ptr<HomePageRecommendAnchorView> create();
    explicit HomePageRecommendAnchorView(const ui::Rect& frame = {});

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& coverImageV() const { return coverImageV_; }
    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& watchNumLabel() const { return watchNumLabel_; }

    bool isMaxView() const { return isMaxView_; }
    // Large tiles name in 14 pt and show the count, small ones 12 pt without it.
    void setIsMaxView(bool isMaxView);
    const std::shared_ptr<HomePage_HotModel>& hotModel() const { return hotModel_; }
    // Stores the anchor; nothing leaves what the tile shows as it was.
    void setHotModel(std::shared_ptr<HomePage_HotModel> hotModel);
    void setDelegate(std::weak_ptr<HomePageRecommendAnchorViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void initializeUserInterface() override;
    void pushAnchorDetailClicked();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> coverImageV_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> watchNumLabel_;
    bool isMaxView_ = false;
    std::shared_ptr<HomePage_HotModel> hotModel_;
    std::weak_ptr<HomePageRecommendAnchorViewDelegate> delegate_;
    ui::Size roundedSize_;
};

}  // namespace vyx
