#include "platform/kits/ImagePickerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace vyx::kits::image_picker_controller_test
