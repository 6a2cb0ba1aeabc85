/*
 * Turns received gifts into table rows. A gift is queued to the main queue with the current value
 * of roomShown_; there it restarts the clear timer and is either added to the row of the same
 * sender and gift or appended as a new row. giftShowContents_ is the table's data source, so each
 * change to it is paired with a table update, and a merged row is reloaded later by its record,
 * not by its index. The clear timer and removeAllGifts both end in deleteShowGiftEvents, which
 * resets rows, count and timer together.
 */
#include "gifts/views/GIFTShowView.h"

#include <algorithm>
#include <string>

#include "gifts/views/GIFTShowTableCell.h"
#include "platform/core/Queues.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/Text.h"

namespace vyx {
namespace gift_show_view_cpp {

// Gifts merge only when both keys are there: an empty key names nobody in particular.
bool sameSenderAndGift(const ReceiveGiftModel& row, const ReceiveGiftModel& gift) {
    // These tests also guard the next line, which dereferences giftinfo on both sides. An empty
    // userid in the row needs no test of its own, since it can't equal the gift's non-empty one.
    if (gift.userid.empty() || !gift.giftinfo || gift.giftinfo->giftid.empty() || !row.giftinfo) return false;
    return row.userid == gift.userid && row.giftinfo->giftid == gift.giftinfo->giftid;
}

}  // namespace gift_show_view_cpp

// Setup runs after make_shared because it hands out weakSelf, which needs a shared_ptr that
// already owns the object. A view made without create has no table, and insertGift would
// dereference null.
std::shared_ptr<GIFTShowView> GIFTShowView::create(const ui::Rect& frame) {
    auto list = std::make_shared<GIFTShowView>(frame);
    list->initializeUserInterface();
    return list;
}

GIFTShowView::~GIFTShowView() {
    if (deleteTimer_) deleteTimer_->invalidate();
}

void GIFTShowView::initializeUserInterface() {
    setBackgroundColor(ui::Color::clear());
    setClipsToBounds(false);
    // The strip lies over the middle of the picture and its rows do nothing when touched: a
    // finger on it drags the room to the next one instead of bouncing an empty list.
    setUserInteractionEnabled(false);
    giftTable_ = ui::TableView::create(bounds(), ui::TableViewStyle::Plain);
    // Zero estimates turn estimated sizing off, so the table works with the exact row height: two
    // rows of 40 make 80.
    giftTable_->setEstimatedRowHeight(0);
    giftTable_->setEstimatedSectionHeaderHeight(0);
    giftTable_->setEstimatedSectionFooterHeight(0);
    giftTable_->setSectionFooterHeight(0);
    giftTable_->setRowHeight(kRowHeight);
    giftTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    giftTable_->setBackgroundColor(ui::Color::clear());
    giftTable_->setShowsVerticalScrollIndicator(false);
    giftTable_->setShowsHorizontalScrollIndicator(false);
    giftTable_->setClipsToBounds(false);
    giftTable_->setDataSource(weakSelf<GIFTShowView>());
    giftTable_->setDelegate(weakSelf<GIFTShowView>());
    addSubview(giftTable_);
}

void GIFTShowView::insertNewGiftWithModel(std::shared_ptr<ReceiveGiftModel> gift) {
    if (!gift) return;
    // The room count is read here, on the caller's thread, and compared when the task runs. A gift
    // handed in at count 0 is dropped if removeAllGifts has raised the count to 1 by then.
    core::mainQueue().async([weak = weakSelf<GIFTShowView>(), gift = std::move(gift), room = roomShown_.load()] {
        auto self = weak.lock();
        if (self && self->roomShown_ == room) self->insertGift(gift);
    });
}

void GIFTShowView::removeAllGifts() {
    ++roomShown_;
    deleteShowGiftEvents();
}

// Runs on the main thread only. The timer restarts for merged gifts as well as new ones, so a row
// that keeps growing stays on screen.
void GIFTShowView::insertGift(const std::shared_ptr<ReceiveGiftModel>& gift) {
    restartDeleteTimer();
    ++giftCount_;
    giftTable_->beginUpdates();
    if (auto row = rowToMergeInto(*gift)) {
        // Takes back the increment above, because a merge adds no row. giftCount_ therefore counts
        // the rows added since the last clear, including those pushed out since.
        --giftCount_;
        row->haveExist = true;
        // The sum is written into the record already shown, and the new gift's record is dropped.
        // Text that is no number counts as 0, and the sum stops at the int64 limits instead of
        // overflowing.
        row->giftnum = std::to_string(core::saturatingAdd(core::text::integerValue(row->giftnum), core::text::integerValue(gift->giftnum)));
        // After this batch, at the row the record holds then: a push-out may come first.
        core::mainQueue().async([weak = weakSelf<GIFTShowView>(), row] {
            if (auto self = weak.lock()) self->reloadRowOf(row);
        });
    } else {
        // With A and B shown, C raises the count to 3 and A goes. The count isn't lowered for A,
        // so D makes it 4 and pushes B out: past the limit each new row removes one, and two
        // remain.
        if (giftCount_ > kMaxRows) {
            giftTable_->deleteRows({ui::IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::None);
            giftShowContents_.erase(giftShowContents_.begin());
        }
        // The index is taken after the erase, so it is the new row's final place: 1 when a row was
        // pushed out, otherwise the old row count.
        giftTable_->insertRows({ui::IndexPath::forRow(int(giftShowContents_.size()), 0)},
                               ui::TableViewRowAnimation::None);
        giftShowContents_.push_back(gift);
    }
    giftTable_->endUpdates();
    if (!giftShowContents_.empty()) {
        giftTable_->scrollToRow(ui::IndexPath::forRow(int(giftShowContents_.size()) - 1, 0),
                                ui::TableViewScrollPosition::None, false);
    }
}

std::shared_ptr<ReceiveGiftModel> GIFTShowView::rowToMergeInto(const ReceiveGiftModel& gift) const {
    const auto found = std::find_if(giftShowContents_.begin(), giftShowContents_.end(), [&](const auto& row) {
        return gift_show_view_cpp::sameSenderAndGift(*row, gift);
    });
    return found == giftShowContents_.end() ? nullptr : *found;
}

// Looks the record up by pointer, since its index may have changed while the reload was queued.
// For A, B, B, C the sum lands in row 0; for A, B, A, C the record of A is gone and nothing is
// reloaded.
void GIFTShowView::reloadRowOf(const std::shared_ptr<ReceiveGiftModel>& gift) {
    const auto found = std::find(giftShowContents_.begin(), giftShowContents_.end(), gift);
    if (found == giftShowContents_.end()) return;
    giftTable_->reloadRows({ui::IndexPath::forRow(int(found - giftShowContents_.begin()), 0)},
                           ui::TableViewRowAnimation::None);
}

void GIFTShowView::restartDeleteTimer() {
    if (deleteTimer_) deleteTimer_->invalidate();
    // A one-shot timer, in the common modes so that tracking a touch or a scroll doesn't hold it
    // back. It captures a weak pointer and so doesn't keep the view alive.
    deleteTimer_ = core::Timer::scheduled(
        kClearDelay, false,
        [weak = weakSelf<GIFTShowView>()](core::Timer&) {
            if (auto self = weak.lock()) self->deleteShowGiftEvents();
        },
        core::RunLoopMode::Common);
}

void GIFTShowView::deleteShowGiftEvents() {
    if (deleteTimer_) deleteTimer_->invalidate();
    deleteTimer_.reset();
    // Must be reset together with the rows. If it stayed at 2, the next gift would raise it to 3
    // and insertGift would erase from an empty vector.
    giftCount_ = 0;
    giftShowContents_.clear();
    giftTable_->reloadData();
}

int GIFTShowView::numberOfRowsInSection(ui::TableView&, int) { return int(giftShowContents_.size()); }

ui::TableViewCellPtr GIFTShowView::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<GIFTShowTableCell>(&table);
    cell->parseEntity(giftShowContents_.at(std::size_t(indexPath.row)));
    return cell;
}

}  // namespace vyx
