#pragma once
// The room's gift panel: the viewer picks a gift of the room's list or of their backpack,
// with a count, and gives it, or asks to recharge. It shows the current balance and follows
// every change of the user record. The panel never sends anything itself: it tells the room
// screen, its delegate, which sends the gift frame.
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
#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "gifts/records/GiftDetailModel.h"
#include "liveroom/controller/LiveRoomProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx {

class LiveRoomGiftView : public BasisView {
public:
    // The room's bottom sheets are this tall, taller on a notched phone.
    static constexpr double kSheetHeight = 200;
    static constexpr double kNotchedSheetHeight = 234;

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

    const GiftDetailModel::List& giftDataSource() const { return giftDataSource_; }
    void setGiftDataSource(GiftDetailModel::List gifts) { giftDataSource_ = std::move(gifts); }
    const GiftDetailModel::List& packsackDataSource() const { return packsackDataSource_; }
    void setPacksackDataSource(GiftDetailModel::List gifts) { packsackDataSource_ = std::move(gifts); }
    // `count` of that gift were given from the backpack: the first backpack item with the id
    // holds that many fewer, and goes when it held no more. An id the backpack does not hold
    // changes nothing.
    void updatePacksackGiftNumWithpacksackId(const std::string& giftId, int64_t count = 1);

    // What the viewer has picked: a gift, from the backpack or not, and the count text ("1"
    // until another count is picked).
    void selectGift(std::shared_ptr<GiftDetailModel> gift, bool fromPacksack);
    void selectGiveNum(const std::string& giveNum) { giveNum_ = giveNum; }
    const std::shared_ptr<GiftDetailModel>& selectedGift() const { return selectedGift_; }

    // Gives the picked gift (nothing without one) and asks for a recharge.
    const std::shared_ptr<ui::Button>& giveButton() const { return giveButton_; }
    const std::shared_ptr<ui::Button>& rechargeButton() const { return rechargeButton_; }
    const std::shared_ptr<ui::Label>& balanceLabel() const { return balanceLabel_; }

    void initializeUserInterface() override;

private:
    void giveSelectedGift();
    void gotoRecharge(ui::Control& sender);
    void showBalance();

    std::weak_ptr<LiveRoomProtocol> delegate_;
    GiftDetailModel::List giftDataSource_, packsackDataSource_;
    std::shared_ptr<GiftDetailModel> selectedGift_;
    bool selectedFromPacksack_ = false;
    std::string giveNum_ = "1";
    std::shared_ptr<ui::Label> balanceLabel_;
    std::shared_ptr<ui::Button> giveButton_, rechargeButton_;
};

}  // namespace vyx
