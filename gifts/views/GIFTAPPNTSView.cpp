#include "gifts/views/GIFTAPPNTSView.h"

#include "platform/core/Queues.h"

namespace vyx {

std::shared_ptr<GIFTAPPNTSView> GIFTAPPNTSView::create(const ui::Rect& frame) {
    auto bar = std::make_shared<GIFTAPPNTSView>(frame);
    bar->setHidden(true);
    bar->initializeUserInterface();
    return bar;
}

void GIFTAPPNTSView::setGiftShowModel(Notice notice) {
    if (!notice) return;
    {
        std::lock_guard guard(queueLock_);
        queue_.push_back(std::move(notice));
    }
    core::mainQueue().async([weak = weakSelf<GIFTAPPNTSView>()] {
        if (auto self = weak.lock()) self->showNextNoticeIfIdle();
    });
}

std::deque<GIFTAPPNTSView::Notice> GIFTAPPNTSView::queuedNotices() const {
    std::lock_guard guard(queueLock_);
    return queue_;
}

void GIFTAPPNTSView::showNextNoticeIfIdle() {
    if (shownNotice_) return;
    {
        std::lock_guard guard(queueLock_);
        if (queue_.empty()) return;
        shownNotice_ = std::move(queue_.front());
        queue_.pop_front();
    }
    setHidden(false);
}

}  // namespace vyx
