#pragma once
// The room's chat list: a transparent list over the lower left of the video showing chat
// records as rounded bubbles, the newest at the bottom. It stamps each record with the chosen
// chat font and the time, folds a sender's repeated gift lines (same user, gift and kind,
// less than 3000 ms apart) into one row whose count adds up, keeps its length bounded
// (once more than 14 records were taken, every new row pushes the top one out), holds still
// behind an error line until the viewer taps it, and tells the room screen which line was
// tapped.
//
//   chat->insertMessageWithModel(line);       // on the main queue
//   chat->setSelectFontIdx(3);                // lines taken from now on are 17 points
//
// Time is core::Clock's wall time in milliseconds, so a manual clock drives the merging.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "platform/ui/Font.h"
#include "platform/ui/TableView.h"

namespace vyx {

class LiveRoomChatMessageView : public BasisView,
                                public LiveRoomDelegating,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    using Line = std::shared_ptr<LiveRoomChatMessageDetailModel>;
    // Records taken beyond this many push the top row out.
    static constexpr int64_t kMaxMessageCount = 14;
    // Gift lines of one sender for one gift closer than this fold into one row.
    static constexpr int64_t kMergeWindowMs = 3000;

    static std::shared_ptr<LiveRoomChatMessageView> initWithFrame(const ui::Rect& frame, int terType);
    LiveRoomChatMessageView(const ui::Rect& frame, int terType);

    int terType() const { return terType_; }
    // The chat font: an index into the sizes "14", "15", "16", "17"; any other index reads
    // as 0.
    int selectFontIdx() const { return selectFontIdx_; }
    void setSelectFontIdx(int fontIdx);
    const ui::Font& messageFont() const { return messageFont_; }

    // The rows, top to bottom.
    const std::vector<Line>& messages() const { return messages_; }
    int64_t messageCount() const { return messageCount_; }
    // Set while an error line was the last record taken: new records are dropped.
    bool wsContentError() const { return wsContentError_; }

    void insertMessageWithModel(Line line);
    void clearMessage();

    const std::shared_ptr<ui::TableView>& chatRoomTable() const { return chatRoomTable_; }

    // The table's data.
    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;

protected:
    void layoutSubviews() override;

private:
    // The row that absorbs `line`, or -1.
    int rowAbsorbing(const LiveRoomChatMessageDetailModel& line) const;
    void lineClicked(const Line& line);

    int terType_;
    int selectFontIdx_ = 0;
    ui::Font messageFont_;
    bool wsContentError_ = false;
    int64_t messageCount_ = 0;
    std::vector<Line> messages_;
    std::shared_ptr<ui::TableView> chatRoomTable_;
};

}  // namespace vyx
