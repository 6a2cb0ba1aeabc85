#pragma once
// The hot tab ("热门") of the home screen: anchors on air in a two-column grid under a large
// header (banner carousel, three top-anchor tiles, the featured row and the broadcast
// ticker). The first three anchors of the hot list are the featured row: grid item i shows
// list entry i + 3. Anchor taps enter the anchor's room; banner and ticker taps open their
// web address in the web screen, and only http and https addresses.
//
// Loading: the view sends three requests in this order without waiting (hot page, banners
// with ticker lines, top anchors); each reply is handled alone. A pull-down sends all three
// again from page 1, a load-more only the next hot page. Only the newest load of each kind
// counts: a pull-down drops the replies of the loads it replaced (ending a running
// load-more's footer at once), and a load-more while a hot page loads starts nothing. A
// banner reply that changes the header's height lays the grid out again.
//
// Threading: main thread only; replies arrive on the main queue and hold the screen weakly.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "home/views/HomePageHotBannerReusableView.h"
#include "platform/ui/CollectionView.h"

namespace vyx {

class HomePage_HotVC : public BasisVC,
                       public ui::CollectionViewDataSource,
                       public ui::CollectionViewDelegateFlowLayout,
                       public HomePageHotBannerReusableViewDelegate {
public:
    using Anchors = HomePageHotBannerReusableView::Anchors;
    using Banners = HomePageHotBannerReusableView::Banners;

    static std::shared_ptr<HomePage_HotVC> create() { return std::make_shared<HomePage_HotVC>(); }

    // The grid, made on first use.
    const std::shared_ptr<ui::CollectionView>& hotCollectionView();
    // The header the grid handed out last; nothing before it first asked.
    const std::shared_ptr<HomePageHotBannerReusableView>& bannerHeaderView() const { return bannerHeaderView_; }
    const Anchors& anchorContents() const { return anchorContents_; }
    // Nothing before the first reply and after a refused one.
    const std::optional<Banners>& bannerContents() const { return bannerContents_; }
    const std::optional<Banners>& broadcastContents() const { return broadcastContents_; }
    const std::optional<Anchors>& recommendContents() const { return recommendContents_; }

    // Hot page `page()`, banners and top anchors.
    void initializeUserSource() override;
    // Hot page `page()`.
    void requestCollectionDataSource();
    void initializeUserInterface() override;

    // The pull-down's and the load-more footer's actions.
    void refreshFirstPage();
    void loadNextPage();

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
    ui::CollectionReusableViewPtr viewForSupplementaryElementOfKind(ui::CollectionView& collectionView,
                                                                    const std::string& kind,
                                                                    const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;
    std::optional<ui::Size> sizeForItemAtIndexPath(ui::CollectionView& collectionView, ui::FlowLayout& layout,
                                                   const ui::IndexPath& indexPath) override;
    std::optional<ui::EdgeInsets> insetForSectionAtIndex(ui::CollectionView& collectionView, ui::FlowLayout& layout,
                                                         int section) override;
    std::optional<ui::Size> referenceSizeForHeaderInSection(ui::CollectionView& collectionView,
                                                            ui::FlowLayout& layout, int section) override;

    void hotLiveBannerView(HomePageHotBannerReusableView& view, int clickedAutoCarouselIndex,
                           const std::shared_ptr<HomePage_Hot_BannerModel>& object, bool bannerOrTitles) override;
    void hotLiveBannerView(HomePageHotBannerReusableView& view,
                           const std::shared_ptr<HomePage_HotModel>& clickedRecommendsObject) override;

protected:
    // The three queries, as the home records send them.
    virtual void queryHotPage(int page, AnchorPageQuery::PageComplete<HomePage_HotModel> complete);
    virtual void queryBanners(std::function<void(std::optional<Banners>, std::optional<Banners>)> complete);
    virtual void queryTopAnchors(AnchorPageQuery::PageComplete<HomePage_HotModel> complete);

private:
    void mergeHotPage(int page, const std::optional<Anchors>& reply);
    void takeBanners(std::optional<Banners> banners, std::optional<Banners> lines);
    void enterRoom(const std::shared_ptr<HomePage_HotModel>& anchor);
    void openWebAddress(const std::string& url);

    std::shared_ptr<ui::CollectionView> hotCollectionView_;
    std::shared_ptr<HomePageHotBannerReusableView> bannerHeaderView_;
    Anchors anchorContents_;
    std::optional<Banners> bannerContents_;
    std::optional<Banners> broadcastContents_;
    std::optional<Anchors> recommendContents_;
    NewestLoad newestHotLoad_;
    NewestLoad newestBannerLoad_;
    NewestLoad newestRecommendLoad_;
};

}  // namespace vyx
