/*
 * Shows a data source's rows, with cells only for those in view. loadData asks for counts and
 * heights, geometryChanged turns them into positions and a content size, and layout calls
 * updateVisibleViews to bring cells and section views in line. A new data source, delegate or
 * default height drops the loaded data until it is next needed; row and section changes are
 * collected and applied at once or when the outermost batch ends. cells_, selected_ and
 * touchedRow_ go by index path, so whatever renumbers rows must remap or clear them. Misuse is
 * recorded in errors_.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <utility>

#include "platform/core/RunLoop.h"
#include "platform/ui/Touch.h"

namespace vyx::ui {
namespace table_view_cpp {

// Serves as both header and footer height, so by default the rows of two neighbouring grouped
// sections are 18 + 18 = 36 apart.
constexpr double kGroupedSectionSpacing = 18;

// A negative count becomes 0, since counts are cast to std::size_t to size vectors.
int count(int answer) {
    return std::max(0, answer);
}

// With a fallback of 44, no answer gives 44 and an answer of -5 gives 0. Negative heights would
// put row offsets out of order, and TableGeometry finds rows by binary search.
double height(std::optional<double> answer, double fallback) {
    return std::max(0.0, answer.value_or(fallback));
}

}  // namespace table_view_cpp

std::shared_ptr<TableView> TableView::create(const Rect& frame, TableViewStyle style) {
    return std::make_shared<TableView>(frame, style);
}

// The footer height is copied from the header height, so sectionHeaderHeight_ has to be declared
// before sectionFooterHeight_: members are initialised in the order of declaration, not of this
// list.
TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Grouped ? table_view_cpp::kGroupedSectionSpacing : 0),
      sectionFooterHeight_(sectionHeaderHeight_),
      separatorColor_(Color::rgba(60 / 255.0, 60 / 255.0, 67 / 255.0, 0.29)) {
    setAlwaysBounceVertical(true);
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgb255(242, 242, 247) : Color::whiteColor());
}

TableView::~TableView() = default;

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    forgetData();
}

std::shared_ptr<TableViewDelegate> TableView::delegate() const {
    // Gives null when the scroll view's delegate is of another type, just as when there is none.
    return std::dynamic_pointer_cast<TableViewDelegate>(ScrollView::delegate());
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    ScrollView::setDelegate(delegate.lock());
    // Heights and section views come from the delegate, so those obtained from the old one no
    // longer hold.
    forgetData();
}

// --- Heights ---

void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    forgetData();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    forgetData();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    forgetData();
}

// --- Look ---

void TableView::setTableHeaderView(const ViewPtr& view) {
    // Otherwise setting the same view again would take it out and add it back.
    if (view == tableHeaderView_) return;
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = view;
    if (view) addSubview(view);
    // Before the first load there is nothing to place, and loadData calls geometryChanged itself.
    if (loaded_) geometryChanged();
}

void TableView::setTableFooterView(const ViewPtr& view) {
    if (view == tableFooterView_) return;
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = view;
    if (view) addSubview(view);
    if (loaded_) geometryChanged();
}

// --- Cells ---

void TableView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
    reusePool_.registerFactory(reuseIdentifier, std::move(factory));
}

TableViewCellPtr TableView::dequeueReusableCell(const std::string& reuseIdentifier) {
    return reusePool_.dequeue(reuseIdentifier);
}

TableViewCellPtr TableView::dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& indexPath) {
    auto cell = reusePool_.dequeue(reuseIdentifier);
    // Falls back to a plain cell, where the overload without an index path passes the null on.
    if (!cell) {
        errors_.push_back("unable to dequeue a cell with identifier " + reuseIdentifier +
                          " - a class must be registered for it");
        cell = TableViewCell::create(TableViewCellStyle::Default, reuseIdentifier);
    }
    // Gives the cell its row's size before the data source fills it in. rowRect does not check its
    // index path, so a row outside the loaded data is skipped.
    if (geometry_.contains(indexPath)) cell->setFrame(rowRect(indexPath));
    return cell;
}

// --- Data ---

void TableView::reloadData() {
    // The fresh data already contains the collected changes; applied later, they would be counted
    // a second time.
    pendingUpdates_.clear();
    pendingSectionUpdates_.clear();
    dropShownViews();
    loadData();
}

void TableView::forgetData() {
    // Loading waits for the next layout or the next query that calls ensureLoaded, so several
    // setters in a row cost one load.
    dropShownViews();
    loaded_ = false;
    setNeedsLayout();
}

void TableView::dropShownViews() {
    // The map is emptied before its cells are taken down, so code run by a removal does not find
    // half of them left. The clear is needed because a moved-from map may still hold something.
    auto cells = std::move(cells_);
    cells_.clear();
    for (auto& [indexPath, cell] : cells) recycle(cell);
    auto sectionViews = std::move(sectionViews_);
    sectionViews_.clear();
    for (auto& [section, views] : sectionViews) {
        if (views.header) views.header->removeFromSuperview();
        if (views.footer) views.footer->removeFromSuperview();
    }
    // After the next load the same numbers may stand for other rows.
    selected_.reset();
    touchedRow_.reset();
}

void TableView::ensureLoaded() {
    if (!loaded_) loadData();
}

void TableView::loadData() {
    auto source = dataSource();
    auto delegate = this->delegate();
    // Without a data source there are 0 sections and the loop does not run, which is why source is
    // used unchecked inside it.
    int sections = source ? table_view_cpp::count(source->numberOfSectionsInTableView(*this)) : 0;
    geometry_.sections.assign(std::size_t(sections), {});
    for (int s = 0; s < sections; ++s) {
        auto& section = geometry_.sections[std::size_t(s)];
        // No delegate, or no answer from it, leaves the table-wide height in force.
        auto header = delegate ? delegate->heightForHeaderInSection(*this, s) : std::nullopt;
        auto footer = delegate ? delegate->heightForFooterInSection(*this, s) : std::nullopt;
        section.headerHeight = table_view_cpp::height(header, sectionHeaderHeight_);
        section.footerHeight = table_view_cpp::height(footer, sectionFooterHeight_);
        int rows = table_view_cpp::count(source->numberOfRowsInSection(*this, s));
        section.rowHeights.resize(std::size_t(rows));
        for (int row = 0; row < rows; ++row) section.rowHeights[std::size_t(row)] = heightOfRow(delegate.get(), {s, row});
        // Needs all the row heights of the section, and has to come before geometryChanged, which
        // adds up section heights from the offsets.
        section.placeRows();
    }
    // Set before geometryChanged, so that a query made during it finds the data loaded and does
    // not start another load.
    loaded_ = true;
    geometryChanged();
}

double TableView::heightOfRow(TableViewDelegate* delegate, const IndexPath& indexPath) {
    auto answer = delegate ? delegate->heightForRowAtIndexPath(*this, indexPath) : std::nullopt;
    return table_view_cpp::height(answer, rowHeight_);
}

int TableView::numberOfSections() {
    ensureLoaded();
    return int(geometry_.sections.size());
}

int TableView::numberOfRowsInSection(int section) {
    ensureLoaded();
    return section >= 0 && section < int(geometry_.sections.size()) ? geometry_.sections[std::size_t(section)].rowCount()
                                                                     : 0;
}

void TableView::insertRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    addUpdates(indexPaths, TableViewRowUpdate::Action::Insert, animation);
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    addUpdates(indexPaths, TableViewRowUpdate::Action::Delete, animation);
}

void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    addUpdates(indexPaths, TableViewRowUpdate::Action::Reload, animation);
}

void TableView::addUpdates(const std::vector<IndexPath>& indexPaths, TableViewRowUpdate::Action action,
                           TableViewRowAnimation animation) {
    for (const auto& indexPath : indexPaths) pendingUpdates_.push_back({action, indexPath, animation});
    // The exchange empties the list first, so changes made from callbacks while this batch is
    // applied are not mixed into it.
    if (updateDepth_ == 0) applyUpdates(std::exchange(pendingUpdates_, {}));
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    addSectionUpdates(sections, TableViewRowUpdate::Action::Insert, animation);
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    addSectionUpdates(sections, TableViewRowUpdate::Action::Delete, animation);
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    addSectionUpdates(sections, TableViewRowUpdate::Action::Reload, animation);
}

void TableView::addSectionUpdates(const std::vector<int>& sections, TableViewRowUpdate::Action action,
                                  TableViewRowAnimation animation) {
    for (int section : sections) pendingSectionUpdates_.push_back({action, section, animation});
    // Only the row changes are passed on; applyUpdates takes the section changes from
    // pendingSectionUpdates_ itself.
    if (updateDepth_ == 0) applyUpdates(std::exchange(pendingUpdates_, {}));
}

void TableView::beginUpdates() {
    ++updateDepth_;
}

void TableView::endUpdates() {
    // Begin, begin, end, end takes the depth through 1, 2, 1, 0, and only the last step applies
    // the batch. An end without a begin does nothing.
    if (updateDepth_ == 0 || --updateDepth_ > 0) return;
    applyUpdates(std::exchange(pendingUpdates_, {}));
}

void TableView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    beginUpdates();
    if (updates) updates();
    endUpdates();
    // The completion is handed to the main run loop with a delay, and gets true even when the
    // batch did not fit.
    if (completion)
        core::RunLoop::main().after(kUpdateAnimationDuration, [completion = std::move(completion)] { completion(true); });
}

void TableView::applyUpdates(std::vector<TableViewRowUpdate> updates) {
    // The data source and delegate are called below and may let go of the table; this keeps it
    // alive until the method returns.
    auto keep = self<TableView>();
    lastUpdates_ = std::move(updates);
    lastSectionUpdates_ = std::exchange(pendingSectionUpdates_, {});
    if (!loaded_) {  // nothing shown yet to update: the data as it is now
        loadData();
        return;
    }
    // A single section change sends the whole batch this way, its row changes included.
    if (!lastSectionUpdates_.empty()) return applySectionUpdates(int(geometry_.sections.size()));
    auto source = dataSource();
    std::vector<int> oldCounts, newCounts;
    // geometry_ still describes the rows before the batch, while the data source must already give
    // the counts after it.
    for (const auto& section : geometry_.sections) oldCounts.push_back(section.rowCount());
    int sections = source ? table_view_cpp::count(source->numberOfSectionsInTableView(*this)) : 0;
    for (int s = 0; s < sections; ++s) newCounts.push_back(table_view_cpp::count(source->numberOfRowsInSection(*this, s)));

    auto plan = planTableUpdate(oldCounts, lastUpdates_, newCounts);
    // Once the batch is known not to fit, cells and selection cannot be carried over, so
    // everything is loaded again.
    if (!plan.error.empty()) {
        errors_.push_back(plan.error);
        reloadData();
        return;
    }

    std::map<IndexPath, TableViewCellPtr> moved;
    for (auto& [indexPath, cell] : cells_) {
        // A negative row was deleted or reloaded and gives its cell back to the pool; other cells
        // move to their new index path without being asked for again. With row 0 of 3 deleted, the
        // cell of row 2 becomes that of row 1.
        int row = plan.newRow[std::size_t(indexPath.section)][std::size_t(indexPath.row)];
        if (row < 0)
            recycle(cell);
        else
            moved.emplace(IndexPath{indexPath.section, row}, cell);
    }
    cells_ = std::move(moved);
    // The selection follows its row to the new place and is lost when the row was deleted or
    // reloaded.
    if (selected_) {
        int row = plan.newRow[std::size_t(selected_->section)][std::size_t(selected_->row)];
        selected_ = row < 0 ? std::nullopt : std::optional<IndexPath>({selected_->section, row});
    }
    touchedRow_.reset();

    auto delegate = this->delegate();
    for (int s = 0; s < sections; ++s) {
        // Row offsets are relative to the section, so an untouched section keeps them;
        // geometryChanged moves its top if needed.
        if (!plan.changed[std::size_t(s)]) continue;
        auto& section = geometry_.sections[std::size_t(s)];
        const auto& oldRow = plan.oldRow[std::size_t(s)];
        // Built apart from section.rowHeights, which is still read by old row number meanwhile.
        // Rows that stay keep their height, and only inserted and reloaded ones are asked about.
        std::vector<double> heights(oldRow.size());
        for (std::size_t row = 0; row < oldRow.size(); ++row)
            heights[row] = oldRow[row] >= 0 ? section.rowHeights[std::size_t(oldRow[row])]
                                            : heightOfRow(delegate.get(), {s, int(row)});
        section.rowHeights = std::move(heights);
        section.placeRows();
    }
    geometryChanged();
    // Rows that came into view get their cells now, without waiting for the layout just requested.
    updateVisibleViews();
}

// Checks a batch with section changes and, when it fits, shows the data afresh (the rows
// left alone keep nothing of their cells: sections move as a whole).
void TableView::applySectionUpdates(int oldSections) {
    auto source = dataSource();
    const int newSections = source ? table_view_cpp::count(source->numberOfSectionsInTableView(*this)) : 0;
    if (auto error = checkSectionUpdate(oldSections, lastSectionUpdates_, lastUpdates_, newSections); !error.empty())
        errors_.push_back(std::move(error));
    // Done whether or not the batch fits; a misfit is recorded in addition. The selection goes
    // too.
    dropShownViews();
    loadData();
}

// --- Layout ---

void TableView::geometryChanged() {
    // The heights of the table's own header and footer are read from their frames here;
    // layoutSubviews writes them back along with the table's width.
    geometry_.tableHeaderHeight = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    geometry_.tableFooterHeight = tableFooterView_ ? tableFooterView_->frame().height() : 0;
    // Section tops start from tableHeaderHeight and the content height is taken from the last top,
    // so the order of these steps matters.
    geometry_.placeSections();
    setContentSize({bounds().width(), geometry_.contentHeight()});
    setNeedsLayout();
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    ensureLoaded();
    // A new width changes no stored height, so the content size is updated without loading or
    // placing anything again.
    if (contentSize().width != bounds().width()) setContentSize({bounds().width(), geometry_.contentHeight()});
    if (tableHeaderView_) tableHeaderView_->setFrame({0, 0, bounds().width(), geometry_.tableHeaderHeight});
    if (tableFooterView_)
        tableFooterView_->setFrame({0, geometry_.tableFooterTop(), bounds().width(), geometry_.tableFooterHeight});
    updateVisibleViews();
}

void TableView::updateVisibleViews() {
    // The bounds move as the table scrolls, which makes them the visible span in content
    // coordinates.
    double minY = bounds().minY(), maxY = bounds().maxY();
    // showCells works on cells_ through three callbacks: one makes the cell of a row, one gives a
    // cell back to the pool, and one tells where a row lies.
    bool added = detail::showCells(
        *this, cells_, geometry_.rowsBetween(minY, maxY), [this](const IndexPath& p) { return makeCell(p); },
        [this](const TableViewCellPtr& cell) { recycle(cell); }, [this](const IndexPath& p) { return rowRect(p); });
    updateSectionViews(minY, maxY);
    // Without new cells nothing can have landed on top of a header, so the order of the subviews
    // is left alone.
    if (!added) return;
    // Headers float over the rows.
    for (auto& [section, views] : sectionViews_) {
        if (views.header) bringSubviewToFront(views.header);
        if (views.footer) bringSubviewToFront(views.footer);
    }
}

void TableView::updateSectionViews(double minY, double maxY) {
    auto delegate = this->delegate();
    // A header or footer of no height does not show, so the delegate is not asked for its view;
    // nor does one that merely touches an edge of the visible span.
    auto shows = [&](const Rect& rect) { return rect.height() > 0 && rect.minY() < maxY && rect.maxY() > minY; };
    for (int s = 0; s < int(geometry_.sections.size()); ++s) {
        Rect header = headerRect(s), footer = footerRect(s);
        bool showHeader = shows(header), showFooter = shows(footer);
        auto found = sectionViews_.find(s);
        // Passes over sections out of view before operator[] below would add an entry for them.
        if (!showHeader && !showFooter && found == sectionViews_.end()) continue;
        auto& views = sectionViews_[s];
        // asked is kept apart from view because the delegate may answer null. It is asked once
        // when the header or footer comes into view, whatever the answer, and again only after
        // that one has left.
        auto place = [&](ViewPtr& view, bool& asked, bool show, const Rect& rect, bool isHeader) {
            if (!show) {
                if (view) view->removeFromSuperview();
                view.reset();
                asked = false;
                return;
            }
            if (!asked) {
                asked = true;
                view = !delegate ? nullptr
                       : isHeader ? delegate->viewForHeaderInSection(*this, s)
                                  : delegate->viewForFooterInSection(*this, s);
                if (view) addSubview(view);
            }
            if (view) view->setFrame(rect);
        };
        place(views.header, views.headerAsked, showHeader, header, true);
        place(views.footer, views.footerAsked, showFooter, footer, false);
        // views refers into the map, so nothing may use it after this erase.
        if (!views.headerAsked && !views.footerAsked) sectionViews_.erase(s);
    }
}

TableViewCellPtr TableView::makeCell(const IndexPath& indexPath) {
    auto source = dataSource();
    auto cell = source ? source->cellForRowAtIndexPath(*this, indexPath) : nullptr;
    // An empty cell takes the place of the absent one, so the row still has something to show.
    if (!cell) {
        errors_.push_back("cellForRowAtIndexPath gave no cell for " + toString(indexPath));
        cell = TableViewCell::create();
    }
    // The row may have been selected while out of view, or scrolled away since, so its new cell
    // has to be given the state.
    if (selected_ == indexPath) cell->setSelected(true);
    return cell;
}

void TableView::recycle(const TableViewCellPtr& cell) {
    cell->removeFromSuperview();
    // Cleared before the cell is pooled, or the next row to receive it would appear highlighted or
    // selected.
    if (cell->isHighlighted()) cell->setHighlighted(false);
    if (cell->isSelected()) cell->setSelected(false);
    reusePool_.enqueue(cell);
}

TableViewCellPtr TableView::shownCell(const IndexPath& indexPath) const {
    auto found = cells_.find(indexPath);
    return found == cells_.end() ? nullptr : found->second;
}

Rect TableView::rowRect(const IndexPath& indexPath) const {
    return {0, geometry_.rowTop(indexPath), bounds().width(), geometry_.rowHeight(indexPath)};
}

// A plain table's header stays at the top of the visible area until its rows have passed.
Rect TableView::headerRect(int section) const {
    const auto& s = geometry_.sections[std::size_t(section)];
    double y = s.top;
    // With a top of 100 and 300 of rows, the header sits at 250 when the visible area starts
    // there, and stays at 400 once that start has passed 400, its lower edge meeting the end of
    // the rows. std::clamp needs its limits in order, which holds because heights are not
    // negative.
    if (style_ == TableViewStyle::Plain)
        y = std::clamp(contentOffset().y + contentInset().top, s.top, s.top + s.rowsHeight());
    return {0, y, bounds().width(), s.headerHeight};
}

Rect TableView::footerRect(int section) const {
    const auto& s = geometry_.sections[std::size_t(section)];
    return {0, s.footerTop(), bounds().width(), s.footerHeight};
}

// --- Rows on screen ---

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
    ensureLoaded();
    return geometry_.contains(indexPath) ? rowRect(indexPath) : Rect{};
}

Rect TableView::rectForHeaderInSection(int section) {
    ensureLoaded();
    if (section < 0 || section >= int(geometry_.sections.size())) return {};
    const auto& s = geometry_.sections[std::size_t(section)];
    // This is where the header rests in the content, not the floating place headerRect gives in a
    // plain table.
    return {0, s.top, bounds().width(), s.headerHeight};
}

Rect TableView::rectForFooterInSection(int section) {
    ensureLoaded();
    if (section < 0 || section >= int(geometry_.sections.size())) return {};
    return footerRect(section);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureLoaded();
    // Rows span the full width, so the horizontal position is not looked at.
    return geometry_.rowAt(point.y);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    // Cells are compared by identity, so one already given back to the pool has no index path.
    for (const auto& [indexPath, shown] : cells_)
        if (shown.get() == &cell) return indexPath;
    return std::nullopt;
}

TableViewCellPtr TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
    // Finishes pending layout first, so that cells_ matches the data and the visible area. A row
    // out of view then gives null.
    layoutIfNeeded();
    return shownCell(indexPath);
}

std::vector<TableViewCellPtr> TableView::visibleCells() {
    layoutIfNeeded();
    std::vector<TableViewCellPtr> cells;
    // The map is sorted by index path, so the cells come in row order.
    for (const auto& [indexPath, cell] : cells_) cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    std::vector<IndexPath> rows;
    for (const auto& [indexPath, cell] : cells_) rows.push_back(indexPath);
    return rows;
}

ViewPtr TableView::headerViewForSection(int section) {
    layoutIfNeeded();
    auto found = sectionViews_.find(section);
    // Null for a section out of view as well as for one whose header the delegate gave no view.
    return found == sectionViews_.end() ? nullptr : found->second.header;
}

ViewPtr TableView::footerViewForSection(int section) {
    layoutIfNeeded();
    auto found = sectionViews_.find(section);
    return found == sectionViews_.end() ? nullptr : found->second.footer;
}

void TableView::scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    ensureLoaded();
    if (!geometry_.contains(indexPath)) {
        errors_.push_back("attempt to scroll to invalid index path " + toString(indexPath));
        return;
    }
    Rect row = rowRect(indexPath);
    // None means Nearest here, whereas selectRow does not scroll at all when given None.
    auto alignment = position == TableViewScrollPosition::Top      ? Alignment::Start
                     : position == TableViewScrollPosition::Middle ? Alignment::Center
                     : position == TableViewScrollPosition::Bottom ? Alignment::End
                                                                   : Alignment::Nearest;
    double y = offsetShowing(Axis::Vertical, row.minY(), row.maxY(), alignment);
    if (y != contentOffset().y) setContentOffset({contentOffset().x, y}, animated);
}

// --- Selection ---

void TableView::selectRow(std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position) {
    if (!indexPath) {
        if (selected_) deselectRow(*selected_, animated);
        return;
    }
    ensureLoaded();
    // An unknown row leaves the current selection as it is.
    if (!geometry_.contains(*indexPath)) return;
    if (selected_ && *selected_ != *indexPath) deselectRow(*selected_, animated);
    // Recorded even when the row has no cell at the moment; makeCell selects the cell once the row
    // comes into view.
    selected_ = indexPath;
    if (auto cell = shownCell(*indexPath)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    if (selected_ != indexPath) return;
    selected_.reset();
    if (auto cell = shownCell(indexPath)) cell->setSelected(false, animated);
}

void TableView::selectAsUser(const IndexPath& indexPath) {
    // The delegate may let go of the table during its callback.
    auto keep = self<TableView>();
    // Selected before the delegate is told, so it finds the new selection in place. selectRow
    // itself tells the delegate nothing, which keeps selections made by code apart from taps.
    selectRow(indexPath, false, TableViewScrollPosition::None);
    if (auto delegate = this->delegate()) delegate->didSelectRowAtIndexPath(*this, indexPath);
}

std::optional<IndexPath> TableView::rowOfTouch(const Touch& touch) const {
    auto cell = detail::touchedCell<TableViewCell>(*this, touch);
    return cell ? indexPathForCell(*cell) : std::nullopt;
}

void TableView::touchesBegan(const Touch& touch) {
    // Clears what an earlier touch left highlighted, even when selection is now off.
    endTouch();
    if (!allowsSelection_) return;
    touchedRow_ = rowOfTouch(touch);
    if (!touchedRow_) return;
    if (auto cell = shownCell(*touchedRow_)) cell->setHighlighted(true);
}

void TableView::touchesMoved(const Touch& touch) {
    // Leaving the row gives up the tap for good: only touchesBegan sets touchedRow_, so moving
    // back does not bring it back.
    if (touchedRow_ && !rowRect(*touchedRow_).contains(touch.locationIn(*this))) endTouch();
}

void TableView::touchesEnded(const Touch&) {
    // Copied because endTouch clears touchedRow_. The touch is over before the selection starts,
    // so the delegate may change the rows freely.
    auto row = touchedRow_;
    endTouch();
    if (row) selectAsUser(*row);
}

void TableView::touchesCancelled(const Touch&) {
    endTouch();
}

void TableView::endTouch() {
    if (!touchedRow_) return;
    // The row may have scrolled out of view and have no cell; recycle has then already removed the
    // highlight.
    if (auto cell = shownCell(*touchedRow_)) cell->setHighlighted(false);
    touchedRow_.reset();
}

}  // namespace vyx::ui
