#pragma once
// Starts the Flash-style animation of a gift-effect package over an effect player, the same
// way for both effect players: a FlashViewNew on "prefix" in the "img" folder, over the
// host's bounds, scaled to the design width ("size_x" by "size_y"), playing its first
// animation for `loops` loops (0: endless).
//
//   auto flash = FlashEffect::start(*this, playerDictionary, loops);
//   if (!flash) ... the effect cannot play: end it ...
//   flash->setOnEventBlock(...);
//
// Null, with nothing added to the host, when the file does not load, holds no animation, or
// its first animation does not start (no frames).
//
// Threading: main thread only; the load reads the files at once.

#include <memory>

#include "gifts/flash/FlashViewNew.h"
#include "platform/core/Json.h"
#include "platform/ui/View.h"

namespace vyx::FlashEffect {

std::shared_ptr<FlashViewNew> start(ui::View& host, const core::Json& playerDictionary, unsigned loops);

}  // namespace vyx::FlashEffect
