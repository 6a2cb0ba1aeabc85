#pragma once
// "我的直播": an anchor's broadcast time: today's total and the all-time total on two
// gradient cards, and below them the past broadcast days grouped by month, each month with
// its total. Read-only; a pull-down loads both again. The me screen opens it by name once
// the profile says the user is an anchor.
//
// A reply counts only with its data's "status" 200; any other leaves everything as it was,
// silently; a refused request shows the server's message as a tip. The records reply
// replaces the months whole; a pull-down's records replace a load still running, whose reply
// is then dropped. Months that are no objects are left out, and a month whose "content" is
// no list has no days but still shows its header. The list shows the first 12 months of a
// reply and the first 31 days of a month, however many the server sends.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <optional>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "platform/core/Json.h"
#include "platform/kits/EmptyDataSet.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace vyx {

class UserActionMyLiveVC : public BasisVC,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public kits::EmptyDataSetSource {
public:
    // The cards and the caption above the list.
    static constexpr double kCardsHeight = 166;

    static std::shared_ptr<UserActionMyLiveVC> create() { return std::make_shared<UserActionMyLiveVC>(); }
    UserActionMyLiveVC();

    const std::shared_ptr<ui::View>& todayTimeView() const { return todayTimeView_; }
    const std::shared_ptr<ui::View>& historyTimeView() const { return historyTimeView_; }
    const std::shared_ptr<ui::Label>& todayTimeLabel() const { return todayTimeLabel_; }
    const std::shared_ptr<ui::Label>& historyTimeLabel() const { return historyTimeLabel_; }
    const std::shared_ptr<ui::TableView>& myLiveTable() const { return myLiveTable_; }
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet() const { return emptyDataSet_; }
    // The months of the last records reply, each an object whose "content" is a list of day
    // objects.
    const std::vector<core::Json>& myLiveContents() const { return myLiveContents_; }

    // Asks for the time totals and the records.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    std::optional<double> heightForFooterInSection(ui::TableView& tableView, int section) override;
    ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    double verticalOffsetForEmptyDataSet(ui::ScrollView& list) override;

private:
    void loadTimeTotals();
    void loadRecords();
    void applyRecords(const core::Json& months);

    std::shared_ptr<ui::View> todayTimeView_;
    std::shared_ptr<ui::View> historyTimeView_;
    std::shared_ptr<ui::Label> todayTimeLabel_;
    std::shared_ptr<ui::Label> historyTimeLabel_;
    std::shared_ptr<ui::TableView> myLiveTable_;
    std::shared_ptr<kits::EmptyDataSetView> emptyDataSet_;
    std::vector<core::Json> myLiveContents_;
    NewestLoad newestRecordsLoad_;
};

}  // namespace vyx
