#pragma once
// The site-wide gift notice bar under the room's top strip: a big gift given in any room
// slides across it as a line of text, on the notice's own gradient and border, after an
// optional horn icon. It stays hidden until the first notice arrives; notices that arrive
// while one is on show wait their turn in arrival order (at most kMaxWaitingNotices: a busy
// site's oldest waiting notice gives way to the newest), and the bar hides when the last
// one is done. Each notice takes 5.5 s: 2 s with the text waiting at the right edge, then
// 3.5 s sliding to the left edge.
//
//   giftNTSView_ = GIFTAPPNTSView::create({10, pointStripBottom + 2, W - 20, 20});
//   giftNTSView_->setGiftShowModel(chatLine);   // a chat-line record marked isGiftShow
//
// The label shows the notice's rendered text (its colour ranges); the plain text sizes it.
//
// The horn's size comes from the remote-image loader: the notice is laid out and its slide
// starts when the loader answers (at once for a picture it holds). No picture, or one of
// zero size, means no horn.
//
// Threading: main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class LiveRoomChatMessageDetailModel;

class GIFTAPPNTSView : public BasisView {
public:
    using Notice = std::shared_ptr<LiveRoomChatMessageDetailModel>;
    static constexpr double kSlideDelay = 2;
    static constexpr double kSlideDuration = 3.5;
    static constexpr std::size_t kMaxWaitingNotices = 20;

    static std::shared_ptr<GIFTAPPNTSView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    // Queues the notice; an idle bar shows itself and the first queued one. A missing record
    // is ignored.
    void setGiftShowModel(Notice notice);
    // The room was left: the notice on show and the waiting ones go, and the bar hides.
    void removeAllNotices();

    bool isRun() const { return isRun_; }
    const Notice& giftShowModel() const { return giftShowModel_; }
    // Waiting notices, oldest first; the one on show stays first until it is done.
    const std::deque<Notice>& giftShowContetns() const { return giftShowContetns_; }
    const std::shared_ptr<ui::ImageView>& tipicImageV() const { return tipicImageV_; }
    const std::shared_ptr<ui::View>& labelView() const { return labelView_; }
    const std::shared_ptr<ui::Label>& scrollLabel() const { return scrollLabel_; }

    void initializeUserInterface() override;

private:
    void start();
    void paint(const LiveRoomChatMessageDetailModel& notice);
    void slide(LiveRoomChatMessageDetailModel& notice, const ui::ImagePtr& horn);
    void finishNotice();

    bool isRun_ = false;
    // Counts the notices put on show; a slide or horn that answers for an earlier one, or
    // for one removed with the room, does nothing.
    uint64_t noticeOnShow_ = 0;
    Notice giftShowModel_;
    std::shared_ptr<ui::ImageView> tipicImageV_;
    std::shared_ptr<ui::View> labelView_;
    std::shared_ptr<ui::Label> scrollLabel_;
    std::deque<Notice> giftShowContetns_;
};

}  // namespace vyx
