#pragma once
// The header of the hot tab's grid, top to bottom: the banner carousel, three top-anchor
// tiles (two small ones on the left, a large one on the right), the featured row " 精选推荐"
// of the hot list's first three anchors, and the broadcast ticker. It shows what the tab
// hands it and passes every tap to its delegate (the tab), which decides what a tap does.
// The carousel and the ticker collapse to height 0 without banners or lines; the class
// operation calcCellHeight gives the same height before a header exists.
//
//   auto header = BasisCollectionReusableView::viewWithCollectionView<HomePageHotBannerReusableView>(
//       &grid, kind, indexPath);
//   header->setBanners(banners);  // then setTopAnchorContents, setRecommends, setBroadcasts
//
// The grid may hand the same header out again after a reload: it keeps its lists until
// they are handed in again; its views are built once, on first use.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "foundation/base/BasisCollectionReusableView.h"
#include "home/records/HomePage_HotModel.h"
#include "home/records/HomePage_Hot_BannerModel.h"
#include "home/views/HomePageBroadcastView.h"
#include "home/views/HomePageRecommendAnchorView.h"
#include "platform/kits/PagedCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"

namespace vyx {

class HomePageHotBannerReusableView;

class HomePageHotBannerReusableViewDelegate {
public:
    virtual ~HomePageHotBannerReusableViewDelegate() = default;
    // A banner page (`bannerOrTitles` true) or a ticker line (false) at `index`.
    virtual void hotLiveBannerView(HomePageHotBannerReusableView& /*view*/, int /*clickedAutoCarouselIndex*/,
                                   const std::shared_ptr<HomePage_Hot_BannerModel>& /*object*/,
                                   bool /*bannerOrTitles*/) {}
    // A top tile or a featured cell.
    virtual void hotLiveBannerView(HomePageHotBannerReusableView& /*view*/,
                                   const std::shared_ptr<HomePage_HotModel>& /*clickedRecommendsObject*/) {}
};

class HomePageHotBannerReusableView : public BasisCollectionReusableView,
                                      public kits::PagedCarouselDataSource,
                                      public kits::PagedCarouselDelegate,
                                      public ui::CollectionViewDataSource,
                                      public ui::CollectionViewDelegate,
                                      public HomePageRecommendAnchorViewDelegate,
                                      public HomePageBroadcastViewDelegate {
public:
    using Banners = HomePage_Hot_BannerModel::List;
    using Anchors = std::vector<std::shared_ptr<HomePage_HotModel>>;

    using BasisCollectionReusableView::BasisCollectionReusableView;

    // The header's height for these lists at the screen's width.
    static double calcCellHeight(const Banners& banners, const Banners& broadcastContents);

    void setDelegate(std::weak_ptr<HomePageHotBannerReusableViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const Banners& banners() const { return banners_; }
    void setBanners(Banners banners);
    const Anchors& topAnchorContents() const { return topAnchorContents_; }
    // Fills the tiles only from exactly three anchors.
    void setTopAnchorContents(Anchors topAnchorContents);
    const Anchors& recommends() const { return recommends_; }
    // The featured row shows the first three.
    void setRecommends(Anchors recommends);
    const Banners& broadcasts() const { return broadcasts_; }
    void setBroadcasts(Banners broadcasts);

    const std::shared_ptr<ui::View>& bView();
    const std::shared_ptr<kits::PagedCarousel>& pageFlowView();
    const std::shared_ptr<HomePageRecommendAnchorView>& leftTopView();
    const std::shared_ptr<HomePageRecommendAnchorView>& leftButtomView();
    const std::shared_ptr<HomePageRecommendAnchorView>& rightMaxView();
    const std::shared_ptr<ui::Button>& recommentBtn();
    const std::shared_ptr<ui::CollectionView>& recommendCollectionView();
    const std::shared_ptr<HomePageBroadcastView>& broadcastView();

    // The banner carousel.
    int numberOfPagesInCarousel(kits::PagedCarousel& carousel) override;
    ui::Size sizeForPageInCarousel(kits::PagedCarousel& carousel) override;
    ui::ViewPtr cellForPageAtIndex(kits::PagedCarousel& carousel, int index) override;
    void didSelectPage(kits::PagedCarousel& carousel, int index) override;
    // The featured row.
    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
    // The tiles and the ticker.
    void anchorView(HomePageRecommendAnchorView& view, const std::shared_ptr<HomePage_HotModel>& anchorDetail) override;
    void broadcastView(HomePageBroadcastView& view, int clickedTitles) override;

protected:
    void layoutSubviews() override;

private:
    void setupUI();
    std::shared_ptr<HomePageRecommendAnchorView> makeTile(bool isMaxView);

    bool built_ = false;
    std::weak_ptr<HomePageHotBannerReusableViewDelegate> delegate_;
    Banners banners_;
    Anchors topAnchorContents_;
    Anchors recommends_;
    Banners broadcasts_;
    double carouselHeight_ = 0;
    double tickerHeight_ = 0;
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<kits::PagedCarousel> pageFlowView_;
    std::shared_ptr<HomePageRecommendAnchorView> leftTopView_;
    std::shared_ptr<HomePageRecommendAnchorView> leftButtomView_;
    std::shared_ptr<HomePageRecommendAnchorView> rightMaxView_;
    std::shared_ptr<ui::Button> recommentBtn_;
    std::shared_ptr<ui::CollectionView> recommendCollectionView_;
    std::shared_ptr<HomePageBroadcastView> broadcastView_;
};

}  // namespace vyx
