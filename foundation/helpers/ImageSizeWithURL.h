#pragma once
// The pixel size of a remote picture, for views that size themselves to it before showing it
// (the gift notice bar, the user centre's banners). Only the picture's first bytes are asked
// for (an HTTP range), as many as its header needs, and nothing is decoded; quarter-turn EXIF
// orientations (5 to 8) swap width and height.
//
//   CutHelp::getImageSizeWithURL(banner.picSrc, [weak](ui::Size size) { ...main thread... });
//
// The address is a text (a URL as text); any other value, an empty text, a failed request, a
// reply that is not a PNG, JPEG or GIF, or a header not found within kMaxImageHeaderBytes
// gives the zero size. A server that ignores the range sends the whole picture: the probe
// stops reading at the bytes it asked for and reads the header from those. Whatever the
// outcome, the completion runs once, later, on the main queue.
//
// Threading: call on the main thread; every probe runs on one shared session's thread.

#include <cstddef>
#include <functional>

#include "platform/core/Json.h"
#include "platform/ui/Geometry.h"

namespace vyx::CutHelp {

using ImageSizeCompletion = std::function<void(ui::Size pixelSize)>;

// The first request asks for this much; a JPEG whose frame header lies further (a large Exif
// thumbnail) is asked again for four times as much, up to kMaxImageHeaderBytes.
inline constexpr std::size_t kFirstImageHeaderBytes = 64 * 1024;
inline constexpr std::size_t kMaxImageHeaderBytes = 4 * 1024 * 1024;

void getImageSizeWithURL(const core::Json& address, ImageSizeCompletion completion);

}  // namespace vyx::CutHelp
