/*
 * Keeps the written pictures in one process-wide list, in the order written, for tests to read
 * back and clear.
 */
#include "platform/kits/PhotoAlbum.h"

#include "platform/core/SharedInstances.h"

namespace vyx::kits {
namespace photo_album_cpp {

// Callers get the reference that enrolShared returned on the first call, not images itself.
std::vector<ui::ImagePtr>& saved() {
    static std::vector<ui::ImagePtr> images;
    static std::vector<ui::ImagePtr>& enrolled = core::enrolShared(images);
    return enrolled;
}

}  // namespace photo_album_cpp

void PhotoAlbum::writeImageToSavedPhotosAlbum(const ui::ImagePtr& image) {
    if (image) photo_album_cpp::saved().push_back(image);
}

const std::vector<ui::ImagePtr>& PhotoAlbum::savedImages() { return photo_album_cpp::saved(); }

void PhotoAlbum::resetForTesting() { photo_album_cpp::saved().clear(); }

}  // namespace vyx::kits
