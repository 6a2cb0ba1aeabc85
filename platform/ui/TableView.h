#pragma once
// A vertical list of rows in sections, fed by a data source and steered by a delegate (both
// held weakly). Only the rows inside the bounds have cells: the table asks the data source
// for a cell as a row comes into view (on the layout pass after a reload or a scroll) and
// puts cells that leave the view into the reuse queue of their identifier.
//
//   table->registerClass<ChatCell>("ChatCell");
//   table->setDataSource(chatList);
//   table->setDelegate(chatList);
//   // in the data source's cellForRowAtIndexPath:
//   auto cell = tableView.dequeueReusableCell("ChatCell", indexPath);
//
// Rows and heights. The counts and heights are asked for all at once when the table loads
// its data: on reloadData, or on the first layout pass or query after the data source or
// the delegate changed. A row's height is the delegate's heightForRowAtIndexPath, or
// rowHeight when the delegate does not answer; section headers and footers likewise
// (sectionHeaderHeight and sectionFooterHeight: 0 in the plain style, 18 in the grouped
// style, unless set). Heights are always exact: the estimated heights are only kept.
// Content, top to bottom: the table header view, then per section its header, rows and
// footer, then the table footer view; rows span the table's width. In the plain style a
// section's header view stays at the top of the visible area while its rows pass under it.
// Queries about visible rows (cellForRowAtIndexPath, visibleCells, ...) lay out first.
//
// Updates. insertRows, deleteRows and reloadRows outside beginUpdates/endUpdates (or
// performBatchUpdates) are a batch of their own. At the end of the outermost batch the
// table checks it against the data source as the platform does (TableUpdatePlan.h):
// deleted and reloaded rows name the rows before the batch, inserted ones the rows after
// it, and each section's new count must be the old one plus insertions minus deletions.
// A batch that fits moves the visible cells to their new rows, asks heights and cells only
// for inserted and reloaded rows, and lays out the visible rows at once. One that does not
// fit is recorded in errors() with the platform's message and the table reloads its data
// instead. A table that has not loaded its data yet just loads it. lastUpdates() keeps the
// last batch with each row's animation kind; nothing is animated, and performBatchUpdates'
// completion runs kUpdateAnimationDuration later, as the platform's animation would end.
//
// Selection: a tap on a row (as the user) highlights it while the finger is down and, when
// the finger lifts on the same row without the list being dragged, selects it (one row at a
// time) and tells the delegate didSelectRowAtIndexPath. selectRow and deselectRow do it
// without telling the delegate.
//
// Threading: main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ListSupport.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableGeometry.h"
#include "platform/ui/TableUpdatePlan.h"
#include "platform/ui/TableViewCell.h"

namespace vyx::ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewCellSeparatorStyle { None, SingleLine };

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView&, int section) = 0;
    virtual TableViewCellPtr cellForRowAtIndexPath(TableView&, const IndexPath& indexPath) = 0;
};

class TableViewDelegate : public virtual ScrollViewDelegate {
public:
    // Not answered (nullopt): the table's rowHeight, sectionHeaderHeight or sectionFooterHeight.
    virtual std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> heightForHeaderInSection(TableView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<double> heightForFooterInSection(TableView&, int /*section*/) { return std::nullopt; }
    // Asked when the header or footer (of a height above 0) comes into view.
    virtual ViewPtr viewForHeaderInSection(TableView&, int /*section*/) { return nullptr; }
    virtual ViewPtr viewForFooterInSection(TableView&, int /*section*/) { return nullptr; }
    virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
};

class TableView : public ScrollView {
public:
    static constexpr double kUpdateAnimationDuration = 0.3;
    using CellFactory = std::function<TableViewCellPtr(const std::string& reuseIdentifier)>;

    static std::shared_ptr<TableView> create(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    // Also the scroll view's delegate.
    std::shared_ptr<TableViewDelegate> delegate() const;
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    // --- Heights ---
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height) { estimatedRowHeight_ = height; }
    double estimatedSectionHeaderHeight() const { return estimatedSectionHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(double height) { estimatedSectionHeaderHeight_ = height; }
    double estimatedSectionFooterHeight() const { return estimatedSectionFooterHeight_; }
    void setEstimatedSectionFooterHeight(double height) { estimatedSectionFooterHeight_ = height; }

    // --- Look ---
    // Separators are kept for reading; nothing is drawn.
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style) { separatorStyle_ = style; }
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color) { separatorColor_ = color; }
    const EdgeInsets& separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& insets) { separatorInset_ = insets; }
    // Above the first section and below the last, at their own height and the table's width.
    const ViewPtr& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const ViewPtr& view);
    const ViewPtr& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const ViewPtr& view);

    // --- Cells ---
    void registerClass(const std::string& reuseIdentifier, CellFactory factory);
    // A Cell is made as Cell(TableViewCellStyle::Default, reuseIdentifier).
    template <class Cell>
    void registerClass(const std::string& reuseIdentifier) {
        registerClass(reuseIdentifier, [](const std::string& identifier) -> TableViewCellPtr {
            return std::make_shared<Cell>(TableViewCellStyle::Default, identifier);
        });
    }
    // A waiting cell of the identifier, else a new one from its factory, else nullptr.
    TableViewCellPtr dequeueReusableCell(const std::string& reuseIdentifier);
    // Always a cell, sized for the row: without a registration it records an error and
    // makes a plain one.
    TableViewCellPtr dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& indexPath);

    // --- Data and updates ---
    void reloadData();
    int numberOfSections();
    int numberOfRowsInSection(int section);
    void insertRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void reloadRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    // Whole sections, in the same batches as rows (checked by checkSectionUpdate). A batch
    // with section changes lays the table out afresh.
    void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
    const std::vector<TableViewSectionUpdate>& lastSectionUpdates() const { return lastSectionUpdates_; }
    void beginUpdates();
    void endUpdates();
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion = {});
    const std::vector<TableViewRowUpdate>& lastUpdates() const { return lastUpdates_; }
    // What the app did wrong (a batch that did not fit, a missing cell), oldest first.
    const std::vector<std::string>& errors() const { return errors_; }

    // --- Rows on screen ---
    // Content coordinates; an empty rect for a row or section the table does not have.
    Rect rectForRowAtIndexPath(const IndexPath& indexPath);
    Rect rectForHeaderInSection(int section);
    Rect rectForFooterInSection(int section);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    TableViewCellPtr cellForRowAtIndexPath(const IndexPath& indexPath);  // visible rows only
    std::vector<TableViewCellPtr> visibleCells();                         // in row order
    std::vector<IndexPath> indexPathsForVisibleRows();
    ViewPtr headerViewForSection(int section);  // visible headers only
    ViewPtr footerViewForSection(int section);
    // None scrolls only as far as needed to show the whole row. An unknown row is recorded
    // as an error and nothing moves.
    void scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // --- Selection ---
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // Nothing selects nothing; position None does not scroll.
    void selectRow(std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position);
    void deselectRow(const IndexPath& indexPath, bool animated);

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    void layoutSubviews() override;

private:
    struct SectionViews {
        ViewPtr header, footer;
        bool headerAsked = false, footerAsked = false;
    };

    void ensureLoaded();
    void loadData();
    void dropShownViews();
    void forgetData();
    void addUpdates(const std::vector<IndexPath>& indexPaths, TableViewRowUpdate::Action action,
                    TableViewRowAnimation animation);
    void addSectionUpdates(const std::vector<int>& sections, TableViewRowUpdate::Action action,
                           TableViewRowAnimation animation);
    void applyUpdates(std::vector<TableViewRowUpdate> updates);
    void applySectionUpdates(int oldSections);
    double heightOfRow(TableViewDelegate* delegate, const IndexPath& indexPath);
    void geometryChanged();
    void updateVisibleViews();
    void updateSectionViews(double minY, double maxY);
    TableViewCellPtr makeCell(const IndexPath& indexPath);
    void recycle(const TableViewCellPtr& cell);
    TableViewCellPtr shownCell(const IndexPath& indexPath) const;
    Rect rowRect(const IndexPath& indexPath) const;
    Rect headerRect(int section) const;
    Rect footerRect(int section) const;
    std::optional<IndexPath> rowOfTouch(const Touch& touch) const;
    void endTouch();
    void selectAsUser(const IndexPath& indexPath);

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    double rowHeight_ = 44;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    double estimatedRowHeight_ = 0;
    double estimatedSectionHeaderHeight_ = 0;
    double estimatedSectionFooterHeight_ = 0;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    ViewPtr tableHeaderView_;
    ViewPtr tableFooterView_;
    bool allowsSelection_ = true;

    detail::ReusePool<TableViewCell> reusePool_;
    TableGeometry geometry_;
    bool loaded_ = false;
    std::map<IndexPath, TableViewCellPtr> cells_;
    std::map<int, SectionViews> sectionViews_;
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> touchedRow_;
    int updateDepth_ = 0;
    std::vector<TableViewRowUpdate> pendingUpdates_;
    std::vector<TableViewRowUpdate> lastUpdates_;
    std::vector<TableViewSectionUpdate> pendingSectionUpdates_;
    std::vector<TableViewSectionUpdate> lastSectionUpdates_;
    std::vector<std::string> errors_;
};

}  // namespace vyx::ui
