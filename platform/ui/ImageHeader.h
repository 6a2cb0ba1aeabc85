#pragma once
// Reads an image's pixel size and EXIF orientation from the first bytes of a PNG, JPEG or
// GIF without decoding it, for callers that size a view before (or instead of) loading the
// picture, such as a remote image whose first bytes have arrived.
//
//   if (auto header = ImageHeader::read(firstBytes)) view.setSize(header->orientedPixelSize());
//
// The bytes may come from anywhere: truncated or hostile input gives nothing and is never
// read out of bounds. JPEG needs the bytes up to its frame header (after any Exif segment);
// PNG needs 24 bytes (more to find an eXIf chunk before the image data); GIF needs 10.
//
// Threading: pure functions.

#include <optional>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace vyx::ui {

struct ImageHeader {
    enum class Format { Png, Jpeg, Gif };

    Format format = Format::Png;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // The EXIF orientation tag, 1 to 8; 1 when absent or out of range.
    int orientation = 1;

    static std::optional<ImageHeader> read(std::string_view bytes);

    // Orientations 5 to 8 are quarter turns: width and height swap.
    Size orientedPixelSize() const;
};

}  // namespace vyx::ui
