/*
 * Shows hot anchors in a two-column grid that grows page by page, under a header fed with banners,
 * broadcast lines, top anchors and hot entries. Three queries supply it, each with its own load
 * counter, so a new load of one does not cancel another. Replies are kept in members and also
 * handed to the header if it exists; a header made later is filled from the same members. A pull
 * goes back to page 1 and repeats all three queries, while loading more asks for the next hot page
 * alone.
 */
#include "home/tabs/HomePage_HotVC.h"

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/web/BasisWebVC.h"
#include "home/cells/OnlineAnchorItem.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/Registry.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePage_HotVC)

namespace home_page_hot_vc_cpp {

// The featured row shows the hot list's first entries; the grid starts after them.
constexpr int kFeatured = 3;
constexpr double kSpacing = 7;
constexpr double kEdgeInset = 10;

double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// Treats a missing list like an empty one. The result refers into the argument or to the static
// list, so the argument must outlive its use; a temporary would leave the reference dangling.
const HomePageHotBannerReusableView::Banners& orEmpty(const std::optional<HomePageHotBannerReusableView::Banners>& list) {
    static const HomePageHotBannerReusableView::Banners empty;
    return list ? *list : empty;
}

}  // namespace home_page_hot_vc_cpp

const std::shared_ptr<ui::CollectionView>& HomePage_HotVC::hotCollectionView() {
    using namespace home_page_hot_vc_cpp;
    if (hotCollectionView_) return hotCollectionView_;
    auto layout = ui::FlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
    // The 27 equals two edge insets of 10 plus one gap of 7, so it has to change with them. On a
    // screen 375 wide a side is (375 - 27) / 2 = 174, and 174 + 7 + 174 + 20 fills the width
    // exactly.
    const double side = (screenWidth() - 27) / 2;
    layout->setItemSize({side, side});
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    hotCollectionView_ = ui::CollectionView::create({}, layout);
    hotCollectionView_->setBackgroundColor(HexString::colorWithHexString("#F5F5F5"));
    hotCollectionView_->setShowsVerticalScrollIndicator(false);
    hotCollectionView_->setShowsHorizontalScrollIndicator(false);
    hotCollectionView_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    // Weak for the same reason as the closures below: the controller holds the grid, and a strong
    // link back would form a cycle.
    hotCollectionView_->setDataSource(weakSelf<HomePage_HotVC>());
    hotCollectionView_->setDelegate(weakSelf<HomePage_HotVC>());
    // Before any load: a reply that comes at once (offline) finds the footer to set.
    Refresh::addObjectDown_pullRefresh(hotCollectionView_, [weak = weakSelf<HomePage_HotVC>()] {
        if (auto self = weak.lock()) self->refreshFirstPage();
    });
    Refresh::addObjectUp_pullRefresh(hotCollectionView_, [weak = weakSelf<HomePage_HotVC>()] {
        if (auto self = weak.lock()) self->loadNextPage();
    });
    return hotCollectionView_;
}

void HomePage_HotVC::initializeUserSource() {
    requestCollectionDataSource();
    // Started before the query goes out, since the reply may arrive while the call is still
    // running.
    const unsigned bannerLoad = newestBannerLoad_.start();
    queryBanners(
        [weak = weakSelf<HomePage_HotVC>(), bannerLoad](auto banners, auto lines) {
            auto self = weak.lock();
            if (self && self->newestBannerLoad_.finish(bannerLoad)) self->takeBanners(std::move(banners), std::move(lines));
        });
    const unsigned recommendLoad = newestRecommendLoad_.start();
    queryTopAnchors([weak = weakSelf<HomePage_HotVC>(), recommendLoad](auto anchors) {
        auto self = weak.lock();
        if (!self || !self->newestRecommendLoad_.finish(recommendLoad)) return;
        // A reply without a list is stored as well, so the header's top anchors are emptied rather
        // than left from the load before.
        self->recommendContents_ = std::move(anchors);
        if (self->bannerHeaderView_) self->bannerHeaderView_->setTopAnchorContents(self->recommendContents_.value_or(Anchors{}));
    });
}

void HomePage_HotVC::requestCollectionDataSource() {
    const unsigned load = newestHotLoad_.start();
    // Copied along with the load number, so the merge goes by the page that was asked for and not
    // by what page() says when the reply comes.
    const int asked = page();
    queryHotPage(asked, [weak = weakSelf<HomePage_HotVC>(), load, asked](auto anchors) {
        auto self = weak.lock();
        if (!self || !self->newestHotLoad_.finish(load)) return;
        self->mergeHotPage(asked, anchors);
    });
}

void HomePage_HotVC::queryHotPage(int page, AnchorPageQuery::PageComplete<HomePage_HotModel> complete) {
    HomePage_HotModel::queryHotAnchorDataSourceWithPage(page, std::move(complete));
}

void HomePage_HotVC::queryBanners(std::function<void(std::optional<Banners>, std::optional<Banners>)> complete) {
    HomePage_Hot_BannerModel::queryHomePageBannerComplete(std::move(complete));
}

void HomePage_HotVC::queryTopAnchors(AnchorPageQuery::PageComplete<HomePage_HotModel> complete) {
    HomePage_HotModel::queryRecommendAnchorComplete(std::move(complete));
}

void HomePage_HotVC::initializeUserInterface() {
    const auto& grid = hotCollectionView();
    view()->addSubview(grid);
    ui::LayoutConstraint::pinEdges(grid, view());
}

void HomePage_HotVC::refreshFirstPage() {
    // A load-more still running is replaced: its footer stops now, its reply is dropped.
    Refresh::stopUp_pullRefresh(*hotCollectionView());
    // Must come before the load, which reads page(). After three pages the value drops from 3 to
    // 1, and the reply then replaces the list instead of extending it.
    setPage(1);
    initializeUserSource();
}

void HomePage_HotVC::loadNextPage() {
    // The page must not move while a hot load is running. If page 2 were still out and this asked
    // for page 3, the reply for page 2 would be dropped and its anchors would be missing from the
    // list.
    if (newestHotLoad_.running()) {
        Refresh::stopUp_pullRefresh(*hotCollectionView());
        return;
    }
    // Moves on before the answer is known. If the answer is missing or short, mergeHotPage() hides
    // the footer, and the next pull-down sets the page back to 1.
    setPage(page() + 1);
    requestCollectionDataSource();
}

void HomePage_HotVC::mergeHotPage(int page, const std::optional<Anchors>& reply) {
    const auto& grid = hotCollectionView();
    // The reply may belong to either gesture, or to neither on a first load, so both indicators
    // are stopped.
    Refresh::stopDown_pullRefresh(*grid);
    Refresh::stopUp_pullRefresh(*grid);
    const std::size_t count = reply ? reply->size() : 0;
    // A page that is not full is taken as the last one, and a missing reply counts as 0 entries.
    // When the list ends exactly on a full page, the footer stays for one more load, whose empty
    // reply hides it.
    if (count < static_cast<std::size_t>(HomePage_HotModel::pageSize())) {
        Refresh::hideUp_pullRefresh(*grid);
    } else {
        Refresh::showUp_pullRefresh(*grid);
    }
    // Page 1 replaces the list even when the reply is missing, which empties both grid and header
    // row. A later page only adds, so its failure leaves the shown anchors alone.
    if (page == 1) {
        if (bannerHeaderView_) bannerHeaderView_->setRecommends(reply.value_or(Anchors{}));
        anchorContents_.clear();
    }
    if (reply) anchorContents_.insert(anchorContents_.end(), reply->begin(), reply->end());
    grid->reloadData();
}

void HomePage_HotVC::takeBanners(std::optional<Banners> banners, std::optional<Banners> lines) {
    using namespace home_page_hot_vc_cpp;
    // Measured before the members are overwritten; afterwards the old height could no longer be
    // worked out for the comparison below.
    const double before =
        HomePageHotBannerReusableView::calcCellHeight(orEmpty(bannerContents_), orEmpty(broadcastContents_));
    bannerContents_ = std::move(banners);
    broadcastContents_ = std::move(lines);
    // Without a header yet, storing the lists is enough: viewForSupplementaryElementOfKind() reads
    // them when it makes one.
    if (bannerHeaderView_) {
        bannerHeaderView_->setBanners(orEmpty(bannerContents_));
        bannerHeaderView_->setBroadcasts(orEmpty(broadcastContents_));
    }
    // Otherwise the header would overlap the first row, or leave a gap, until the next pull.
    if (HomePageHotBannerReusableView::calcCellHeight(orEmpty(bannerContents_), orEmpty(broadcastContents_)) != before) {
        hotCollectionView()->collectionViewLayout()->invalidateLayout();
        hotCollectionView()->setNeedsLayout();
    }
}

int HomePage_HotVC::numberOfItemsInSection(ui::CollectionView&, int) {
    const int count = static_cast<int>(anchorContents_.size());
    // Entries 0 to 2 are left to the header, so 10 entries give 7 grid items, while 2 or 3 give
    // none. The test keeps a short list from producing a negative count.
    return count > home_page_hot_vc_cpp::kFeatured ? count - home_page_hot_vc_cpp::kFeatured : 0;
}

ui::CollectionViewCellPtr HomePage_HotVC::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                const ui::IndexPath& indexPath) {
    auto cell = BasisCollectionItem::nibCellWithCollectionView<OnlineAnchorItem>(&collectionView, indexPath);
    // Item 0 shows entry 3, and with 10 entries item 6 shows entry 9. didSelectItemAtIndexPath()
    // applies the same shift; if the two differed, a tap would enter another anchor's room.
    const std::size_t entry = static_cast<std::size_t>(indexPath.item() + home_page_hot_vc_cpp::kFeatured);
    if (cell && entry < anchorContents_.size()) cell->parseEntity(anchorContents_[entry]);
    return cell;
}

ui::CollectionReusableViewPtr HomePage_HotVC::viewForSupplementaryElementOfKind(ui::CollectionView& collectionView,
                                                                               const std::string& kind,
                                                                               const ui::IndexPath& indexPath) {
    using namespace home_page_hot_vc_cpp;
    if (kind != ui::kCollectionElementKindSectionHeader) return nullptr;
    auto header = BasisCollectionReusableView::viewWithCollectionView<HomePageHotBannerReusableView>(&collectionView,
                                                                                                    kind, indexPath);
    // Remembered so that later replies can update the header in place. It is null until the grid
    // first asks for a header, hence the checks before each use.
    bannerHeaderView_ = header;
    if (!header) return nullptr;
    header->setDelegate(weakSelf<HomePage_HotVC>());
    // Filled completely each time, because replies may have come before this header existed and a
    // reused one may still show older contents.
    header->setBanners(orEmpty(bannerContents_));
    header->setTopAnchorContents(recommendContents_.value_or(Anchors{}));
    header->setRecommends(anchorContents_);
    header->setBroadcasts(orEmpty(broadcastContents_));
    return header;
}

void HomePage_HotVC::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    const std::size_t entry = static_cast<std::size_t>(indexPath.item() + home_page_hot_vc_cpp::kFeatured);
    if (entry < anchorContents_.size()) enterRoom(anchorContents_[entry]);
}

std::optional<ui::Size> HomePage_HotVC::sizeForItemAtIndexPath(ui::CollectionView&, ui::FlowLayout&,
                                                              const ui::IndexPath&) {
    // Works the width out again on each request, unlike the size fixed when the grid was made. The
    // two formulas must stay alike.
    const double side = (home_page_hot_vc_cpp::screenWidth() - 27) / 2;
    return ui::Size{side, side};
}

std::optional<ui::EdgeInsets> HomePage_HotVC::insetForSectionAtIndex(ui::CollectionView&, ui::FlowLayout&, int) {
    using namespace home_page_hot_vc_cpp;
    // The left and right insets are part of the 27 taken off the item width. With 12 instead of 10
    // on a screen 375 wide, a row would need 174 + 7 + 174 + 24 = 379 and two items would no
    // longer fit.
    return ui::EdgeInsets{kEdgeInset, kEdgeInset, kEdgeInset, kEdgeInset};
}

std::optional<ui::Size> HomePage_HotVC::referenceSizeForHeaderInSection(ui::CollectionView&, ui::FlowLayout&, int) {
    using namespace home_page_hot_vc_cpp;
    // Uses the same calculation that takeBanners() compares, so a change in this height is what
    // makes it ask for a new layout.
    return ui::Size{screenWidth(),
                    HomePageHotBannerReusableView::calcCellHeight(orEmpty(bannerContents_), orEmpty(broadcastContents_))};
}

void HomePage_HotVC::hotLiveBannerView(HomePageHotBannerReusableView&, int,
                                       const std::shared_ptr<HomePage_Hot_BannerModel>& object, bool bannerOrTitles) {
    if (!object) return;
    // When the flag is true, url opens only if app_open is "webview", and other values do nothing.
    // When it is false, short_add is used without looking at app_open.
    if (bannerOrTitles) {
        if (object->app_open == "webview") openWebAddress(object->url);
    } else {
        openWebAddress(object->short_add);
    }
}

void HomePage_HotVC::hotLiveBannerView(HomePageHotBannerReusableView&,
                                       const std::shared_ptr<HomePage_HotModel>& clickedRecommendsObject) {
    enterRoom(clickedRecommendsObject);
}

// Taps on grid items and on the header's anchors both end here, so a missing anchor is turned away
// in one place.
void HomePage_HotVC::enterRoom(const std::shared_ptr<HomePage_HotModel>& anchor) {
    if (!anchor) return;
    JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(anchor->userid, self<ui::ViewController>());
}

void HomePage_HotVC::openWebAddress(const std::string& url) {
    // Server texts choose what opens: only web pages, never a script or an app's scheme.
    if (!BasisWebVC::loadsAddress(url)) return;
    auto navigation = navigationController();
    // Outside a navigation controller there is nothing to push onto, and the tap has no effect.
    if (navigation) navigation->pushViewController(BasisWebVC::initWithURL(url), true);
}

}  // namespace vyx
