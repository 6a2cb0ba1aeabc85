#pragma once
// The room's chat list: chat, gift and notice lines from the frame dispatcher, in the chat
// font the viewer chose in the room menu. A tap on a line asks the room screen to act on it.
//
// Least form: the lines it is given and the font index; folding, trimming and the look come
// with the chat line model.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"

namespace vyx {

class LiveRoomChatMessageView : public BasisView, public LiveRoomDelegating {
public:
    using Line = std::shared_ptr<LiveRoomChatMessageDetailModel>;

    static std::shared_ptr<LiveRoomChatMessageView> initWithFrame(const ui::Rect& frame, int terType) {
        return std::make_shared<LiveRoomChatMessageView>(frame, terType);
    }
    LiveRoomChatMessageView(const ui::Rect& frame, int terType) : BasisView(frame), terType_(terType) {}

    int terType() const { return terType_; }
    // The chat font: an index into the sizes "14", "15", "16", "17".
    int selectFontIdx() const { return selectFontIdx_; }
    void setSelectFontIdx(int fontIdx) { selectFontIdx_ = fontIdx; }

    const std::vector<Line>& messages() const { return messages_; }
    void insertMessageWithModel(Line line) { messages_.push_back(std::move(line)); }
    void clearMessage() { messages_.clear(); }

    // A tap on a line.
    void messageClicked(const Line& line);

private:
    int terType_;
    int selectFontIdx_ = 0;
    std::vector<Line> messages_;
};

}  // namespace vyx
