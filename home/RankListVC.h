#pragma once
// The ranking screen: one site ranking, chosen before it shows: the anchors by popularity
// or the spenders by contribution, each the day list. The first three entries stand on the
// podium at the top of the list, the rest follow as rows numbered from 4, and the switcher
// bar floats over the podium with the back button. The all-rankings screen (ALLRankVC)
// is this screen with kinds and periods to choose from.
//
// Made by class name too: the live room opens it without including the home screens.
// core::Registry knows "RankListVC" and its action "setIsLookAnchor" (argument: a JSON
// boolean; anything else is ignored).
//
//   auto ranking = core::Registry::shared().createAs<ui::ViewController>("RankListVC");
//   core::Registry::shared().perform(*ranking, "setIsLookAnchor", true);   // loads at once
//   navigation->pushViewController(ranking, true);
//
// Every load asks for the first 30 entries; only the reply to the newest load is shown, so
// a slow earlier list never lands under a later choice. A screen never set up never loads.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "home/rank/RankListModel.h"
#include "home/rank/RankScreenView.h"
#include "home/rank/RankTableHeaderView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace vyx {

class RankListVC : public BasisVC,
                   public RankScreenViewDelegate,
                   public ui::TableViewDataSource,
                   public ui::TableViewDelegate,
                   public ui::NavigationControllerDelegate {
public:
    static constexpr int kRankPageSize = 30;

    static std::shared_ptr<RankListVC> create() { return std::make_shared<RankListVC>(); }

    bool isLookAnchor() const { return isLookAnchor_; }
    // The only set-up: true the anchors' popularity (red podium), false the spenders (blue);
    // the day list of that ranking loads at once, without loading the screen's view.
    void setIsLookAnchor(bool isLookAnchor);
    const std::string& rankRequestURL() const { return rankRequestURL_; }
    const std::string& rankTimeType() const { return rankTimeType_; }
    const RankListModel::RankList& rankContent() const { return rankContent_; }

    const std::shared_ptr<ui::TableView>& rankListTable();
    const std::shared_ptr<RankScreenView>& screenView();
    const std::shared_ptr<RankTableHeaderView>& tableHeaderView();

    // The load.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    void goBack() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void scrollViewWillEndDragging(ui::ScrollView& list, ui::Point velocity, ui::Point& targetContentOffset) override;

    void willShowViewController(ui::NavigationController& navigationController, const ui::ViewControllerPtr& viewController,
                                bool animated) override;

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The switcher's form: kinds and periods, or the single tab.
    virtual bool isAllRank() const { return false; }
    void setRankRequestURL(std::string service) { rankRequestURL_ = std::move(service); }
    void setRankTimeType(std::string type) { rankTimeType_ = std::move(type); }
    // The ranking query of a load.
    virtual void queryRankList(RankListModel::Complate complate);

private:
    void showRanking(RankListModel::RankList list);

    bool isLookAnchor_ = false;
    std::string rankRequestURL_;
    std::string rankTimeType_;
    RankListModel::RankList rankContent_;
    std::shared_ptr<ui::TableView> rankListTable_;
    std::shared_ptr<RankScreenView> screenView_;
    std::shared_ptr<RankTableHeaderView> tableHeaderView_;
    NewestLoad newestLoad_;
};

}  // namespace vyx
