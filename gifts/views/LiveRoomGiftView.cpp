#include "gifts/views/LiveRoomGiftView.h"

#include <algorithm>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Corners.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_gift_view_cpp {

constexpr double kCornerRadius = 8;
constexpr double kRowHeight = 40;
constexpr double kButtonWidth = 80;

}  // namespace live_room_gift_view_cpp

std::shared_ptr<LiveRoomGiftView> LiveRoomGiftView::create() {
    auto panel = std::make_shared<LiveRoomGiftView>();
    panel->initializeUserInterface();
    return panel;
}

LiveRoomGiftView::~LiveRoomGiftView() { core::NotificationCenter::defaultCenter().removeObserver(this); }

void LiveRoomGiftView::initializeUserInterface() {
    namespace local = live_room_gift_view_cpp;
    const double width = ui::Screen::mainScreen().bounds().width();
    const double height = NotchedPhone::isNotchedPhone() ? kNotchedSheetHeight : kSheetHeight;
    setFrame({0, 0, width, height});
    Corners::cutCornerWithRadius(self<ui::View>(), local::kCornerRadius, ui::RectCornerTopLeft | ui::RectCornerTopRight);

    const double rowTop = height - local::kRowHeight;
    balanceLabel_ = ui::Label::create({0, rowTop, width - 2 * local::kButtonWidth, local::kRowHeight});
    addSubview(balanceLabel_);

    const auto weak = weakSelf<LiveRoomGiftView>();
    rechargeButton_ = ui::Button::create(ui::ButtonType::Custom,
                                         {width - 2 * local::kButtonWidth, rowTop, local::kButtonWidth, local::kRowHeight});
    rechargeButton_->addTarget(
        shared_from_this(),
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->gotoRecharge(sender);
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(rechargeButton_);

    giveButton_ = ui::Button::create(ui::ButtonType::Custom,
                                     {width - local::kButtonWidth, rowTop, local::kButtonWidth, local::kRowHeight});
    giveButton_->addTarget(
        shared_from_this(),
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->giveSelectedGift();
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(giveButton_);

    showBalance();
    core::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kUserUpdateUserInformationNTSNames,
                                                          [weak](const core::Notification&) {
                                                              if (auto self = weak.lock()) self->showBalance();
                                                          });
}

void LiveRoomGiftView::showGiftView() {
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void LiveRoomGiftView::hideGiftView() {
    const auto presenter = PopupHelper::sharedInstance();
    if (presenter->contentView().get() == this) presenter->dismissContentView();
}

void LiveRoomGiftView::updatePacksackGiftNumWithpacksackId(const std::string& giftId, int64_t count) {
    const auto item = std::find_if(packsackDataSource_.begin(), packsackDataSource_.end(),
                                   [&](const auto& gift) { return gift && gift->giftid == giftId; });
    if (item == packsackDataSource_.end()) return;
    const int64_t held = core::text::integerValue((*item)->num);
    if (held <= count) {
        packsackDataSource_.erase(item);
    } else {
        (*item)->num = std::to_string(held - count);
    }
}

void LiveRoomGiftView::selectGift(std::shared_ptr<GiftDetailModel> gift, bool fromPacksack) {
    selectedGift_ = std::move(gift);
    selectedFromPacksack_ = fromPacksack;
}

void LiveRoomGiftView::giveSelectedGift() {
    if (!selectedGift_) return;
    if (auto delegate = delegate_.lock()) {
        delegate->giftViewWithGiveGiftModel(*this, selectedGift_, selectedFromPacksack_, giveNum_);
    }
}

void LiveRoomGiftView::gotoRecharge(ui::Control& sender) {
    if (auto delegate = delegate_.lock()) delegate->giftViewWithGotoRecharge(*this, sender);
}

void LiveRoomGiftView::showBalance() { balanceLabel_->setText(UserInfo::sharedUserInfo()->balance); }

}  // namespace vyx
