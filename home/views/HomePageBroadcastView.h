#pragma once
// The broadcast ticker at the foot of the hot tab's header: a broadcast picture, then one
// line at a time moving on every 3 s (the user cannot drag it), between two hairlines. A tap
// on a line goes to the delegate with the line's index. It clips to its bounds, so at height
// 0 nothing shows.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisView.h"
#include "platform/kits/CyclingCarousel.h"
#include "platform/ui/ImageView.h"

namespace vyx {

class HomePageBroadcastView;

class HomePageBroadcastViewDelegate {
public:
    virtual ~HomePageBroadcastViewDelegate() = default;
    virtual void broadcastView(HomePageBroadcastView& /*view*/, int /*clickedTitles*/) {}
};

class HomePageBroadcastView : public BasisView, public kits::CyclingCarouselDelegate {
public:
    static std::shared_ptr<HomePageBroadcastView> create(const ui::Rect& frame = {});
    using BasisView::BasisView;

    const std::shared_ptr<ui::View>& topView() const { return topView_; }
    const std::shared_ptr<ui::ImageView>& broadcastImageV() const { return broadcastImageV_; }
    const std::shared_ptr<kits::CyclingCarousel>& broadcastCycleView() const { return broadcastCycleView_; }
    const std::shared_ptr<ui::View>& buttomView() const { return buttomView_; }

    void setDelegate(std::weak_ptr<HomePageBroadcastViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<std::string>& titleGroup() const { return titleGroup_; }
    void setTitleGroup(std::vector<std::string> titleGroup);

    void initializeUserInterface() override;

    void didSelectItemAtIndex(kits::CyclingCarousel& carousel, int index) override;
    void setupCustomCell(ui::View& cell, int index, kits::CyclingCarousel& carousel) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::ImageView> broadcastImageV_;
    std::shared_ptr<kits::CyclingCarousel> broadcastCycleView_;
    std::shared_ptr<ui::View> buttomView_;
    std::weak_ptr<HomePageBroadcastViewDelegate> delegate_;
    std::vector<std::string> titleGroup_;
};

}  // namespace vyx
