/*
 * Holds the chat records in a vector and mirrors its changes into a table view, which reads row
 * count, cells and heights back from that vector. A record comes in through
 * insertMessageWithModel, where it is stamped, then folded into a row or appended, and the list
 * scrolls to its end. Vector and table have to change together between beginUpdates and
 * endUpdates, or the table's rows would no longer match the records. An error line closes this way
 * in until lineClicked removes it or clearMessage empties the list.
 */
#include "liveroom/overlays/LiveRoomChatMessageView.h"

#include <algorithm>
#include <cmath>

#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "liveroom/overlays/LiveRoomChatTableCell.h"
#include "liveroom/overlays/LiveRoomMenuView.h"
#include "platform/core/Clock.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/Text.h"

namespace vyx {
namespace live_room_chat_message_view_cpp {

// Converting a double outside the int64 range is undefined, so such values become 0; the negated
// comparison sends NaN the same way. The limit 9.0e18 lies just below the type's maximum of about
// 9.22e18.
int64_t wholeMilliseconds(double ms) {
    if (!(std::fabs(ms) < 9.0e18)) return 0;
    return static_cast<int64_t>(ms);
}

}  // namespace live_room_chat_message_view_cpp

std::shared_ptr<LiveRoomChatMessageView> LiveRoomChatMessageView::initWithFrame(const ui::Rect& frame, int terType) {
    auto list = std::make_shared<LiveRoomChatMessageView>(frame, terType);
    auto& table = list->chatRoomTable_;
    table = ui::TableView::create(list->bounds(), ui::TableViewStyle::Plain);
    // The table refers back to the list weakly, since the list owns the table. weakSelf needs an
    // existing shared owner, which is why the table is set up here and not in the constructor.
    table->setDataSource(list->weakSelf<LiveRoomChatMessageView>());
    table->setDelegate(list->weakSelf<LiveRoomChatMessageView>());
    // Exact heights only: every record knows its row height.
    table->setEstimatedRowHeight(0);
    table->setEstimatedSectionHeaderHeight(0);
    table->setEstimatedSectionFooterHeight(0);
    table->setSectionFooterHeight(0);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(ui::Color::clear());
    table->setShowsVerticalScrollIndicator(false);
    table->setShowsHorizontalScrollIndicator(false);
    table->setAllowsSelection(false);
    list->addSubview(table);
    return list;
}

LiveRoomChatMessageView::LiveRoomChatMessageView(const ui::Rect& frame, int terType)
    : BasisView(frame), terType_(terType), messageFont_(LiveRoomMenuView::chatFont(terType, 0)) {
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::clear());
}

// The font is taken from the corrected index, not from the argument, so both fields agree. Rows
// already in the list keep the font they were stamped with.
void LiveRoomChatMessageView::setSelectFontIdx(int fontIdx) {
    selectFontIdx_ = LiveRoomMenuView::validFontIdx(fontIdx);
    messageFont_ = LiveRoomMenuView::chatFont(terType_, selectFontIdx_);
}

void LiveRoomChatMessageView::insertMessageWithModel(Line line) {
    if (!line || wsContentError_) return;
    line->userSelectMessageFont = messageFont_;
    line->time = core::Clock::wallTime() * 1000;
    // Counts records taken, not rows: folding adds to it and removing an error line does not lower
    // it.
    ++messageCount_;

    auto& table = *chatRoomTable_;
    table.beginUpdates();
    // The time has to be stamped before this search, which measures the line's age against the
    // rows.
    if (const int row = rowAbsorbing(*line); row >= 0) {
        auto& kept = *messages_[row];
        kept.giftnum = core::text::fromInteger(core::saturatingAdd(
            core::text::integerValue(kept.giftnum), core::text::integerValue(line->giftnum)));
        table.reloadRows({ui::IndexPath::forRow(row, 0)}, ui::TableViewRowAnimation::None);
        // Moving the row's time forward lets the window slide, so gifts 2.5 s apart keep folding
        // however long the series lasts.
        kept.time = line->time;
    } else {
        // With 14 rows, row 0 is deleted and the vector shrinks to 13 before the new record makes
        // it 14 again, so the insertion below names row 13, its place after the deletion.
        if (messageCount_ > kMaxMessageCount && !messages_.empty()) {
            table.deleteRows({ui::IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::None);
            messages_.erase(messages_.begin());
        }
        messages_.push_back(line);
        table.insertRows({ui::IndexPath::forRow(static_cast<int>(messages_.size()) - 1, 0)},
                         ui::TableViewRowAnimation::Bottom);
    }
    table.endUpdates();
    // Scrolling waits for endUpdates, because the new row is not part of the table before that.
    if (!messages_.empty()) {
        table.scrollToRow(ui::IndexPath::forRow(static_cast<int>(messages_.size()) - 1, 0), ui::TableViewScrollPosition::None,
                          false);
    }
    // Set last, so that the error line itself still gets in and only its successors are dropped.
    wsContentError_ = line->type == LiveRoomChatMessageDetailModel::kErrorLine;
}

int LiveRoomChatMessageView::rowAbsorbing(const LiveRoomChatMessageDetailModel& line) const {
    using live_room_chat_message_view_cpp::wholeMilliseconds;
    // A missing user or gift equals nothing, so lines without a gift never fold.
    if (line.userid.empty() || line.giftid.empty()) return -1;
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        const auto& row = *messages_[i];
        if (row.userid != line.userid || row.giftid != line.giftid || row.type != line.type) continue;
        // A gap of 2999 ms folds and one of 3000 ms does not. A matching row that is too old does
        // not end the search, as a newer one may follow further down.
        if (wholeMilliseconds(line.time) - wholeMilliseconds(row.time) < kMergeWindowMs) return static_cast<int>(i);
    }
    return -1;
}

void LiveRoomChatMessageView::clearMessage() {
    // The vector is emptied before the reload, since the table asks it for the row count.
    messages_.clear();
    chatRoomTable_->reloadData();
    messageCount_ = 0;
    wsContentError_ = false;
}

void LiveRoomChatMessageView::lineClicked(const Line& line) {
    // The delegate hears of the tap while the line is still listed.
    if (auto delegate = this->delegate()) delegate->chatMessageViewWithClickedCellEntity(*this, line);
    if (line->type != LiveRoomChatMessageDetailModel::kErrorLine) return;
    // The row is found by its record: the index the cell was filled with may be stale.
    auto found = std::find(messages_.begin(), messages_.end(), line);
    // The delegate may have cleared the list during its call, in which case there is no row left
    // to remove.
    if (found == messages_.end()) return;
    chatRoomTable_->beginUpdates();
    chatRoomTable_->deleteRows({ui::IndexPath::forRow(static_cast<int>(found - messages_.begin()), 0)},
                               ui::TableViewRowAnimation::None);
    messages_.erase(found);
    chatRoomTable_->endUpdates();
    wsContentError_ = false;
}

int LiveRoomChatMessageView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(messages_.size());
}

ui::TableViewCellPtr LiveRoomChatMessageView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::cellWithTableView<LiveRoomChatTableCell>(&tableView);
    cell->setTag(indexPath.row);
    cell->parseEntity(messages_[indexPath.row]);
    // The handler holds the list weakly; a strong pointer would close a cycle from list to table
    // to cell and back.
    cell->setHandleClickedCellEvents([weak = weakSelf<LiveRoomChatMessageView>()](const Line& line, int) {
        if (auto list = weak.lock()) list->lineClicked(line);
    });
    return cell;
}

std::optional<double> LiveRoomChatMessageView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    return messages_[indexPath.row]->cellHeight();
}

// The table follows the list's size but sits at the origin of the list's own coordinates.
void LiveRoomChatMessageView::layoutSubviews() {
    BasisView::layoutSubviews();
    chatRoomTable_->setFrame({0, 0, bounds().width(), bounds().height()});
}

}  // namespace vyx
