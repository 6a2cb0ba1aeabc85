#include "platform/kits/ImagePickerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/ui/PngEncoder.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::image_picker_controller_test {

class RecordingDelegate : public ImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                            const ImagePickerMediaInfo& info) override {
        events.push_back("picked " + info.originalImage->name());
    }
    void imagePickerControllerDidCancel(ImagePickerController&) override { events.push_back("cancelled"); }
    std::vector<std::string> events;
};

class ImagePickerControllerTest : public vyx::testing::AppTest {};

class SizeRecordingDelegate : public ImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                            const ImagePickerMediaInfo& info) override {
        picks.emplace_back(info.originalImage->size(), info.editedImage != nullptr);
    }
    std::vector<std::pair<ui::Size, bool>> picks;
};


TEST_F(ImagePickerControllerTest, TheUsersChoiceReachesOnlyALiveDelegate) {
    auto picker = ImagePickerController::create();
    auto delegate = std::make_shared<RecordingDelegate>();
    picker->setDelegate(delegate);

    picker->simulateFinishPicking({ui::Image::named("photo"), nullptr});
    picker->simulateCancel();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"picked photo", "cancelled"}));

    delegate.reset();
    picker->simulateFinishPicking({ui::Image::named("photo"), nullptr});
    picker->simulateCancel();
}

TEST_F(ImagePickerControllerTest, TheLibraryListsItsPicturesAndATapPicksTheChosenOne) {
    const auto folder = home() / "library";
    const std::vector<std::uint8_t> pixels(2 * 3 * 4, 120);
    writeFile(folder / "b.png", ui::encodePng(2, 3, pixels.data()));
    writeFile(folder / "a.png", ui::encodePng(3, 2, pixels.data()));
    writeFile(folder / "clip.mp4", "not a picture");
    auto settings = store::Settings::current();
    settings.photoLibraryFolder = folder.string();
    store::Settings::setCurrent(settings);

    struct Case {
        std::size_t button;
        bool editing;
        ui::Size picked;
    };
    const std::vector<Case> cases = {{1, true, {2, 3}}, {0, false, {3, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto picker = ImagePickerController::create();
        auto delegate = std::make_shared<SizeRecordingDelegate>();
        picker->setDelegate(delegate);
        picker->setAllowsEditing(c.editing);
        picker->view();
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return picker->pictureButtons().size() == 2; }));
        EXPECT_EQ(picker->pictureButtons()[0]->titleForState(ui::ControlState::Normal), "a.png");
        EXPECT_EQ(picker->pictureButtons()[1]->titleForState(ui::ControlState::Normal), "b.png");
        picker->pictureButtons()[c.button]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !delegate->picks.empty(); }));
        EXPECT_EQ(delegate->picks, (std::vector<std::pair<ui::Size, bool>>{{c.picked, c.editing}}));
    }
}

}  // namespace vyx::kits::image_picker_controller_test
