#pragma once
// The followed tab ("关注") of the home screen: every anchor the user follows, on air or not,
// in one list that each load replaces whole; a tap enters the anchor's room (room entry
// opens the anchor's page while the anchor is off air). A pull-down or a tap on the
// placeholder ("你关注的主播都没有开播") loads the list again; only the newest load's reply
// counts, so an older one arriving late cannot bring back a list already replaced.
//
// Threading: main thread only; replies arrive on the main queue.

#include <functional>
#include <memory>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "home/records/HomePage_FocusModel.h"
#include "platform/kits/EmptyDataSet.h"
#include "platform/ui/TableView.h"

namespace vyx {

class HomePage_FocusVC : public BasisVC,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public kits::EmptyDataSetSource,
                         public kits::EmptyDataSetDelegate {
public:
    static std::shared_ptr<HomePage_FocusVC> create() { return std::make_shared<HomePage_FocusVC>(); }

    // The list, made on first use.
    const std::shared_ptr<ui::TableView>& focusListTable();
    const FocusAnchorList& focusContents() const { return focusContents_; }
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet() const { return emptyDataSet_; }

    // Asks for the whole followed list.
    void initializeUserSource() override;
    void initializeUserInterface() override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    double verticalOffsetForEmptyDataSet(ui::ScrollView& list) override;
    void emptyDataSetDidTapView(ui::ScrollView& list, ui::View& view) override;

protected:
    // The followed-anchors query.
    virtual void queryFollowed(std::function<void(FocusAnchorList anchors)> reply);

private:
    std::shared_ptr<ui::TableView> focusListTable_;
    std::shared_ptr<kits::EmptyDataSetView> emptyDataSet_;
    FocusAnchorList focusContents_;
    NewestLoad newestLoad_;
};

}  // namespace vyx
