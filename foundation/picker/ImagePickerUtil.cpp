/*
 * Leads one picture request through a chain of callbacks: source sheet, availability check, camera
 * permission, picker, delivery. The editing choice and the completion are stored in the util at
 * the start and read again when the picker is presented or finishes, so a second request started
 * meanwhile replaces them for both. The sheet and permission callbacks hold the util weakly and
 * end the chain when it is gone.
 */
#include "foundation/picker/ImagePickerUtil.h"

#include <string>
#include <utility>

#include "foundation/popups/AlertUtil.h"
#include "platform/kits/CaptureDeviceAuthorization.h"
#include "platform/kits/PhotoAlbum.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace vyx {
namespace image_picker_util_cpp {

// AlertUtil reports cancel as 0 and the listed titles from 1 in order, so these values must follow
// the order of the titles passed in pickImageEditing.
constexpr int kCameraChoice = 1;
constexpr int kLibraryChoice = 2;

std::shared_ptr<ui::ViewController> keyRootScreen() {
    auto window = ui::Application::sharedApplication().keyWindow();
    return window ? window->rootViewController() : nullptr;
}

}  // namespace image_picker_util_cpp

void ImagePickerUtil::pickImageEditing(bool editing, ImagePickerBlock handler) {
    allowEditing_ = editing;
    imagePickerBlock_ = std::move(handler);
    AlertUtil::presentAlertWithTitle(
        "", kImagePickerSourceMessage, {kImagePickerCameraTitle, kImagePickerLibraryTitle},
        ui::AlertControllerStyle::ActionSheet, [weak = weakSelf<ImagePickerUtil>()](int index, const std::string&) {
            auto self = weak.lock();
            if (!self) return;
            // Cancel arrives as index 0 and matches neither branch, so the request ends without a
            // call to the completion.
            if (index == image_picker_util_cpp::kCameraChoice) {
                self->takePhotosWithSourceType(kits::ImagePickerSourceType::Camera);
            } else if (index == image_picker_util_cpp::kLibraryChoice) {
                self->takePhotosWithSourceType(kits::ImagePickerSourceType::PhotoLibrary);
            }
        });
}

void ImagePickerUtil::takePhotosWithSourceType(kits::ImagePickerSourceType source) {
    // Checked before the permission, so a device without the source never prompts the user for
    // access.
    if (!kits::ImagePickerController::isSourceTypeAvailable(source)) {
        const bool camera = source == kits::ImagePickerSourceType::Camera;
        AlertUtil::presentAlertViewWithTitle("", camera ? kCameraUnavailableMessage : kPhotoLibraryUnavailableMessage,
                                             "确定", nullptr);
        return;
    }
    authorizeWithCompletion([weak = weakSelf<ImagePickerUtil>(), source](bool granted) {
        auto self = weak.lock();
        if (!self) return;
        if (granted) {
            self->presentPicker(source);
        } else {
            showPermissionAlert();
        }
    });
}

// The completion runs before this returns when the status is already settled, and later when the
// user has to be asked; callers must work with both.
void ImagePickerUtil::authorizeWithCompletion(std::function<void(bool granted)> completion) {
    if (!completion) return;
    using kits::AuthorizationStatus;
    using kits::CaptureDeviceAuthorization;
    // With no status to report there is nothing to refuse, so access counts as granted.
    if (!CaptureDeviceAuthorization::canReportAuthorizationStatus()) {
        completion(true);
        return;
    }
    switch (CaptureDeviceAuthorization::authorizationStatusForVideo()) {
        case AuthorizationStatus::Restricted:
        case AuthorizationStatus::Denied:
            completion(false);
            return;
        case AuthorizationStatus::Authorized:
            completion(true);
            return;
        case AuthorizationStatus::NotDetermined:
            CaptureDeviceAuthorization::requestAccessForVideo(std::move(completion));
            return;
    }
}

void ImagePickerUtil::presentPicker(kits::ImagePickerSourceType source) {
    auto root = image_picker_util_cpp::keyRootScreen();
    // Without a key window or root screen the request ends silently and the completion is not
    // called.
    if (!root) return;
    auto picker = kits::ImagePickerController::create();
    picker->setSourceType(source);
    picker->setDelegate(weakSelf<ImagePickerUtil>());
    picker->setAllowsEditing(allowEditing_);
    root->presentViewController(picker, true);
}

void ImagePickerUtil::showPermissionAlert() {
    // The true argument gives the first button the cancel style; its null handler means it only
    // closes the alert.
    AlertUtil::presentAlertViewWithTitle(kCameraPermissionTitle, "", "取消", kOpenSettingsTitle, true, nullptr, [] {
        ui::Application::sharedApplication().openURL(ui::kApplicationOpenSettingsURLString);
    });
}

void ImagePickerUtil::imagePickerControllerDidFinishPickingMediaWithInfo(kits::ImagePickerController& picker,
                                                                         const kits::ImagePickerMediaInfo& info) {
    // The picker's own setting decides, not allowEditing_, which may have changed since it was
    // presented. With editing on and no edited image the result is null; the original is not used
    // instead.
    auto picture = picker.allowsEditing() ? info.editedImage : info.originalImage;
    if (picker.sourceType() == kits::ImagePickerSourceType::Camera) {
        kits::PhotoAlbum::writeImageToSavedPhotosAlbum(picture);
    }
    // The completion may let this util go or start another pick that replaces it; run a copy
    // and finish the dismissal with the util alive.
    auto keepAlive = self<ImagePickerUtil>();
    if (auto block = imagePickerBlock_) block(picture);
    picker.dismissViewController(true);
}

void ImagePickerUtil::imagePickerControllerDidCancel(kits::ImagePickerController& picker) {
    // The stored completion is neither called nor cleared here.
    picker.dismissViewController(true);
}

}  // namespace vyx
