#pragma once
// The room's side list of received gifts, above the chat list: at most two rows of who gave
// which gift and how many. Repeated gifts of one sender and gift add up in one row, whose
// count pulses; a new gift pushes the older of two rows out; 5 seconds after the last gift
// the list empties and sums start afresh.
//
//   giftShowView_ = GIFTShowView::create({10, chatTop - 150, 300, 80});
//   giftShowView_->insertNewGiftWithModel(ReceiveGiftModel::modelWithDictionary(frame->data));
//
// Threading: insertNewGiftWithModel from any thread (the work is queued on the main queue,
// in call order); everything else on the main thread, which alone touches the rows, so
// they need no lock.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "gifts/records/ReceiveGiftModel.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/TableView.h"

namespace vyx {

class GIFTShowView : public BasisView, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr double kClearDelay = 5;
    static constexpr int64_t kMaxRows = 2;

    static std::shared_ptr<GIFTShowView> create(const ui::Rect& frame);
    using BasisView::BasisView;
    ~GIFTShowView() override;

    // A missing record is ignored.
    void insertNewGiftWithModel(std::shared_ptr<ReceiveGiftModel> gift);
    // Empties the list; the clear timer runs it.
    void deleteShowGiftEvents();
    // The room was left: the list empties at once, and gifts handed in before this that are
    // still on their way to the main queue are not shown.
    void removeAllGifts();

    const std::shared_ptr<ui::TableView>& giftTable() const { return giftTable_; }
    // One record per row, in row order.
    const std::vector<std::shared_ptr<ReceiveGiftModel>>& giftShowContents() const { return giftShowContents_; }
    const std::shared_ptr<core::Timer>& deleteTimer() const { return deleteTimer_; }
    int64_t giftCount() const { return giftCount_; }

    void initializeUserInterface() override;

    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;

private:
    void insertGift(const std::shared_ptr<ReceiveGiftModel>& gift);
    void restartDeleteTimer();
    std::shared_ptr<ReceiveGiftModel> rowToMergeInto(const ReceiveGiftModel& gift) const;
    void reloadRowOf(const std::shared_ptr<ReceiveGiftModel>& gift);

    std::shared_ptr<ui::TableView> giftTable_;
    std::vector<std::shared_ptr<ReceiveGiftModel>> giftShowContents_;
    std::shared_ptr<core::Timer> deleteTimer_;
    int64_t giftCount_ = 0;
    // Counts the rooms left; a gift carries the count it was handed in at.
    std::atomic<uint64_t> roomShown_{0};
};

}  // namespace vyx
