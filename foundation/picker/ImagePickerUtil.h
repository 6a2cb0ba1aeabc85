#pragma once
// Gets one picture from the user for a screen (avatar, cover, profile pictures, a show's
// cover): asks whether to take a photo or choose one from the library, checks that the
// source exists and that the app may use the camera, presents the image picker on the key
// window's root screen and hands the chosen (optionally cropped) picture back. Photos
// taken with the camera are also saved to the photo album.
//
//   imagePicker_ = ImagePickerUtil::create();            // the screen keeps it while it works
//   imagePicker_->pickImageEditing(true, [weak](ui::ImagePtr picture) { ... upload ... });
//
// The completion runs only for a picked picture (null when the picker gave none): never on
// a cancelled sheet or picker, a missing source or a refused camera permission. The
// camera permission is asked for the photo library too, so a refused camera blocks both.
// Refused, the alert "没有相机权限，请到设置-青禾兔-相机里开启" offers "取消" and "前往设置"
// (the app's page in the system settings). Callbacks hold the util weakly: a util let go
// while the sheet, an alert or the picker is open simply does nothing more.
//
// Threading: main thread only; the permission answer comes back on the main queue.

#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/ui/Image.h"

namespace vyx {

inline constexpr const char* kImagePickerSourceMessage = "请选择您要上传的资料";
inline constexpr const char* kImagePickerCameraTitle = "拍照上传";
inline constexpr const char* kImagePickerLibraryTitle = "从相册选择";
inline constexpr const char* kCameraUnavailableMessage = "该设备摄像头不可用";
inline constexpr const char* kPhotoLibraryUnavailableMessage = "系统图库不可用";
inline constexpr const char* kCameraPermissionTitle = "没有相机权限，请到设置-青禾兔-相机里开启";
inline constexpr const char* kOpenSettingsTitle = "前往设置";

class ImagePickerUtil : public core::Object, public kits::ImagePickerControllerDelegate {
public:
    using ImagePickerBlock = std::function<void(ui::ImagePtr picture)>;

    static std::shared_ptr<ImagePickerUtil> create() { return std::make_shared<ImagePickerUtil>(); }

    bool allowEditing() const { return allowEditing_; }
    void setAllowEditing(bool allow) { allowEditing_ = allow; }
    const ImagePickerBlock& imagePickerBlock() const { return imagePickerBlock_; }
    void setImagePickerBlock(ImagePickerBlock block) { imagePickerBlock_ = std::move(block); }

    // Keeps the choice and the completion (replacing earlier ones) and shows the source sheet.
    void pickImageEditing(bool editing, ImagePickerBlock handler);
    // Opens one source directly: availability, then the camera permission, then the picker.
    void takePhotosWithSourceType(kits::ImagePickerSourceType source);
    // Whether the app may use the camera; asks the user when it has not been decided yet.
    static void authorizeWithCompletion(std::function<void(bool granted)> completion);

    void imagePickerControllerDidFinishPickingMediaWithInfo(kits::ImagePickerController& picker,
                                                            const kits::ImagePickerMediaInfo& info) override;
    void imagePickerControllerDidCancel(kits::ImagePickerController& picker) override;

private:
    void presentPicker(kits::ImagePickerSourceType source);
    static void showPermissionAlert();

    bool allowEditing_ = false;
    ImagePickerBlock imagePickerBlock_;
};

}  // namespace vyx
