#include "platform/kits/ImagePickerController.h"

#include "platform/core/SharedInstances.h"

namespace vyx::kits {
namespace image_picker_controller_cpp {

struct Availability {
    bool photoLibrary = true;
    bool camera = true;
};

Availability& availability() {
    static Availability shared;
    static Availability& enrolled = core::enrolShared(shared);
    return enrolled;
}

bool& flagFor(ImagePickerSourceType source) {
    auto& sources = availability();
    return source == ImagePickerSourceType::Camera ? sources.camera : sources.photoLibrary;
}

}  // namespace image_picker_controller_cpp

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType source) {
    return image_picker_controller_cpp::flagFor(source);
}

void ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType source, bool available) {
    image_picker_controller_cpp::flagFor(source) = available;
}

void ImagePickerController::resetForTesting() { image_picker_controller_cpp::availability() = {}; }

void ImagePickerController::simulateFinishPicking(const ImagePickerMediaInfo& info) {
    // The delegate may dismiss this picker; keep it alive through the call.
    auto keepAlive = self<ImagePickerController>();
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

void ImagePickerController::simulateCancel() {
    auto keepAlive = self<ImagePickerController>();
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
}

}  // namespace vyx::kits
