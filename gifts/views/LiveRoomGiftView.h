#pragma once
// The room's gift panel: a bottom sheet in which the viewer picks a gift of the room's list
// (bought with coins) or of their backpack (gifts held, with a count), chooses how many, and
// gives it; after each give a combo button offers the same gift again for 5 seconds. It
// shows the balance, following every change of the user record, with a link to recharge.
// The panel never sends anything itself: it tells the room screen, its delegate, which
// sends the gift frame.
//
//   giftView_ = LiveRoomGiftView::create();
//   giftView_->setDelegate(weakSelf<BasisLiveVC>());
//   giftView_->setGiftDataSource(gifts);
//   giftView_->showGiftView();
//
// A backpack gift given in the room comes back in the room's gift frame; the room then
// lowers its count here (updatePacksackGiftNumWithpacksackId).
//
// Threading: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/base/BasisButton.h"
#include "foundation/base/BasisView.h"
#include "gifts/records/GiftDetailModel.h"
#include "liveroom/controller/LiveRoomProtocol.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace vyx {

class LiveRoomGiftView : public BasisView,
                         public ui::CollectionViewDataSource,
                         public ui::CollectionViewDelegateFlowLayout,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate {
public:
    static constexpr int kGiftTabTag = 101;
    static constexpr int kPacksackTabTag = 102;
    static constexpr int kGiveNumRows = 20;
    static constexpr int kComboCountDown = 5;
    static constexpr double kComboTick = 1;

    static std::shared_ptr<LiveRoomGiftView> create();
    using BasisView::BasisView;
    ~LiveRoomGiftView() override;

    const std::weak_ptr<LiveRoomProtocol>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LiveRoomProtocol> delegate) { delegate_ = std::move(delegate); }

    // Slides the panel in from the bottom through the shared popup presenter.
    void showGiftView();
    // Slides it out again; a panel that is not the presenter's current one is left alone, so
    // hiding it never closes another sheet.
    void hideGiftView();

    // The room's gifts, shown at once on the gift tab, where the pick of the list they replace
    // goes with its tip. On the backpack tab they are only kept, so that the grid never shows
    // bought gifts under the backpack's flag.
    void setGiftDataSource(GiftDetailModel::List gifts);
    // Kept until the backpack tab is next chosen.
    void setPacksackDataSource(GiftDetailModel::List gifts);
    // `count` of that gift went out from the backpack: the first backpack entry with the id
    // holds that many fewer (below 1 counts as 1), and goes at 0 or below. The grid follows
    // while the backpack shows. An id the backpack does not hold changes nothing.
    void updatePacksackGiftNumWithpacksackId(const std::string& giftId, int64_t count = 1);
    // Shows " " and the current user's balance, on the main queue.
    void uploadUserBalance();
    // The room changed: nothing picked for the left room's anchor stays to be given in the
    // next one. The pick and its tip go, the combo stops and the count list closes; the
    // lists, the tab and the chosen count stay.
    void forgetRoom();

    // What the interface's controls do (a test can call them as a tap would).
    void selectGiftTypeClicked(ui::Button& tab);
    void giveGiftClicked();
    void sitGiveGiftClicked();
    void gotoRechargeClicked(ui::Control& sender);
    void openCloseSelectNumClicked();
    void selectGiveNum(ui::Button& row);

    const GiftDetailModel::List& giftDataSource() const { return giftDataSource_; }
    const GiftDetailModel::List& packsackDataSource() const { return packsackDataSource_; }
    const GiftDetailModel::List& contentDataSource() const { return contentDataSource_; }
    bool isPacksack() const { return isPacksack_; }
    const std::shared_ptr<GiftDetailModel>& selectGiftModel() const { return selectGiftModel_; }
    int64_t countDown() const { return countDown_; }
    const std::shared_ptr<core::Timer>& sitGiveTimer() const { return sitGiveTimer_; }

    const std::shared_ptr<ui::Label>& tipicLabel() const { return tipicLabel_; }
    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<ui::View>& moveView() const { return moveView_; }
    const std::shared_ptr<ui::Button>& balanceBtn() const { return balanceBtn_; }
    const std::shared_ptr<ui::Button>& giveGiftBtn() const { return giveGiftBtn_; }
    const std::shared_ptr<ui::Button>& directionBtn() const { return directionBtn_; }
    const std::shared_ptr<ui::Label>& giveGiftNumLabel() const { return giveGiftNumLabel_; }
    const std::shared_ptr<ui::View>& selectGiftNumView() const { return selectGiftNumView_; }
    const std::shared_ptr<ui::TableView>& numTable() const { return numTable_; }
    const std::shared_ptr<ui::Button>& sitGiveBtn() const { return sitGiveBtn_; }
    const std::shared_ptr<BasisButton>& giftBtn() const { return giftBtn_; }
    const std::shared_ptr<BasisButton>& packsackBtn() const { return packsackBtn_; }
    const std::shared_ptr<ui::View>& packsackNoDataView() const { return packsackNoDataView_; }

    void initializeUserInterface() override;

    // Grid.
    int numberOfItemsInSection(ui::CollectionView&, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    // Count list.
    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;

private:
    void buildTabs(double width);
    void buildGrid(double width);
    void buildBottomRow(double width, double top);
    void buildGiveNumList();
    void buildComboButton(double width, double bottomRowTop);
    std::shared_ptr<ui::Button> makeButton(const ui::Rect& frame, const std::function<void(LiveRoomGiftView&, ui::Button&)>& action);
    void showContent(const GiftDetailModel::List& content, bool isPacksack);
    // No gift picked: the tip says so and no cell shows selected.
    void clearSelection();
    void startCountDown();
    void sitGiveEvents();
    void stopCountDown();

    std::weak_ptr<LiveRoomProtocol> delegate_;
    GiftDetailModel::List giftDataSource_, packsackDataSource_, contentDataSource_;
    bool isPacksack_ = false;
    std::shared_ptr<GiftDetailModel> selectGiftModel_;
    int allPage_ = 2;
    int64_t countDown_ = 0;
    std::shared_ptr<core::Timer> sitGiveTimer_;

    std::shared_ptr<ui::Label> tipicLabel_, giveGiftNumLabel_;
    std::shared_ptr<ui::View> bView_, moveView_, selectGiftNumView_, packsackNoDataView_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ui::TableView> numTable_;
    std::shared_ptr<ui::Button> balanceBtn_, giveGiftBtn_, directionBtn_, sitGiveBtn_;
    std::shared_ptr<BasisButton> giftBtn_, packsackBtn_;
};

}  // namespace vyx
