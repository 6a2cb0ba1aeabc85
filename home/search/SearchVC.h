#pragma once
// The search page: finds users by number or nickname, narrowed by sex, by when they were
// last live and, for nobles only, by constellation and age. The filter panel shows first;
// only the search button searches, and its results replace the panel as user rows whose
// tap opens that user's page. The bar's cancel goes back from the results to the filters
// (choices kept) and from the filters off the page; the back swipe is off.
//
// Each search replaces the list with its own reply; a reply to a search that a newer one
// replaced is dropped.
//
// Threading: main thread only; replies arrive on the main queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "home/search/SearchFilterButtons.h"
#include "home/search/SearchModel.h"
#include "home/search/SearchMoreXZVC.h"
#include "home/search/SearchNavigationView.h"
#include "platform/kits/EmptyDataSet.h"
#include "platform/kits/RangeSlider.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace vyx {

class SearchVC : public BasisVC,
                 public SearchNavigationViewDelegate,
                 public SearchMoreXZVCDelegate,
                 public ui::TableViewDataSource,
                 public ui::TableViewDelegate,
                 public kits::EmptyDataSetSource {
public:
    static std::shared_ptr<SearchVC> create() { return std::make_shared<SearchVC>(); }

    // Sex tags 101 (any: "2"), 102 ("0"), 103 ("1").
    const SearchFilterButtons::Group& sexBtns() const { return sexBtns_; }
    // Time tags 10001 (any: 0), 10002 (900 s), 10003 (3600 s), 10004 (86400 s).
    const SearchFilterButtons::Group& playerTimeBtns() const { return playerTimeBtns_; }
    // The first constellations, tagged 100001 + index; the first also shows a constellation
    // chosen on the constellation page.
    const SearchFilterButtons::Group& xzBtns() const { return xzBtns_; }
    const std::shared_ptr<ui::Button>& firstXZBtn() const { return xzBtns_.front(); }
    const std::shared_ptr<ui::Button>& moreXZBtn() const { return moreXZBtn_; }
    const std::shared_ptr<kits::RangeSlider>& yearSlider() const { return yearSlider_; }
    const std::shared_ptr<ui::Label>& yearIntervalLabel() const { return yearIntervalLabel_; }
    const std::shared_ptr<ui::Button>& preciseSearchBtn() const { return preciseSearchBtn_; }
    const std::shared_ptr<SearchNavigationView>& searchBar() const { return searchBar_; }
    const SearchModel& preciseSearKey() const { return *preciseSearKey_; }
    // The result list, made on first use.
    const std::shared_ptr<ui::TableView>& searchContentTable();
    const UserList& searchContents() const { return searchContents_; }
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet() const { return emptyDataSet_; }

    void initializeUserInterface() override;
    void initializeNavigationBar() override;
    bool cancelPanGestureBackAction() override { return true; }

    void goBack() override;
    void searchNavigationView(SearchNavigationView& bar, const std::string& text) override;
    void userSelectXZTitle(const std::string& title, int index) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    double verticalOffsetForEmptyDataSet(ui::ScrollView& list) override;

protected:
    void viewWillAppear(bool animated) override;
    // The search request.
    virtual void querySearch(const SearchModel& filters, std::function<void(std::optional<UserList> users)> reply);

private:
    void buildFilterPanel();
    // A titled row of choice buttons at `y`, each running `chosen` with itself.
    SearchFilterButtons::Group addGroup(const std::string& title, double y,
                                        const std::vector<std::pair<std::string, int>>& buttons,
                                        void (SearchVC::*chosen)(ui::Button&));
    void sexClicked(ui::Button& button);
    void timeClicked(ui::Button& button);
    void xzClicked(ui::Button& button);
    void moreXZClicked(ui::Button& button);
    void yearChanged();
    void preciseSearchClicked();
    // Nobles only: a user whose guizhu is "0" gets the tip instead.
    static bool isNoble();
    static bool passesNobleCheck();

    SearchFilterButtons::Group sexBtns_, playerTimeBtns_, xzBtns_;
    std::shared_ptr<ui::Button> moreXZBtn_;
    std::shared_ptr<kits::RangeSlider> yearSlider_;
    std::shared_ptr<ui::Label> yearIntervalLabel_;
    std::shared_ptr<ui::Button> preciseSearchBtn_;
    std::shared_ptr<SearchNavigationView> searchBar_;
    std::shared_ptr<SearchModel> preciseSearKey_ = SearchModel::create();
    std::shared_ptr<ui::TableView> searchContentTable_;
    std::shared_ptr<kits::EmptyDataSetView> emptyDataSet_;
    UserList searchContents_;
    double minYear_ = 0, maxYear_ = 100;
    NewestLoad newestSearch_;
};

}  // namespace vyx
