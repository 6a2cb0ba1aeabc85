#pragma once
// Starts the Flash-style animation of a gift-effect package over an effect player, the same
// way for both effect players: a FlashViewNew on "prefix" in the "img" folder, over the
// host's bounds, scaled to the design width ("size_x" by "size_y"), playing its first
// animation for `loops` loops (0: endless).
//
//   FlashEffect::start(self<ui::View>(), playerDictionary, loops, [weak](auto flash) {
//       if (!flash) ... the effect cannot play: end it ...
//       flash->setOnEventBlock(...);
//   });
//
// The file is read and its pictures decoded on core::globalQueue(); the player is built,
// added and started on the main queue, and `started` answers there, once, while the host
// is still there: with null, and nothing added to the host, when the file does not load
// (or its pictures are over budget), holds no animation, or its first animation does not
// start (no frames).
//
// Threading: call on the main thread.

#include <functional>
#include <memory>

#include "gifts/flash/FlashViewNew.h"
#include "platform/core/Json.h"
#include "platform/ui/View.h"

namespace vyx::FlashEffect {

using Started = std::function<void(std::shared_ptr<FlashViewNew> flash)>;

void start(const std::shared_ptr<ui::View>& host, const core::Json& playerDictionary, unsigned loops, Started started);

}  // namespace vyx::FlashEffect
