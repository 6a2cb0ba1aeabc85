/*
 * Loads one user's ranking in a single request and shows it in a table with a placeholder for the
 * empty case. The user id has to be set before the load runs, because setting it later sends
 * nothing until the next pull-down. The load and the interface both reach the table through
 * fansRankTable(), so whichever comes first makes it. An accepted reply replaces rankContents_ as
 * a whole, and the row count, the cells and the taps read from there.
 */
#include "home/FansRankListVC.h"

#include "foundation/base/ListPlaceholder.h"
#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Refresh.h"
#include "home/rank/RankListTable.h"
#include "home/rank/RankTableCell.h"
#include "platform/core/Registry.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

VYX_REGISTER_CLASS(FansRankListVC)

namespace fans_rank_list_vc_cpp {

// The ranking asked for: the fans' contributions of all time.
constexpr const char* kFansRankType = "1";

// The constant exists for its initializer, which registers the action during static
// initialization, before any page is made by name. An argument that is not a string leaves the
// user unchanged.
const bool userIdActionRegistered = [] {
    core::Registry::shared().registerAction(
        "FansRankListVC", "setUserId", [](core::Object& object, const core::Json& userId) {
            auto* fans = dynamic_cast<FansRankListVC*>(&object);
            if (fans && userId.is_string()) fans->setUserId(userId.get<std::string>());
        });
    return true;
}();

}  // namespace fans_rank_list_vc_cpp

// The placeholder view is made together with the table, so emptyDataSet_ is null until this has
// run once.
const std::shared_ptr<ui::TableView>& FansRankListVC::fansRankTable() {
    if (fansRankTable_) return fansRankTable_;
    fansRankTable_ = RankListTable::create();
    fansRankTable_->setDataSource(weakSelf<FansRankListVC>());
    fansRankTable_->setDelegate(weakSelf<FansRankListVC>());
    emptyDataSet_ = kits::EmptyDataSetView::install(fansRankTable_);
    emptyDataSet_->setSource(weakSelf<FansRankListVC>());
    return fansRankTable_;
}

void FansRankListVC::initializeUserSource() {
    // No user, no reply: nothing would end the pull-down.
    if (userId_.empty()) return Refresh::stopDown_pullRefresh(*fansRankTable());
    // Only the newest load counts: a pull-down during the opening load replaces it.
    const unsigned load = newestLoad_.start();
    RankListModel::queryFanRankListWithType(
        fans_rank_list_vc_cpp::kFansRankType, kFansPageSize, userId_, [weak = weakSelf<FansRankListVC>(), load](auto list) {
            auto self = weak.lock();
            // A reply to a replaced load stops here, before it can end the pull-down or change
            // rows that belong to the newer one.
            if (!self || !self->newestLoad_.finish(load)) return;
            const auto& table = self->fansRankTable();
            Refresh::stopDown_pullRefresh(*table);
            // A failed query brings no list and clears the rows, so the placeholder takes the
            // place of the earlier ranking.
            self->rankContents_ = list.value_or(RankListModel::RankList{});
            table->reloadData();
            self->emptyDataSet_->reloadEmptyDataSet();
        });
}

void FansRankListVC::initializeUserInterface() {
    const auto& table = fansRankTable();
    view()->addSubview(table);
    // On a notched phone 34 points stay free below the list for the home indicator.
    ui::LayoutConstraint::pinEdges(table, view(), {0, 0, NotchedPhone::isNotchedPhone() ? 34.0 : 0.0, 0});
    Refresh::addObjectDown_pullRefresh(table, [weak = weakSelf<FansRankListVC>()] {
        if (auto self = weak.lock()) self->initializeUserSource();
    });
    emptyDataSet_->reloadEmptyDataSet();
}

void FansRankListVC::initializeNavigationBar() { setNavTitle("粉丝贡献榜"); }

int FansRankListVC::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(rankContents_.size()); }

ui::TableViewCellPtr FansRankListVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<RankTableCell>(&tableView);
    // Rows count from 0 and ranks from 1, so row 4 is numbered 5.
    cell->setRw(indexPath.row + 1);
    cell->setIsAnchor(false);
    if (indexPath.row < static_cast<int>(rankContents_.size())) cell->parseEntity(rankContents_[indexPath.row]);
    return cell;
}

void FansRankListVC::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Deselecting comes before the checks, so the row does not stay marked when no page can be
    // opened.
    tableView.deselectRow(indexPath, true);
    if (indexPath.row >= static_cast<int>(rankContents_.size())) return;
    auto& registry = core::Registry::shared();
    auto page = registry.createAs<ui::ViewController>("SeeUserVC");
    auto navigation = navigationController();
    if (!page || !navigation) return;
    registry.perform(*page, "setUId", rankContents_[indexPath.row]->userid);
    navigation->pushViewController(page, true);
}

ui::ImagePtr FansRankListVC::imageForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::image(); }

std::optional<ui::AttributedString> FansRankListVC::titleForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::title("暂无数据");
}

double FansRankListVC::verticalOffsetForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::verticalOffset(0); }

}  // namespace vyx
