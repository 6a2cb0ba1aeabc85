#pragma once
// Ties a button's tap to an operation of the overlay that holds it, without the button
// keeping the overlay alive.
//
//   OverlayTap::onTap(card->moreBtn(), card, &LiveRoomUserDetailMessageView::moreClicked);
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/Button.h"

namespace vyx::OverlayTap {

template <class Overlay>
void onTap(const std::shared_ptr<ui::Button>& button, const std::shared_ptr<Overlay>& overlay,
           void (Overlay::*action)()) {
    button->addTarget(overlay, [weak = std::weak_ptr<Overlay>(overlay), action](ui::Control&) {
        if (auto self = weak.lock()) ((*self).*action)();
    }, ui::ControlEvent::TouchUpInside);
}

}  // namespace vyx::OverlayTap
