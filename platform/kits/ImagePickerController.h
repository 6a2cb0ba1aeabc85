#pragma once
// Stands in for the system image picker: a screen that lets the user take a photo with the
// camera or choose one from the photo library, optionally cropping it, and reports the
// choice (or a cancel) to its delegate. Whether a source exists on this device is a class
// question that tests answer; the user's pick or cancel is raised by the test. The library
// source also lists the device's library (the setting photoLibraryFolder, as
// AssetPickerView.h reads it) by file name: a tap on a picture's name picks it, the same
// picture standing for the cropped one when cropping is offered. The picture is read and
// decoded off the main thread, within a pixel budget (LibraryPicture.h): a larger one, or a
// file that is no picture, picks nothing. The camera shows nothing.
//
//   auto picker = kits::ImagePickerController::create();
//   picker->setSourceType(kits::ImagePickerSourceType::Camera);
//   picker->setDelegate(weakSelf<MyScreen>());
//   root->presentViewController(picker, true);
//   picker->simulateFinishPicking({photo, cropped});   // a test, acting as the user
//
// Both sources are available until a test says otherwise.
//
// Threading: main thread only.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

namespace vyx::kits {

// The platform's source numbers.
enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1 };

// What the user picked: the picture as taken or chosen, and the cropped one (only when the
// picker offered cropping). Either may be missing.
struct ImagePickerMediaInfo {
    ui::ImagePtr originalImage;
    ui::ImagePtr editedImage;
};

class ImagePickerController;

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController& /*picker*/,
                                                                    const ImagePickerMediaInfo& /*info*/) {}
    virtual void imagePickerControllerDidCancel(ImagePickerController& /*picker*/) {}
};

class ImagePickerController : public ui::ViewController {
public:
    static std::shared_ptr<ImagePickerController> create() { return std::make_shared<ImagePickerController>(); }

    static bool isSourceTypeAvailable(ImagePickerSourceType source);

    ImagePickerSourceType sourceType() const { return sourceType_; }
    void setSourceType(ImagePickerSourceType source) { sourceType_ = source; }
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    const std::weak_ptr<ImagePickerControllerDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // The library's picture names, once listed.
    const std::vector<std::shared_ptr<ui::Button>>& pictureButtons() const { return pictureButtons_; }

    // --- For tests ---
    static void setSourceTypeAvailable(ImagePickerSourceType source, bool available);
    static void resetForTesting();
    // The user picked a picture / closed the picker: the delegate hears of it, if it is alive.
    void simulateFinishPicking(const ImagePickerMediaInfo& info);
    void simulateCancel();

protected:
    void viewDidLoad() override;

private:
    void showLibrary(const std::vector<std::filesystem::path>& pictures);
    void pickFile(const std::filesystem::path& picture);

    std::vector<std::shared_ptr<ui::Button>> pictureButtons_;
    ImagePickerSourceType sourceType_ = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate_;
};

}  // namespace vyx::kits
