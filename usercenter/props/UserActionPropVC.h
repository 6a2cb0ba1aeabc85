#pragma once
// The props page ("我的道具"): the cars ("座驾") and pretty numbers ("靓号") the user owns, in
// two tabs of whole lists, each card with a state button that starts or stops using the
// prop. A switch the server confirms ("status" true) reloads the tab; any answer's text shows
// as a tip. An empty tab shows "empty1" over "暂无数据" with a button that opens the store.
//
// The button acts on what the card shows: a card with a number shows the number, so its
// button sets that number in use (a number in use cannot be stopped here and sends nothing);
// any other card is a car, started or stopped by its `carid`. One switch is out at a time: a
// tap while one awaits its answer sends nothing. Only the newest list load counts: a tab's
// reply that comes after a newer tab was chosen is dropped.
//
// Made by class name: core::Registry knows "UserActionPropVC" (the me screen's menu and the
// store's bar open it).
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <optional>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "foundation/slide/SlideView.h"
#include "platform/kits/EmptyDataSet.h"
#include "platform/ui/CollectionView.h"
#include "usercenter/props/UserActionPropItem.h"
#include "usercenter/props/UserPropModel.h"

namespace vyx {

class UserActionPropVC : public BasisVC,
                         public SlideViewDelegate,
                         public ui::CollectionViewDataSource,
                         public ui::CollectionViewDelegateFlowLayout,
                         public kits::EmptyDataSetSource,
                         public kits::EmptyDataSetDelegate,
                         public UserActionPropItemDelegate {
public:
    static std::shared_ptr<UserActionPropVC> create() { return std::make_shared<UserActionPropVC>(); }

    // The service and prop id that asking `inUse` for the prop sends; nothing when it sends
    // nothing.
    struct StateChange {
        std::string service, propId;
    };
    static std::optional<StateChange> stateChangeFor(const UserPropModel& prop, bool inUse);

    const std::string& propTypeURLString() const { return propTypeURLString_; }
    const UserPropModel::Props& propContents() const { return propContents_; }

    // Made on first use.
    const std::shared_ptr<SlideView>& slideView();
    const std::shared_ptr<ui::CollectionView>& propCollectionView();
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet() const { return emptyDataSet_; }

    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override { setNavTitle("我的道具"); }

    void slideView(SlideView& slideView, ui::Button& clickedItem) override;
    void item(UserActionPropItem& item, const std::shared_ptr<UserPropModel>& prop, bool inUse) override;

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    ui::ImagePtr buttonImageForEmptyDataSet(ui::ScrollView& list, ui::ControlState state) override;
    double verticalOffsetForEmptyDataSet(ui::ScrollView& list) override;
    // Opens the store.
    void emptyDataSetDidTapButton(ui::ScrollView& list, ui::Button& button) override;

protected:
    bool hidesNavigationBarLine() const override { return true; }

private:
    std::string propTypeURLString_;
    UserPropModel::Props propContents_;
    std::shared_ptr<SlideView> slideView_;
    std::shared_ptr<ui::CollectionView> propCollectionView_;
    std::shared_ptr<kits::EmptyDataSetView> emptyDataSet_;
    NewestLoad newestLoad_;
    bool stateChangeOut_ = false;  // a state button's request awaits its answer
};

}  // namespace vyx
