/*
 * Loads one ranking and spreads it over a podium in the table's header and the numbered rows below
 * it. setIsLookAnchor picks the service and type and starts a load through initializeUserSource;
 * queryRankList sends it, and showRanking puts the newest reply on screen. The table, switcher bar
 * and header are made on first use, so a load can run before the screen's view exists.
 */
#include "home/RankListVC.h"

#include <typeinfo>

#include "foundation/base/NotchedPhone.h"
#include "home/rank/RankListTable.h"
#include "home/rank/RankTableCell.h"
#include "platform/core/Registry.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(RankListVC)

namespace rank_list_vc_cpp {

// Rows start after the podium's three places.
constexpr int kPodiumPlaces = 3;

// The constant exists to run the registration during static initialization. The action checks both
// the object's class and the argument's type, so a JSON string such as "0" changes nothing.
const bool lookAnchorActionRegistered = [] {
    core::Registry::shared().registerAction(
        "RankListVC", "setIsLookAnchor", [](core::Object& object, const core::Json& isLookAnchor) {
            auto* ranking = dynamic_cast<RankListVC*>(&object);
            if (ranking && isLookAnchor.is_boolean()) ranking->setIsLookAnchor(isLookAnchor.get<bool>());
        });
    return true;
}();

double bottomInset() { return NotchedPhone::isNotchedPhone() ? 34 : 0; }

}  // namespace rank_list_vc_cpp

// Service and type are set before the load, which returns early if either is empty. The type
// depends on the service: the day list is "2" for anchors but "1" for spenders.
void RankListVC::setIsLookAnchor(bool isLookAnchor) {
    isLookAnchor_ = isLookAnchor;
    // A std::string, not a literal, keeps GCC 12 from a false -Wrestrict in Release.
    rankTimeType_ = std::string(isLookAnchor ? "2" : "1");
    rankRequestURL_ = isLookAnchor ? kAnchorRankService : kSpenderRankService;
    tableHeaderView()->changeViewBackgroundWithTag(isLookAnchor ? kRankRedTheme : kRankBlueTheme);
    initializeUserSource();
}

const std::shared_ptr<ui::TableView>& RankListVC::rankListTable() {
    if (rankListTable_) return rankListTable_;
    rankListTable_ = RankListTable::create();
    rankListTable_->setBounces(false);
    rankListTable_->setTableHeaderView(tableHeaderView());
    rankListTable_->setDataSource(weakSelf<RankListVC>());
    rankListTable_->setDelegate(weakSelf<RankListVC>());
    return rankListTable_;
}

// The ranking chosen by now is handed over once, at creation, so setIsLookAnchor has to come
// before the first call.
const std::shared_ptr<RankScreenView>& RankListVC::screenView() {
    if (screenView_) return screenView_;
    const double height = isAllRank() ? (NotchedPhone::isNotchedPhone() ? 132 : 108)
                                      : (NotchedPhone::isNotchedPhone() ? 88 : 64);
    screenView_ = RankScreenView::create({0, 0, ui::Screen::mainScreen().bounds().size.width, height},
                                         weakSelf<RankListVC>(), isLookAnchor_, isAllRank());
    return screenView_;
}

const std::shared_ptr<RankTableHeaderView>& RankListVC::tableHeaderView() {
    if (!tableHeaderView_) tableHeaderView_ = RankTableHeaderView::create();
    return tableHeaderView_;
}

void RankListVC::initializeUserSource() {
    if (rankTimeType_.empty() || rankRequestURL_.empty()) return;
    tableHeaderView()->setView()->setHidden(true);
    tableHeaderView_->autoResetRankAnimation();
    // This call also creates the table if need be, which is why showRanking can use rankListTable_
    // directly.
    rankListTable()->setContentOffset({0, 0}, true);
    const unsigned load = newestLoad_.start();
    queryRankList([weak = weakSelf<RankListVC>(), load](auto list) {
        auto self = weak.lock();
        if (!self || !self->newestLoad_.finish(load)) return;
        // A failed load is shown as an empty ranking, so the previous entries don't stay under the
        // new choice.
        self->showRanking(list.value_or(RankListModel::RankList{}));
    });
}

void RankListVC::queryRankList(RankListModel::Complate complate) {
    RankListModel::queryRankListWithRankURL(rankRequestURL_, rankTimeType_, kRankPageSize, std::move(complate));
}

// The block captures list by reference and so relies on being run before the call returns. Inside
// it the podium reads the list before it is moved into rankContent_, and the table reloads last
// because its rows are read from there.
void RankListVC::showRanking(RankListModel::RankList list) {
    tableHeaderView_->autoStartRankAnimationWithComplate([&] {
        tableHeaderView_->setIsAnchor(isLookAnchor_);
        tableHeaderView_->setRankContent(list);
        tableHeaderView_->setView()->setHidden(false);
        rankContent_ = std::move(list);
        rankListTable_->reloadData();
    });
}

void RankListVC::initializeUserInterface() {
    const auto& table = rankListTable();
    view()->addSubview(table);
    // The all-rankings list reaches the bottom and lets its last row scroll clear of it.
    const double inset = rank_list_vc_cpp::bottomInset();
    if (isAllRank()) {
        table->setContentInset({0, 0, inset, 0});
        ui::LayoutConstraint::pinEdges(table, view());
    } else {
        ui::LayoutConstraint::pinEdges(table, view(), {0, 0, inset, 0});
    }
    // Added after the table so that the bar lies on top of it.
    view()->addSubview(screenView());
}

void RankListVC::initializeNavigationBar() {
    if (auto navigation = navigationController()) navigation->setDelegate(weakSelf<RankListVC>());
}

void RankListVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, animated);
        navigation->setDelegate(weakSelf<RankListVC>());
    }
}

void RankListVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void RankListVC::willShowViewController(ui::NavigationController& navigationController,
                                        const ui::ViewControllerPtr& viewController, bool animated) {
    // Compares exact classes: with an ALLRankVC as delegate, a plain RankListVC coming up counts
    // as another screen and gets the bar, as does a null controller.
    const bool ownClass = viewController && typeid(*viewController) == typeid(*this);
    navigationController.setNavigationBarHidden(ownClass, animated);
}

void RankListVC::goBack() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

int RankListVC::numberOfRowsInSection(ui::TableView&, int) {
    const int entries = static_cast<int>(rankContent_.size());
    return entries > rank_list_vc_cpp::kPodiumPlaces ? entries - rank_list_vc_cpp::kPodiumPlaces : 0;
}

ui::TableViewCellPtr RankListVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<RankTableCell>(&tableView);
    // Row 0 is entry 3 and carries the number 4; a list of 30 therefore gives 27 rows.
    const int entry = indexPath.row + rank_list_vc_cpp::kPodiumPlaces;
    cell->rankNoLabel()->setText(std::to_string(entry + 1));
    cell->setIsAnchor(isLookAnchor_);
    if (entry < static_cast<int>(rankContent_.size())) cell->parseEntity(rankContent_[entry]);
    return cell;
}

void RankListVC::scrollViewWillEndDragging(ui::ScrollView& list, ui::Point, ui::Point& targetContentOffset) {
    // Passes on where the list will come to rest, not where the finger let go.
    screenView()->tableView(list, targetContentOffset);
}

}  // namespace vyx
