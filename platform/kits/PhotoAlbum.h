#pragma once
// Stands in for the system's saved-photos album: the app writes pictures into it (photos
// it took with the camera) and asks for no answer. The album keeps what was written so
// tests can read it back.
//
//   kits::PhotoAlbum::writeImageToSavedPhotosAlbum(photo);
//
// Threading: main thread only.

#include <vector>

#include "platform/ui/Image.h"

namespace vyx::kits {

class PhotoAlbum {
public:
    // Nothing is written for a missing picture.
    static void writeImageToSavedPhotosAlbum(const ui::ImagePtr& image);

    // --- For tests ---
    static const std::vector<ui::ImagePtr>& savedImages();
    static void resetForTesting();
};

}  // namespace vyx::kits
