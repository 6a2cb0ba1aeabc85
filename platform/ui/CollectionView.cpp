/*
 * Shows the items, headers and footers whose frames overlap the bounds, and pools the views of
 * those that leave them. Counts come from the data source and are cached, the flow layout turns
 * them into frames, and updateVisibleViews compares those frames with the views on screen. Each
 * step makes sure of the one before it, so a query can arrive before any layout pass. Changes to
 * the data either drop everything shown or renumber the cells that survive. At most one item is
 * selected, and the selection is kept by index path, so it outlives the cell that shows it.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/ui/TableUpdatePlan.h"
#include "platform/ui/Touch.h"

namespace vyx::ui {
namespace collection_view_cpp {

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with bounds
// from 0 to 100, an item starting at 100 gets no cell yet.
bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && a.maxX() > b.minX() && a.minY() < b.maxY() && a.maxY() > b.minY();
}

const char* const kSupplementaryKinds[] = {kCollectionElementKindSectionHeader, kCollectionElementKindSectionFooter};

}  // namespace collection_view_cpp

// The layout needs a weak pointer to the view, which the constructor cannot give, so it is
// attached once make_shared has returned.
std::shared_ptr<CollectionView> CollectionView::create(const Rect& frame, std::shared_ptr<FlowLayout> layout) {
    auto view = std::make_shared<CollectionView>(frame, std::move(layout));
    view->adoptLayout();
    return view;
}

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<FlowLayout> layout)
    : ScrollView(frame), layout_(layout ? std::move(layout) : FlowLayout::create()) {}

CollectionView::~CollectionView() = default;

// The layout answers for this view once the view lives in a shared_ptr.
void CollectionView::adoptLayout() {
    // Does nothing when the layout already points here or no shared_ptr owns the view yet;
    // prepareLayout tries again later. A newly attached layout is marked unprepared, since frames
    // worked out before cannot be relied on for this view.
    if (layout_->collectionView().get() == this || weak_from_this().expired()) return;
    layout_->collectionView_ = weakSelf<CollectionView>();
    layout_->prepared_ = false;
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    forgetData();
}

std::shared_ptr<CollectionViewDelegate> CollectionView::delegate() const {
    // Null when the scroll view's delegate does not also implement the collection view interface.
    return std::dynamic_pointer_cast<CollectionViewDelegate>(ScrollView::delegate());
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    ScrollView::setDelegate(delegate.lock());
    forgetData();
}

// --- Cells, headers and footers ---

void CollectionView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
    // The wrapper stamps the identifier on each new cell, because recycle later hands the pool the
    // cell alone. An empty factory, or one that returns null, leads to the fallback in
    // dequeueReusableCell.
    cellPool_.registerFactory(reuseIdentifier, [factory = std::move(factory)](const std::string& identifier) {
        auto cell = factory ? factory() : nullptr;
        if (cell) cell->reuseIdentifier_ = identifier;
        return cell;
    });
}

void CollectionView::registerSupplementaryClass(const std::string& kind, const std::string& reuseIdentifier,
                                                SupplementaryFactory factory) {
    supplementaryPools_[kind].registerFactory(
        reuseIdentifier, [factory = std::move(factory)](const std::string& identifier) {
            auto view = factory ? factory() : nullptr;
            if (view) view->reuseIdentifier_ = identifier;
            return view;
        });
}

CollectionViewCellPtr CollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                          const IndexPath& indexPath) {
    auto cell = cellPool_.dequeue(reuseIdentifier);
    if (!cell) {
        // A missing registration is recorded and answered with a plain cell, so the data source
        // always gets something it can configure.
        errors_.push_back("could not dequeue a cell with identifier " + reuseIdentifier +
                          " - a class must be registered for it");
        cell = CollectionViewCell::create();
        cell->reuseIdentifier_ = reuseIdentifier;
    }
    // Giving the frame now lets the data source configure the cell at its final size. Frames of an
    // unprepared layout are not used, and an index path without a frame leaves the cell's own.
    if (layout_->prepared_)
        if (auto frame = layout_->frameForItem(indexPath)) cell->setFrame(*frame);
    return cell;
}

CollectionReusableViewPtr CollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                          const std::string& reuseIdentifier,
                                                                          const IndexPath& indexPath) {
    auto view = supplementaryPools_[kind].dequeue(reuseIdentifier);
    if (!view) {
        errors_.push_back("could not dequeue a view of kind " + kind + " with identifier " + reuseIdentifier +
                          " - a class must be registered for it");
        view = CollectionReusableView::create();
        view->reuseIdentifier_ = reuseIdentifier;
    }
    if (layout_->prepared_)
        if (auto frame = layout_->frameForSupplementaryView(kind, indexPath.section)) view->setFrame(*frame);
    return view;
}

// --- Data ---

void CollectionView::reloadData() {
    // The old views go back to their pools first, so the next layout pass can reuse them. The
    // counts are asked for at once, but new cells wait for that pass. The selection is lost as
    // well.
    dropShownViews();
    loadData();
}

void CollectionView::forgetData() {
    dropShownViews();
    // Unlike reloadData, this asks the data source nothing yet; ensureLoaded does so when the
    // counts are next needed.
    loaded_ = false;
    layout_->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::dropShownViews() {
    // The map is emptied before recycling, because removing a cell and changing its flags can run
    // subclass code, which should not find half-recycled entries here. The clear is needed since a
    // moved-from map has no guaranteed contents.
    auto cells = std::move(cells_);
    cells_.clear();
    for (auto& [indexPath, cell] : cells) recycle(cell);
    auto supplementary = std::move(supplementaryViews_);
    supplementaryViews_.clear();
    for (auto& [key, view] : supplementary) recycle(key.first, view);
    // Index paths into the old data mean nothing for the new. The highlight needs no separate
    // step, as recycle has already taken it off.
    selected_.reset();
    touchedItem_.reset();
}

void CollectionView::ensureLoaded() {
    if (!loaded_) loadData();
}

void CollectionView::loadData() {
    auto source = dataSource();
    // Without a data source there are no sections, so the loop below never touches the null
    // pointer. Negative counts become zero.
    counts_.assign(std::size_t(source ? std::max(0, source->numberOfSectionsInCollectionView(*this)) : 0), 0);
    for (std::size_t s = 0; s < counts_.size(); ++s)
        counts_[s] = std::max(0, source->numberOfItemsInSection(*this, int(s)));
    loaded_ = true;
    layout_->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::reloadItems(const std::vector<IndexPath>& indexPaths) {
    if (!loaded_) {
        loadData();
        return;
    }
    // Keeps the view alive while the data source and cell callbacks run, in case one of them
    // releases the last other reference.
    auto keep = self<CollectionView>();
    auto loadedCounts = counts_;
    loadData();
    // Reloading may change contents but not counts: going from {3, 2} to {3, 3} is recorded as an
    // error and everything is reloaded, because the existing cells may no longer match their index
    // paths.
    if (counts_ != loadedCounts) {
        errors_.push_back("Invalid update: the number of items changed without inserting or deleting them");
        reloadData();
        return;
    }
    for (const auto& indexPath : indexPaths) {
        // Only items on screen need work; others are asked for afresh when they scroll in. Erasing
        // the entry makes updateVisibleViews request a new cell, and makeCell selects it again if
        // the item was selected.
        auto shown = cells_.find(indexPath);
        if (shown == cells_.end()) continue;
        recycle(shown->second);
        cells_.erase(shown);
    }
    updateVisibleViews();
}

void CollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
    if (!loaded_) {
        loadData();
        return;
    }
    auto keep = self<CollectionView>();
    const auto loadedCounts = counts_;
    std::vector<TableViewRowUpdate> deletions;
    for (const auto& indexPath : indexPaths)
        deletions.push_back({TableViewRowUpdate::Action::Delete, indexPath, TableViewRowAnimation::None});
    // The data source must have removed the items before deleteItems is called, because the plan
    // compares the old counts less the deletions with the counts read here.
    loadData();
    const auto plan = planTableUpdate(loadedCounts, deletions, counts_);
    if (!plan.error.empty()) {
        errors_.push_back(plan.error);
        reloadData();
        return;
    }
    // The plan gives each old row its new one, or a negative number if deleted. Deleting row 1 of
    // 4 sends row 3 to row 2, and its cell moves along without the data source being asked again.
    // A second map is built because renumbering in place could collide with rows not yet moved.
    std::map<IndexPath, CollectionViewCellPtr> moved;
    for (auto& [indexPath, cell] : cells_) {
        const int item = plan.newRow[std::size_t(indexPath.section)][std::size_t(indexPath.row)];
        if (item < 0)
            recycle(cell);
        else
            moved.emplace(IndexPath{indexPath.section, item}, cell);
    }
    cells_ = std::move(moved);
    // The selection follows its item to the new row, or ends if that item was deleted.
    if (selected_) {
        const int item = plan.newRow[std::size_t(selected_->section)][std::size_t(selected_->row)];
        selected_ = item < 0 ? std::nullopt : std::optional<IndexPath>({selected_->section, item});
    }
    touchedItem_.reset();
    updateVisibleViews();
}

int CollectionView::numberOfSections() {
    ensureLoaded();
    return int(counts_.size());
}

int CollectionView::numberOfItemsInSection(int section) {
    ensureLoaded();
    // An unknown section counts as empty, which selectItem relies on to reject a section that is
    // too high.
    return section >= 0 && section < int(counts_.size()) ? counts_[std::size_t(section)] : 0;
}

// --- Layout ---

void CollectionView::prepareLayout() {
    // The order matters: adopting can mark the layout unprepared and loading invalidates it, so
    // both come before the check below. Scrolling moves the bounds without resizing them, so it
    // does not cause a new preparation; a change of size does.
    adoptLayout();
    ensureLoaded();
    if (layout_->prepared_ && bounds().size == laidOutSize_) return;
    layout_->prepare(*this);
    laidOutSize_ = bounds().size;
    setContentSize(layout_->contentSize_);
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    updateVisibleViews();
}

void CollectionView::updateVisibleViews() {
    prepareLayout();
    Rect visible = bounds();
    std::vector<IndexPath> wanted;
    const auto& sections = layout_->sections_;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        // Skipping a section by its extent saves testing its items one by one. Headers and footers
        // are tested separately, by their own frames.
        if (!collection_view_cpp::overlaps(sections[s].extent, visible)) continue;
        for (std::size_t i = 0; i < sections[s].items.size(); ++i)
            if (collection_view_cpp::overlaps(sections[s].items[i], visible)) wanted.push_back({int(s), int(i)});
    }
    detail::showCells(
        *this, cells_, wanted, [this](const IndexPath& p) { return makeCell(p); },
        [this](const CollectionViewCellPtr& cell) { recycle(cell); }, [this](const IndexPath& p) { return itemRect(p); });
    updateSupplementaryViews(visible);
}

void CollectionView::updateSupplementaryViews(const Rect& visible) {
    auto source = dataSource();
    for (int s = 0; s < int(layout_->sections_.size()); ++s) {
        for (const char* kind : collection_view_cpp::kSupplementaryKinds) {
            auto frame = layout_->frameForSupplementaryView(kind, s);
            bool show = frame && collection_view_cpp::overlaps(*frame, visible);
            SupplementaryKey key{kind, s};
            auto shown = supplementaryViews_.find(key);
            if (!show) {
                if (shown == supplementaryViews_.end()) continue;
                recycle(kind, shown->second);
                supplementaryViews_.erase(shown);
                continue;
            }
            if (shown == supplementaryViews_.end()) {
                auto view = source ? source->viewForSupplementaryElementOfKind(*this, kind, {s, 0}) : nullptr;
                // A null answer is stored too, so the data source is not asked again on each pass
                // while the frame stays visible. The entry goes when the frame leaves the bounds
                // or the data is dropped.
                if (view) addSubview(view);
                shown = supplementaryViews_.emplace(key, view).first;
            }
            if (shown->second) shown->second->setFrame(*frame);
        }
    }
}

CollectionViewCellPtr CollectionView::makeCell(const IndexPath& indexPath) {
    auto source = dataSource();
    auto cell = source ? source->cellForItemAtIndexPath(*this, indexPath) : nullptr;
    if (!cell) {
        errors_.push_back("cellForItemAtIndexPath gave no cell for " + toString(indexPath));
        cell = CollectionViewCell::create();
    }
    // Recycling cleared the flag, so a selected item that scrolls back in needs it set again.
    if (selected_ == indexPath) cell->setSelected(true);
    return cell;
}

void CollectionView::recycle(const CollectionViewCellPtr& cell) {
    cell->removeFromSuperview();
    // The flags are cleared before pooling so that the next item does not inherit them, and only
    // if set, which spares subclasses needless setter calls.
    if (cell->isHighlighted()) cell->setHighlighted(false);
    if (cell->isSelected()) cell->setSelected(false);
    cellPool_.enqueue(cell);
}

void CollectionView::recycle(const std::string& kind, const CollectionReusableViewPtr& view) {
    if (!view) return;
    view->removeFromSuperview();
    supplementaryPools_[kind].enqueue(view);
}

Rect CollectionView::itemRect(const IndexPath& indexPath) const {
    // There is no range check: the index path must exist in the layout's current sections.
    return layout_->sections_[std::size_t(indexPath.section)].items[std::size_t(indexPath.row)];
}

CollectionViewCellPtr CollectionView::shownCell(const IndexPath& indexPath) const {
    // Null for an item off screen. No layout is triggered, so internal callers see the cells as
    // they stand.
    auto found = cells_.find(indexPath);
    return found == cells_.end() ? nullptr : found->second;
}

// --- Items on screen ---

CollectionViewCellPtr CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
    // Pending layout runs first, so a cell is found even right after a reload, provided its item
    // is in view.
    layoutIfNeeded();
    return shownCell(indexPath);
}

std::vector<CollectionViewCellPtr> CollectionView::visibleCells() {
    layoutIfNeeded();
    std::vector<CollectionViewCellPtr> cells;
    for (const auto& [indexPath, cell] : cells_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
    layoutIfNeeded();
    std::vector<IndexPath> items;
    for (const auto& [indexPath, cell] : cells_) items.push_back(indexPath);
    return items;
}

CollectionReusableViewPtr CollectionView::supplementaryViewForElementKind(const std::string& kind,
                                                                         const IndexPath& indexPath) {
    layoutIfNeeded();
    // Only the section of the index path counts. Null means either that the view is off screen or
    // that the data source gave none.
    auto found = supplementaryViews_.find({kind, indexPath.section});
    return found == supplementaryViews_.end() ? nullptr : found->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (const auto& [indexPath, shown] : cells_)
        if (shown.get() == &cell) return indexPath;
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
    // The point is in content coordinates, so items off screen are found too; a point in a gap
    // gives no result.
    prepareLayout();
    const auto& sections = layout_->sections_;
    for (std::size_t s = 0; s < sections.size(); ++s)
        for (std::size_t i = 0; i < sections[s].items.size(); ++i)
            if (sections[s].items[i].contains(point)) return IndexPath{int(s), int(i)};
    return std::nullopt;
}

void CollectionView::scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated) {
    prepareLayout();
    auto frame = layout_->frameForItem(indexPath);
    if (!frame) {
        errors_.push_back("attempt to scroll to invalid index path " + toString(indexPath));
        return;
    }
    using P = CollectionViewScrollPosition;
    // Each axis reads the same position in its own terms. Top gives Start vertically and Keep
    // horizontally, since it names nothing on that axis, while None gives Nearest on both.
    auto along = [&](Axis axis, P start, P center, P end) {
        Alignment alignment = position == start    ? Alignment::Start
                              : position == center ? Alignment::Center
                              : position == end    ? Alignment::End
                              : position == P::None ? Alignment::Nearest
                                                    : Alignment::Keep;
        bool vertical = axis == Axis::Vertical;
        return offsetShowing(axis, vertical ? frame->minY() : frame->minX(), vertical ? frame->maxY() : frame->maxX(),
                             alignment);
    };
    Point offset{along(Axis::Horizontal, P::Left, P::CenteredHorizontally, P::Right),
                 along(Axis::Vertical, P::Top, P::CenteredVertically, P::Bottom)};
    if (offset != contentOffset()) setContentOffset(offset, animated);
}

// --- Selection ---

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return selected_ ? std::vector<IndexPath>{*selected_} : std::vector<IndexPath>{};
}

void CollectionView::selectItem(const IndexPath& indexPath, bool animated, CollectionViewScrollPosition position) {
    // Invalid index paths are ignored without an error. The delegate is not told of selections
    // made here; only touchesEnded does that.
    if (indexPath.section < 0 || indexPath.row < 0 || indexPath.row >= numberOfItemsInSection(indexPath.section)) return;
    if (selected_ && *selected_ != indexPath) deselectItem(*selected_, animated);
    selected_ = indexPath;
    if (auto cell = shownCell(indexPath)) cell->setSelected(true);
    // None means no scrolling here, whereas scrollToItem would take it as Nearest.
    if (position != CollectionViewScrollPosition::None) scrollToItem(indexPath, position, animated);
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool) {
    if (selected_ != indexPath) return;
    selected_.reset();
    if (auto cell = shownCell(indexPath)) cell->setSelected(false);
}

std::optional<IndexPath> CollectionView::itemOfTouch(const Touch& touch) const {
    auto cell = detail::touchedCell<CollectionViewCell>(*this, touch);
    return cell ? indexPathForCell(*cell) : std::nullopt;
}

void CollectionView::touchesBegan(const Touch& touch) {
    // A new touch ends the one before, so no earlier cell stays highlighted. With selection off,
    // no item is remembered and touchesEnded does nothing.
    endTouch();
    if (!allowsSelection_) return;
    touchedItem_ = itemOfTouch(touch);
    if (!touchedItem_) return;
    if (auto cell = shownCell(*touchedItem_)) cell->setHighlighted(true);
}

void CollectionView::touchesMoved(const Touch& touch) {
    // Leaving the item gives the touch up for good: moving back does not restore it, because
    // touchedItem_ is then empty.
    if (touchedItem_ && !itemRect(*touchedItem_).contains(touch.locationIn(*this))) endTouch();
}

void CollectionView::touchesEnded(const Touch&) {
    // Copied first because endTouch clears it. The highlight thus goes before the selection
    // appears, and the delegate hears of the tap even if the item was already selected.
    auto item = touchedItem_;
    endTouch();
    if (!item) return;
    auto keep = self<CollectionView>();
    selectItem(*item, false, CollectionViewScrollPosition::None);
    if (auto delegate = this->delegate()) delegate->didSelectItemAtIndexPath(*this, *item);
}

void CollectionView::touchesCancelled(const Touch&) {
    endTouch();
}

void CollectionView::endTouch() {
    if (!touchedItem_) return;
    // The cell may have scrolled away during the touch; recycle has then already removed its
    // highlight.
    if (auto cell = shownCell(*touchedItem_)) cell->setHighlighted(false);
    touchedItem_.reset();
}

}  // namespace vyx::ui
