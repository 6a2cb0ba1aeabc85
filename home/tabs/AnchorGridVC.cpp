/*
 * Loads anchors page by page and keeps the grid, its refresh header and footer, and the
 * placeholder in step with the replies. Loads go through initializeUserSource(), which takes a
 * number from newestLoad_ and asks for page(); refreshFirstPage() and loadNextPage() set page()
 * before calling it. Replies land in merge(), which drops those of a replaced load and otherwise
 * updates the footer, the list and the views. collectionView() also creates emptyDataSet_, so it
 * has to run before anything uses that.
 */
#include "home/tabs/AnchorGridVC.h"

#include "foundation/base/ListPlaceholder.h"
#include "foundation/helpers/Refresh.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/ui/LayoutConstraint.h"

namespace vyx {

namespace anchor_grid_vc_cpp {

constexpr double kSpacing = 7;
constexpr double kEdgeInset = 10;

}  // namespace anchor_grid_vc_cpp

const std::shared_ptr<ui::CollectionView>& AnchorGridVC::collectionView() {
    using namespace anchor_grid_vc_cpp;
    if (collectionView_) return collectionView_;
    auto layout = ui::FlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
    layout->setItemSize(itemSize());
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    layout->setSectionInset({kEdgeInset, kEdgeInset, kSpacing, kEdgeInset});
    // Sized by its constraints once in the view; making it must not load the view.
    collectionView_ = ui::CollectionView::create({}, layout);
    collectionView_->setBackgroundColor(ui::Color::whiteColor());
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setContentInset({0, 0, ListPlaceholder::bottomInset(), 0});
    // The bottom inset is set by hand above, so the automatic one is off; with both, the safe area
    // could count twice.
    collectionView_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    collectionView_->setDataSource(weakSelf<AnchorGridVC>());
    collectionView_->setDelegate(weakSelf<AnchorGridVC>());
    emptyDataSet_ = kits::EmptyDataSetView::install(collectionView_);
    emptyDataSet_->setSource(weakSelf<AnchorGridVC>());
    emptyDataSet_->setDelegate(weakSelf<AnchorGridVC>());
    // Before any load: a reply that comes at once (offline) finds the footer to set.
    Refresh::addObjectDown_pullRefresh(collectionView_, [weak = weakSelf<AnchorGridVC>()] {
        if (auto self = weak.lock()) self->refreshFirstPage();
    });
    Refresh::addObjectUp_pullRefresh(collectionView_, [weak = weakSelf<AnchorGridVC>()] {
        if (auto self = weak.lock()) self->loadNextPage();
    });
    return collectionView_;
}

void AnchorGridVC::initializeUserSource() {
    // Started before the query, because an offline reply can come inside the call and merge()
    // needs the load to be registered by then.
    const unsigned load = newestLoad_.start();
    // merge() chooses between replacing and appending by the page that was asked for, not by what
    // page() says when the reply arrives.
    const int asked = page();
    queryPage(asked, [weak = weakSelf<AnchorGridVC>(), load, asked](const Page& reply) {
        if (auto self = weak.lock()) self->merge(load, asked, reply);
    });
}

void AnchorGridVC::initializeUserInterface() {
    const auto& grid = collectionView();
    view()->addSubview(grid);
    ui::LayoutConstraint::pinEdges(grid, view());
    emptyDataSet_->reloadEmptyDataSet();
}

void AnchorGridVC::refreshFirstPage() {
    // A load-more still running is replaced: its footer stops now, its reply is dropped.
    Refresh::stopUp_pullRefresh(*collectionView());
    setPage(1);
    initializeUserSource();
}

void AnchorGridVC::loadNextPage() {
    // Going on here would replace the running load. With page 1 still loading, its reply would be
    // dropped and page 2 would be added without it.
    if (newestLoad_.running()) {
        Refresh::stopUp_pullRefresh(*collectionView());
        return;
    }
    setPage(page() + 1);
    initializeUserSource();
    emptyDataSet_->reloadEmptyDataSet();
}

void AnchorGridVC::merge(unsigned load, int page, const Page& reply) {
    // A replaced load touches nothing: the header, footer and list now belong to the newer one.
    if (!newestLoad_.finish(load)) return;
    const auto& grid = collectionView();
    Refresh::stopDown_pullRefresh(*grid);
    Refresh::stopUp_pullRefresh(*grid);
    const std::size_t count = reply ? reply->size() : 0;
    // With a page size of 36, 36 entries keep load-more on and 4 end it. If the list ends exactly
    // on a full page, one further load comes back empty and ends it then.
    if (count < static_cast<std::size_t>(listPageSize())) {
        Refresh::hideUp_pullRefresh(*grid);
    } else {
        Refresh::showUp_pullRefresh(*grid);
    }
    // Runs for a refused reply too, so a failed refresh empties the list, while a failed load-more
    // leaves it as it was.
    if (page == 1) contents_.clear();
    if (reply) contents_.insert(contents_.end(), reply->begin(), reply->end());
    grid->reloadData();
    emptyDataSet_->reloadEmptyDataSet();
}

int AnchorGridVC::numberOfItemsInSection(ui::CollectionView&, int) { return static_cast<int>(contents_.size()); }

ui::CollectionViewCellPtr AnchorGridVC::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                              const ui::IndexPath& indexPath) {
    auto cell = dequeueCell(collectionView, indexPath);
    // An index past the list yields an unfilled cell instead of a read out of range.
    if (cell && indexPath.item() < static_cast<int>(contents_.size())) cell->parseEntity(contents_[indexPath.item()]);
    return cell;
}

void AnchorGridVC::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    if (indexPath.item() >= static_cast<int>(contents_.size())) return;
    JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(contents_[indexPath.item()]->userid,
                                                                           self<ui::ViewController>());
}

ui::ImagePtr AnchorGridVC::imageForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::image(); }

std::optional<ui::AttributedString> AnchorGridVC::titleForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::title("暂无数据");
}

double AnchorGridVC::verticalOffsetForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::verticalOffset(0); }

void AnchorGridVC::emptyDataSetDidTapView(ui::ScrollView&, ui::View&) { initializeUserSource(); }

}  // namespace vyx
