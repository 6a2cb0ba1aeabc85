/*
 * Runs the gift panel: two tabs over one grid, a number chooser, a give button and a combo button
 * that counts down. The gift and backpack lists are kept apart; contentDataSource_ is the copy the
 * grid reads, together with isPacksack_, so both must be set before the grid reloads. Picking a
 * cell stores selectGiftModel_, and giving passes that record, the tab flag and the number text to
 * the delegate and then starts the countdown. Buttons, timer and observer reach the panel through
 * weak pointers and do nothing once it is gone.
 */
#include "gifts/views/LiveRoomGiftView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "gifts/views/GiftSelectNumCell.h"
#include "gifts/views/LiveRoomGiftItem.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_gift_view_cpp {

// On a screen 375 wide the panel's height is 187.5 for the grid + 40 + 49 + 5 + 28 = 309.5, or
// 343.5 with the notch inset.
constexpr double kTabsHeight = 40;
constexpr double kIndicatorHeight = 5;
constexpr double kBottomRowHeight = 49;
constexpr double kNotchInset = 34;
constexpr double kSpare = 28;  // between the indicator and the bottom row
constexpr double kTabWidth = 50;
constexpr double kControlHeight = 30;
constexpr double kGiveWidth = 66;
constexpr double kBalanceWidth = 140;
constexpr double kComboSide = 70;
constexpr double kNumRowHeight = 30;
// Five rows are in view at a time; the table scrolls to the others.
constexpr double kNumListHeight = 5 * kNumRowHeight;
constexpr double kMargin = 10;
constexpr const char* kGiftTabTitle = "礼物";
constexpr const char* kPacksackTabTitle = "背包";
constexpr const char* kTipWithoutGift = "收礼人可获得魅力值";
constexpr const char* kNoGiftPicked = "请选择礼物";
constexpr const char* kEmptyPacksack = "背包里还没有礼物哦";

std::string comboTitle(int64_t countDown) { return "连发(" + std::to_string(countDown) + ")"; }

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double fontSize, ui::TextAlignment alignment) {
    auto made = ui::Label::create(frame);
    made->setFont(ui::Font::systemFont(fontSize));
    made->setTextColor(ui::Color::whiteColor());
    made->setTextAlignment(alignment);
    return made;
}

}  // namespace live_room_gift_view_cpp

// The views are built after make_shared because the buttons register shared_from_this() as their
// target, which needs an owning shared_ptr. The balance is filled once here and again on each
// user-information notice.
std::shared_ptr<LiveRoomGiftView> LiveRoomGiftView::create() {
    auto panel = std::make_shared<LiveRoomGiftView>();
    panel->initializeUserInterface();
    panel->uploadUserBalance();
    core::NotificationCenter::defaultCenter().addObserver(
        panel, kUserUpdateUserInformationNTSNames,
        [weak = panel->weakSelf<LiveRoomGiftView>()](const core::Notification&) {
            if (auto self = weak.lock()) self->uploadUserBalance();
        });
    return panel;
}

// Stops the repeating timer and removes the observer entry, neither of which would otherwise end
// with the panel.
LiveRoomGiftView::~LiveRoomGiftView() {
    if (sitGiveTimer_) sitGiveTimer_->invalidate();
    core::NotificationCenter::defaultCenter().removeObserver(this);
}

// The build order matters twice: later views lie above earlier ones, and buildGiveNumList reads
// the frame of directionBtn_, which buildBottomRow makes.
void LiveRoomGiftView::initializeUserInterface() {
    namespace local = live_room_gift_view_cpp;
    const double width = ui::Screen::mainScreen().bounds().width();
    const double inset = NotchedPhone::isNotchedPhone() ? local::kNotchInset : 0;
    const double height = 2 * (width / 4) + local::kTabsHeight + local::kBottomRowHeight + inset +
                          local::kIndicatorHeight + local::kSpare;
    setFrame({0, 0, width, height});

    bView_ = ui::View::create(bounds());
    bView_->setBackgroundColor(ui::Color::rgba(0, 0, 0, 0.85));
    addSubview(bView_);
    Corners::cutCornerWithRadius(bView_, 8, ui::RectCornerTopRight);

    buildTabs(width);
    buildGrid(width);
    // Measured up from the bottom edge, so the notch inset stays free below the controls. At 375
    // wide without a notch the row starts at 309.5 - 49 = 260.5.
    const double bottomRowTop = height - inset - local::kBottomRowHeight;
    buildBottomRow(width, bottomRowTop);
    buildGiveNumList();
    buildComboButton(width, bottomRowTop);
    layoutIfNeeded();
}

// Creates a button, adds it to the panel and wires its tap. The action gets the panel as a
// reference instead of capturing it, and it runs only while the weak pointer can be locked, so the
// panel stays alive for the whole call.
std::shared_ptr<ui::Button> LiveRoomGiftView::makeButton(
    const ui::Rect& frame, const std::function<void(LiveRoomGiftView&, ui::Button&)>& action) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->addTarget(
        shared_from_this(),
        [weak = weakSelf<LiveRoomGiftView>(), action](ui::Control& sender) {
            auto self = weak.lock();
            if (auto tapped = dynamic_cast<ui::Button*>(&sender); self && tapped) action(*self, *tapped);
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(button);
    return button;
}

void LiveRoomGiftView::buildTabs(double width) {
    namespace local = live_room_gift_view_cpp;
    // Both tabs share one handler, which tells them apart by tag alone.
    auto tab = [this](double x, int tag, const char* title) {
        auto button = BasisButton::create(ui::ButtonType::Custom, {x, 0, local::kTabWidth, local::kTabsHeight});
        button->setTag(tag);
        button->setTitle(title, ui::ControlState::Normal);
        button->setTitleFont(ui::Font::systemFont(14));
        button->setTitleColor(ui::Color::white(1, 0.6), ui::ControlState::Normal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Selected);
        button->addTarget(
            shared_from_this(),
            [weak = weakSelf<LiveRoomGiftView>()](ui::Control& sender) {
                auto self = weak.lock();
                if (auto tapped = dynamic_cast<ui::Button*>(&sender); self && tapped) self->selectGiftTypeClicked(*tapped);
            },
            ui::ControlEvent::TouchUpInside);
        addSubview(button);
        return button;
    };
    giftBtn_ = tab(local::kMargin, kGiftTabTag, local::kGiftTabTitle);
    giftBtn_->setSelected(true);
    packsackBtn_ = tab(local::kMargin + local::kTabWidth, kPacksackTabTag, local::kPacksackTabTitle);

    // The tip takes what the tabs leave: at 375 wide it starts at 10 + 2 * 50 = 110 and is 255
    // wide.
    const double tipX = local::kMargin + 2 * local::kTabWidth;
    tipicLabel_ = local::label({tipX, 0, width - tipX - local::kMargin, local::kTabsHeight}, 12, ui::TextAlignment::Right);
    tipicLabel_->setText(local::kTipWithoutGift);
    addSubview(tipicLabel_);
}

void LiveRoomGiftView::buildGrid(double width) {
    namespace local = live_room_gift_view_cpp;
    auto flow = ui::FlowLayout::create();
    // Square cells of a quarter of the width, in a grid half as high as it is wide, give two rows
    // of four, so one screen holds 8 gifts. The spacings must stay 0 or four columns would no
    // longer fill the width exactly, as the page arithmetic in scrollViewDidEndDecelerating
    // expects.
    flow->setItemSize({width / 4, width / 4});
    flow->setMinimumLineSpacing(0);
    flow->setMinimumInteritemSpacing(0);
    flow->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    collectionView_ = ui::CollectionView::create({0, local::kTabsHeight, width, width / 2}, flow);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setBackgroundColor(ui::Color::clear());
    collectionView_->setDataSource(weakSelf<LiveRoomGiftView>());
    collectionView_->setDelegate(weakSelf<LiveRoomGiftView>());
    addSubview(collectionView_);

    packsackNoDataView_ = ui::View::create(collectionView_->frame());
    auto notice = local::label({0, 0, width, width / 2}, 13, ui::TextAlignment::Center);
    notice->setText(local::kEmptyPacksack);
    packsackNoDataView_->addSubview(notice);
    // The notice covers the grid exactly, so it lets touches through to the grid beneath.
    packsackNoDataView_->setUserInteractionEnabled(false);
    packsackNoDataView_->setHidden(true);
    addSubview(packsackNoDataView_);

    // The indicator is one page's share of the width, and scrollViewDidEndDecelerating moves it in
    // steps of that same size; the two must be changed together.
    moveView_ = ui::View::create({0, local::kTabsHeight + width / 2 + 1, width / allPage_, local::kIndicatorHeight - 2});
    moveView_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({width / allPage_, 3})));
    addSubview(moveView_);
}

void LiveRoomGiftView::buildBottomRow(double width, double top) {
    namespace local = live_room_gift_view_cpp;
    const double y = top + (local::kBottomRowHeight - local::kControlHeight) / 2;
    balanceBtn_ = makeButton({local::kMargin, y, local::kBalanceWidth, local::kControlHeight},
                             [](LiveRoomGiftView& self, ui::Button& sender) { self.gotoRechargeClicked(sender); });
    balanceBtn_->setTitleFont(ui::Font::named("DIN-Bold", 15));
    balanceBtn_->setImage(ui::Image::named("gift_coin"), ui::ControlState::Normal);

    giveGiftBtn_ = makeButton({width - local::kMargin - local::kGiveWidth, y, local::kGiveWidth, local::kControlHeight},
                              [](LiveRoomGiftView& self, ui::Button&) { self.giveGiftClicked(); });
    giveGiftBtn_->setTitle("赠送", ui::ControlState::Normal);
    giveGiftBtn_->setTitleFont(ui::Font::systemFont(14));
    giveGiftBtn_->setBackgroundColor(
        ui::Color::pattern(CutHelp::getMainGradientImageWithSize({local::kGiveWidth, local::kControlHeight})));
    giveGiftBtn_->layer()->setCornerRadius(local::kControlHeight / 2);
    giveGiftBtn_->setClipsToBounds(true);

    // The chooser touches the give button's left edge: at 375 wide the give button starts at 299
    // and the chooser at 233.
    const ui::Rect chooser{giveGiftBtn_->frame().minX() - local::kGiveWidth, y, local::kGiveWidth, local::kControlHeight};
    giveGiftNumLabel_ = local::label({chooser.minX(), y, chooser.width() - 20, chooser.height()}, 14, ui::TextAlignment::Center);
    giveGiftNumLabel_->setText("1");
    addSubview(giveGiftNumLabel_);
    // Added after the number label and laid over all of it, so a tap on the number opens the list
    // as well as a tap on the arrow.
    directionBtn_ = makeButton(chooser, [](LiveRoomGiftView& self, ui::Button&) { self.openCloseSelectNumClicked(); });
    directionBtn_->setImage(ui::Image::named("gift_num_up"), ui::ControlState::Normal);
    directionBtn_->setImage(ui::Image::named("gift_num_down"), ui::ControlState::Selected);
    // Pushes the arrow into the last 20 points, the strip the number label leaves free: 66 - 20 =
    // 46 from the left.
    directionBtn_->setImageEdgeInsets({0, chooser.width() - 20, 0, 0});
}

void LiveRoomGiftView::buildGiveNumList() {
    namespace local = live_room_gift_view_cpp;
    const ui::Rect chooser = directionBtn_->frame();
    // Opens upwards, ending 4 points above the chooser. With the chooser at y 270 the list starts
    // at 270 - 150 - 4 = 116.
    selectGiftNumView_ = ui::View::create(
        {chooser.minX(), chooser.minY() - local::kNumListHeight - 4, chooser.width(), local::kNumListHeight});
    selectGiftNumView_->setBackgroundColor(ui::Color::whiteColor());
    selectGiftNumView_->layer()->setCornerRadius(4);
    selectGiftNumView_->setClipsToBounds(true);
    selectGiftNumView_->setHidden(true);
    numTable_ = ui::TableView::create(selectGiftNumView_->bounds(), ui::TableViewStyle::Plain);
    numTable_->setRowHeight(local::kNumRowHeight);
    numTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    numTable_->setShowsVerticalScrollIndicator(false);
    numTable_->setDataSource(weakSelf<LiveRoomGiftView>());
    numTable_->setDelegate(weakSelf<LiveRoomGiftView>());
    selectGiftNumView_->addSubview(numTable_);
    addSubview(selectGiftNumView_);
}

void LiveRoomGiftView::buildComboButton(double width, double bottomRowTop) {
    namespace local = live_room_gift_view_cpp;
    sitGiveBtn_ = makeButton({width - local::kMargin - local::kComboSide, bottomRowTop - local::kComboSide - 5,
                              local::kComboSide, local::kComboSide},
                             [](LiveRoomGiftView& self, ui::Button&) { self.sitGiveGiftClicked(); });
    sitGiveBtn_->setTitleFont(ui::Font::systemFont(13, ui::FontWeight::Medium));
    sitGiveBtn_->setBackgroundColor(
        ui::Color::pattern(CutHelp::getMainGradientImageWithSize({local::kComboSide, local::kComboSide})));
    sitGiveBtn_->layer()->setCornerRadius(local::kComboSide / 2);
    sitGiveBtn_->setClipsToBounds(true);
    // Stays hidden until startCountDown shows it after a gift was given.
    sitGiveBtn_->setHidden(true);
}

void LiveRoomGiftView::showGiftView() {
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

// The presenter is shared, so it is asked first whether this panel is the one on show; otherwise
// the call would close some other popup.
void LiveRoomGiftView::hideGiftView() {
    const auto presenter = PopupHelper::sharedInstance();
    if (presenter->contentView().get() == this) presenter->dismissContentView();
}

void LiveRoomGiftView::setGiftDataSource(GiftDetailModel::List gifts) {
    giftDataSource_ = std::move(gifts);
    // With the backpack open the new list is only stored, and the grid and selection stay as they
    // are; selectGiftTypeClicked shows it later. With the gift tab open the selection goes first,
    // because it points into the list being replaced.
    if (isPacksack_) return;
    clearSelection();
    showContent(giftDataSource_, false);
}

void LiveRoomGiftView::setPacksackDataSource(GiftDetailModel::List gifts) { packsackDataSource_ = std::move(gifts); }

// Takes given gifts off the first backpack entry with this id; null entries are skipped and an
// unknown id changes nothing. The entry is removed when none are left.
void LiveRoomGiftView::updatePacksackGiftNumWithpacksackId(const std::string& giftId, int64_t count) {
    const auto entry = std::find_if(packsackDataSource_.begin(), packsackDataSource_.end(),
                                    [&](const auto& gift) { return gift && gift->giftid == giftId; });
    if (entry == packsackDataSource_.end()) return;
    const int index = int(entry - packsackDataSource_.begin());
    // At least one is taken off even for a count of 0 or less: a held count of 5 with count 0
    // leaves 4. A held count of 1 leaves 0, which removes the entry.
    const int64_t left = core::saturatingSubtract(core::text::integerValue((*entry)->num), std::max<int64_t>(count, 1));
    const bool removed = left <= 0;
    if (removed) {
        packsackDataSource_.erase(entry);
    } else {
        (*entry)->num = std::to_string(left);
    }
    if (!isPacksack_) return;
    // The grid reads this copy, so it must match the new list before the grid is told of the
    // change. The index was worked out before the erase and is still the item's place in the
    // grid's old layout.
    contentDataSource_ = packsackDataSource_;
    // An emptied backpack reloads the whole grid and uncovers the notice instead of deleting the
    // last item singly.
    if (contentDataSource_.empty()) {
        collectionView_->reloadData();
        packsackNoDataView_->setHidden(false);
    } else if (removed) {
        collectionView_->deleteItems({ui::IndexPath::forItem(index, 0)});
    } else {
        collectionView_->reloadItems({ui::IndexPath::forItem(index, 0)});
    }
}

void LiveRoomGiftView::uploadUserBalance() {
    // Queued so that the button is touched on the main thread whichever thread calls. The balance
    // is read when the task runs, so it is the newest one by then.
    core::mainQueue().async([weak = weakSelf<LiveRoomGiftView>()] {
        if (auto self = weak.lock())
            self->balanceBtn_->setTitle(" " + UserInfo::sharedUserInfo()->balance, ui::ControlState::Normal);
    });
}

// Clears what belongs to the room being left: selection, running combo and open number list. The
// combo button is hidden here because stopCountDown ends only the timer. The chosen number is
// kept.
void LiveRoomGiftView::forgetRoom() {
    clearSelection();
    stopCountDown();
    sitGiveBtn_->setHidden(true);
    selectGiftNumView_->setHidden(true);
    directionBtn_->setSelected(false);
}

void LiveRoomGiftView::clearSelection() {
    tipicLabel_->setText(live_room_gift_view_cpp::kTipWithoutGift);
    // Only visible cells need this; cells that scroll in later get their look from
    // cellForItemAtIndexPath, which compares with selectGiftModel_.
    for (const auto& cell : collectionView_->visibleCells()) cell->setSelected(false);
    selectGiftModel_.reset();
}

void LiveRoomGiftView::selectGiftTypeClicked(ui::Button& tab) {
    // The selection must not outlive the tab it was made on: giveGiftClicked sends the current
    // isPacksack_ with it, so a gift picked for purchase would otherwise go out as a backpack
    // gift.
    clearSelection();
    giftBtn_->setSelected(false);
    packsackBtn_->setSelected(false);
    tab.setSelected(true);
    if (tab.tag() == kPacksackTabTag) {
        showContent(packsackDataSource_, true);
        packsackNoDataView_->setHidden(!packsackDataSource_.empty());
    } else {
        showContent(giftDataSource_, false);
        packsackNoDataView_->setHidden(true);
    }
}

void LiveRoomGiftView::showContent(const GiftDetailModel::List& content, bool isPacksack) {
    // Content and flag are set before the reload, since each cell is filled from both.
    contentDataSource_ = content;
    isPacksack_ = isPacksack;
    collectionView_->reloadData();
}

void LiveRoomGiftView::giveGiftClicked() {
    // Without a selection only the hint is shown: the delegate isn't called and no countdown
    // starts here.
    if (!selectGiftModel_) {
        HUDShow::showHudTipStr(live_room_gift_view_cpp::kNoGiftPicked, self<ui::View>());
        return;
    }
    if (auto delegate = delegate_.lock()) {
        delegate->giftViewWithGiveGiftModel(*this, selectGiftModel_, isPacksack_, giveGiftNumLabel_->text());
    }
    // Runs even when the delegate is gone, and each further gift starts the count from the top
    // again.
    startCountDown();
}

// With a gift selected, giveGiftClicked restarts the count anyway. The first call matters after a
// tab switch has cleared the selection: the hint appears, and the combo button still stays for a
// full countdown.
void LiveRoomGiftView::sitGiveGiftClicked() {
    startCountDown();
    giveGiftClicked();
}

void LiveRoomGiftView::gotoRechargeClicked(ui::Control& sender) {
    // The panel is dismissed before the delegate hears of the request, so the popup is already on
    // its way out when the delegate acts.
    PopupHelper::sharedInstance()->dismissContentView();
    if (auto delegate = delegate_.lock()) delegate->giftViewWithGotoRecharge(*this, sender);
}

void LiveRoomGiftView::openCloseSelectNumClicked() {
    // The list's hidden flag is the only record of open or closed; the arrow's selected state
    // follows it and is set wherever the list is shown or hidden.
    const bool opening = selectGiftNumView_->isHidden();
    selectGiftNumView_->setHidden(!opening);
    directionBtn_->setSelected(opening);
}

void LiveRoomGiftView::selectGiveNum(ui::Button& row) {
    // Tags count from 0 as the rows do, so row 0 gives "1". The label's text is itself the stored
    // choice, and giveGiftClicked reads it from there.
    giveGiftNumLabel_->setText(std::to_string(row.tag() + 1));
    selectGiftNumView_->setHidden(true);
    directionBtn_->setSelected(false);
}

void LiveRoomGiftView::startCountDown() {
    // Ends the earlier timer first; with two timers running, the count would drop twice per tick.
    stopCountDown();
    countDown_ = kComboCountDown;
    sitGiveBtn_->setHidden(false);
    sitGiveBtn_->setTitle(live_room_gift_view_cpp::comboTitle(countDown_), ui::ControlState::Normal);
    sitGiveTimer_ = core::Timer::scheduled(
        kComboTick, true,
        [weak = weakSelf<LiveRoomGiftView>()](core::Timer&) {
            if (auto self = weak.lock()) self->sitGiveEvents();
        },
        core::RunLoopMode::Common);
}

void LiveRoomGiftView::sitGiveEvents() {
    // The count isn't shown as 0. Starting at 3, the ticks show 2 and then 1, and the third tick
    // hides the button.
    if (countDown_ <= 1) {
        stopCountDown();
        sitGiveBtn_->setHidden(true);
        return;
    }
    --countDown_;
    sitGiveBtn_->setTitle(live_room_gift_view_cpp::comboTitle(countDown_), ui::ControlState::Normal);
}

// Ends the timer only and leaves the combo button as it is, because startCountDown shows it right
// afterwards; callers that finish the combo hide it themselves.
void LiveRoomGiftView::stopCountDown() {
    if (sitGiveTimer_) sitGiveTimer_->invalidate();
    sitGiveTimer_.reset();
}

int LiveRoomGiftView::numberOfItemsInSection(ui::CollectionView&, int) { return int(contentDataSource_.size()); }

ui::CollectionViewCellPtr LiveRoomGiftView::cellForItemAtIndexPath(ui::CollectionView& grid,
                                                                   const ui::IndexPath& indexPath) {
    auto cell = BasisCollectionItem::nibCellWithCollectionView<LiveRoomGiftItem>(&grid, indexPath);
    const auto& gift = contentDataSource_.at(std::size_t(indexPath.item()));
    // The flag goes first, because parseEntity reads it to choose between price and held count.
    cell->setIsPacksack(isPacksack_);
    cell->parseEntity(gift);
    // Puts the highlight back when the selected gift scrolls into view, and takes it off a reused
    // cell. The test for null keeps an empty entry from matching an empty selection.
    cell->setSelected(gift && gift == selectGiftModel_);
    return cell;
}

// Tapping a null entry leaves the earlier selection in place. Otherwise the old highlight goes,
// the record is kept for giving, and the tip shows what its receiver gains.
void LiveRoomGiftView::didSelectItemAtIndexPath(ui::CollectionView& grid, const ui::IndexPath& indexPath) {
    const auto& gift = contentDataSource_.at(std::size_t(indexPath.item()));
    if (!gift) return;
    for (const auto& cell : grid.visibleCells()) cell->setSelected(false);
    selectGiftModel_ = gift;
    tipicLabel_->setText("收礼人可获得" + selectGiftModel_->giftprice + StringHelpers::replaceUserEarnings());
    // The grid may have no cell for this item at the moment; cellForItemAtIndexPath then applies
    // the highlight when it makes one.
    if (auto cell = grid.cellForItemAtIndexPath(indexPath)) cell->setSelected(true);
}

void LiveRoomGiftView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    // The panel is also the number table's delegate, so the scrolling of that list is ignored
    // here.
    if (&scrollView != collectionView_.get()) return;
    const double width = bounds().width();
    ui::Rect frame = moveView_->frame();
    // Rounding up counts a partly scrolled last page as a page of its own. At 375 wide with three
    // pages, an offset of 500 gives ceil(1.33) = 2 and puts the indicator at 125 * 2 = 250.
    frame.origin.x = (width / allPage_) * std::ceil(scrollView.contentOffset().x / width);
    moveView_->setFrame(frame);
}

int LiveRoomGiftView::numberOfRowsInSection(ui::TableView&, int) { return kGiveNumRows; }

ui::TableViewCellPtr LiveRoomGiftView::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<GiftSelectNumCell>(&table);
    const auto& button = cell->titleBtn();
    // selectGiveNum works out the number from this tag, so tag and title must be set from the same
    // row.
    button->setTag(indexPath.row);
    button->setTitle(std::to_string(indexPath.row + 1), ui::ControlState::Normal);
    // A reused cell still carries the action from its last use; without this removal one tap would
    // run selectGiveNum several times.
    button->removeTarget(this);
    button->addTarget(
        shared_from_this(),
        [weak = weakSelf<LiveRoomGiftView>()](ui::Control& sender) {
            auto self = weak.lock();
            if (auto tapped = dynamic_cast<ui::Button*>(&sender); self && tapped) self->selectGiveNum(*tapped);
        },
        ui::ControlEvent::TouchUpInside);
    return cell;
}

}  // namespace vyx
