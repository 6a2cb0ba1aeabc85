#pragma once
// The site-wide gift notice bar under the room's top strip: a big gift given in any room
// runs across it as a line of text. It stays hidden until the first notice arrives; notices
// that arrive while one is on show wait their turn in arrival order.
//
//   giftNTSView_ = GIFTAPPNTSView::create({10, pointStripBottom + 2, W - 20, 20});
//   giftNTSView_->setGiftShowModel(chatLine);   // a chat-line record marked isGiftShow
//
// Threading: setGiftShowModel from any thread (the queue has its own lock; the bar changes
// on the main queue); everything else on the main thread.

#include <deque>
#include <memory>
#include <mutex>

#include "foundation/base/BasisView.h"

namespace vyx {

class LiveRoomChatMessageDetailModel;

class GIFTAPPNTSView : public BasisView {
public:
    using Notice = std::shared_ptr<LiveRoomChatMessageDetailModel>;

    static std::shared_ptr<GIFTAPPNTSView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    // Queues the notice; an idle bar shows the first queued one. A missing record is ignored.
    void setGiftShowModel(Notice notice);

    // The notice on show (null while idle) and those waiting behind it.
    const Notice& shownNotice() const { return shownNotice_; }
    std::deque<Notice> queuedNotices() const;

private:
    void showNextNoticeIfIdle();

    mutable std::mutex queueLock_;
    std::deque<Notice> queue_;  // guarded by queueLock_
    Notice shownNotice_;
};

}  // namespace vyx
