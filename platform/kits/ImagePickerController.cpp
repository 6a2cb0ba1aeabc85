/*
 * Lists the still pictures of the photo library folder as a column of text buttons and turns a tap
 * on one into a delegate call. viewDidLoad asks for the library, the reply builds the buttons in
 * showLibrary, a button hands its path to pickFile, and the decoded image leaves through
 * simulateFinishPicking, the same way a test's pick does. The callbacks on this path hold the
 * controller weakly, so a result that arrives after it is gone is dropped. Which sources are
 * available is process-wide state, and listing and picking do not consult it.
 */
#include "platform/kits/ImagePickerController.h"

#include "platform/core/SharedInstances.h"
#include "platform/kits/AssetPickerView.h"
#include "platform/kits/LibraryPicture.h"
#include "platform/store/Settings.h"
#include "platform/ui/Screen.h"

namespace vyx::kits {
namespace image_picker_controller_cpp {

struct Availability {
    bool photoLibrary = true;
    bool camera = true;
};

Availability& availability() {
    static Availability shared;
    // A function static is initialised once, so the enrolment runs on the first call only, and
    // later calls reuse the reference it returned.
    static Availability& enrolled = core::enrolShared(shared);
    return enrolled;
}

// Returns a reference so that the getter and the setter work on the same flag. A value other than
// Camera selects the photo library's flag.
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

// Assigns a fresh value into the same object, so both flags return to their initial true and
// references to the object stay valid.
void ImagePickerController::resetForTesting() { image_picker_controller_cpp::availability() = {}; }

void ImagePickerController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    // The source is read here only, so it has to be set before the view loads; changing it later
    // neither adds nor removes the list.
    if (sourceType_ != ImagePickerSourceType::PhotoLibrary) return;
    AssetPickerView::loadLibrary(store::Settings::current().photoLibraryFolder,
                                 [weak = weakSelf<ImagePickerController>()](AssetPickerView::Records library) {
                                     auto self = weak.lock();
                                     if (!self) return;
                                     std::vector<std::filesystem::path> pictures;
                                     for (const auto& record : library) {
                                         // Videos are dropped here, so a button's index counts
                                         // pictures only, in the order the library delivered them.
                                         if (!record.isVideo) pictures.push_back(record.path);
                                     }
                                     self->showLibrary(pictures);
                                 });
}

void ImagePickerController::showLibrary(const std::vector<std::filesystem::path>& pictures) {
    constexpr double kRowHeight = 44;
    const double width = ui::Screen::mainScreen().bounds().width();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Rows start at y = 70 and are 44 points apart: the third picture (i = 2) sits at 70 + 2 *
        // 44 = 158.
        auto name = ui::Button::create(ui::ButtonType::Custom,
                                       {15, 70 + static_cast<double>(i) * kRowHeight, width - 30, kRowHeight});
        name->setTitle(pictures[i].filename().string(), ui::ControlState::Normal);
        name->setTitleColor(ui::Color::black(), ui::ControlState::Normal);
        name->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        // The controller owns the button, so a strong capture here would be a cycle that keeps
        // both alive. The path is copied because the list it comes from ends with the listing
        // callback.
        name->addTarget(
            name,
            [weak = weakSelf<ImagePickerController>(), picture = pictures[i]](ui::Control&) {
                if (auto self = weak.lock()) self->pickFile(picture);
            },
            ui::ControlEvent::TouchUpInside);
        view()->addSubview(name);
        pictureButtons_.push_back(std::move(name));
    }
}

// The picture is read and decoded off the main thread, and picks come in the order of the
// taps; one that cannot be read, or is larger than the budget, picks nothing.
void ImagePickerController::pickFile(const std::filesystem::path& picture) {
    LibraryPicture::load(picture, [weak = weakSelf<ImagePickerController>()](ui::ImagePtr image) {
        auto self = weak.lock();
        if (!self || !image) return;
        // Editing is looked at when the decode ends, not when the tap comes. With it on, both
        // fields share one image object.
        self->simulateFinishPicking({image, self->allowsEditing_ ? image : nullptr});
    });
}

void ImagePickerController::simulateFinishPicking(const ImagePickerMediaInfo& info) {
    // The delegate may dismiss this picker; keep it alive through the call.
    auto keepAlive = self<ImagePickerController>();
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, info);
}

void ImagePickerController::simulateCancel() {
    // A cancel can make the delegate let go of the picker just as a pick can, so the strong
    // reference spans this call too.
    auto keepAlive = self<ImagePickerController>();
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
}

}  // namespace vyx::kits
