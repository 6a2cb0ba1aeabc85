/*
 * Fills one table from a single query and keeps its rows, pull-down spinner and placeholder in
 * step. Each load takes a number from newestLoad_ and its reply hands that number back; a reply
 * that is turned down changes nothing. An accepted list goes into focusContents_, which the row
 * count, the cells and a row tap then read by index. The placeholder is created along with the
 * table, so the code goes through focusListTable() before it touches emptyDataSet_.
 */
#include "home/tabs/HomePage_FocusVC.h"

#include "foundation/base/ListPlaceholder.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/Refresh.h"
#include "home/cells/FocusTableCell.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/Registry.h"
#include "platform/ui/LayoutConstraint.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePage_FocusVC)

namespace home_page_focus_vc_cpp {
constexpr double kRowHeight = 80;
}  // namespace home_page_focus_vc_cpp

const std::shared_ptr<ui::TableView>& HomePage_FocusVC::focusListTable() {
    if (focusListTable_) return focusListTable_;
    // Sized by its constraints once in the view; making it must not load the view.
    focusListTable_ = ui::TableView::create({}, ui::TableViewStyle::Plain);
    focusListTable_->setRowHeight(home_page_focus_vc_cpp::kRowHeight);
    focusListTable_->setEstimatedRowHeight(0);
    focusListTable_->setEstimatedSectionHeaderHeight(0);
    focusListTable_->setEstimatedSectionFooterHeight(0);
    focusListTable_->setSectionFooterHeight(0);
    focusListTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    focusListTable_->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    focusListTable_->setContentInset({0, 0, ListPlaceholder::bottomInset(), 0});
    focusListTable_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    focusListTable_->setShowsVerticalScrollIndicator(false);
    focusListTable_->setShowsHorizontalScrollIndicator(false);
    // Weak, because this controller owns the table: a strong link back would keep both alive for
    // good.
    focusListTable_->setDataSource(weakSelf<HomePage_FocusVC>());
    focusListTable_->setDelegate(weakSelf<HomePage_FocusVC>());
    emptyDataSet_ = kits::EmptyDataSetView::install(focusListTable_);
    emptyDataSet_->setSource(weakSelf<HomePage_FocusVC>());
    emptyDataSet_->setDelegate(weakSelf<HomePage_FocusVC>());
    return focusListTable_;
}

void HomePage_FocusVC::initializeUserSource() {
    // The number is taken before asking, so a reply that comes during the call still finds its
    // load started.
    const unsigned load = newestLoad_.start();
    queryFollowed([weak = weakSelf<HomePage_FocusVC>(), load](FocusAnchorList anchors) {
        auto self = weak.lock();
        // Leaves before the spinner is stopped: a stale reply must not end the spinner of the pull
        // that replaced its load.
        if (!self || !self->newestLoad_.finish(load)) return;
        const auto& table = self->focusListTable();
        Refresh::stopDown_pullRefresh(*table);
        self->focusContents_ = std::move(anchors);
        // Needs the new list in place; the placeholder is judged afterwards, against the reloaded
        // rows.
        table->reloadData();
        self->emptyDataSet_->reloadEmptyDataSet();
    });
}

// An override must still pass the list on to reply; otherwise the load never finishes and a pull's
// spinner is not stopped.
void HomePage_FocusVC::queryFollowed(std::function<void(FocusAnchorList anchors)> reply) {
    HomePage_FocusModel::queryUserFocusAnchorComplate(std::move(reply));
}

void HomePage_FocusVC::initializeUserInterface() {
    const auto& table = focusListTable();
    view()->addSubview(table);
    ui::LayoutConstraint::pinEdges(table, view());
    Refresh::addObjectDown_pullRefresh(table, [weak = weakSelf<HomePage_FocusVC>()] {
        if (auto self = weak.lock()) self->initializeUserSource();
    });
    emptyDataSet_->reloadEmptyDataSet();
}

int HomePage_FocusVC::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(focusContents_.size()); }

ui::TableViewCellPtr HomePage_FocusVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<FocusTableCell>(&tableView);
    // A row past the end gives an unfilled cell rather than a read beyond the vector: with 3
    // entries, rows 0 to 2 are filled.
    if (indexPath.row < static_cast<int>(focusContents_.size())) cell->parseEntity(focusContents_[indexPath.row]);
    return cell;
}

void HomePage_FocusVC::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Done before the range check, so the highlight clears even when no room is opened.
    tableView.deselectRow(indexPath, true);
    if (indexPath.row >= static_cast<int>(focusContents_.size())) return;
    JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(focusContents_[indexPath.row]->userid,
                                                                           self<ui::ViewController>());
}

ui::ImagePtr HomePage_FocusVC::imageForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::image(); }

std::optional<ui::AttributedString> HomePage_FocusVC::titleForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::title("你关注的主播都没有开播");
}

double HomePage_FocusVC::verticalOffsetForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::verticalOffset(0); }

void HomePage_FocusVC::emptyDataSetDidTapView(ui::ScrollView&, ui::View&) { initializeUserSource(); }

}  // namespace vyx
