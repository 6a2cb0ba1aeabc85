/*
 * Tests the picker with events raised directly and with real PNG files that are listed, tapped and
 * decoded. The library tests write files under the test's home folder and point photoLibraryFolder
 * at it before they ask for the view, because loading the view starts the listing. Listing and
 * picking both answer through callbacks, so each test turns the main run loop until the result it
 * waits for is there.
 */
#include "platform/kits/ImagePickerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/LibraryPicture.h"
#include "platform/store/Settings.h"
#include "platform/ui/PngEncoder.h"
#include "testing/BlackPng.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::image_picker_controller_test {

// Logs both callbacks as text in one list, so a single comparison checks what arrived and in which
// order. A pick must carry an original image, since its name is read without a check.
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

// Keeps the original's size, which tells the files apart when each has its own dimensions, and
// whether an edited image came with it.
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

    // The picker holds its delegate weakly, so this drops the last owner. The two calls after it
    // have no result to compare; they must simply return without reaching the dead delegate.
    delegate.reset();
    picker->simulateFinishPicking({ui::Image::named("photo"), nullptr});
    picker->simulateCancel();
}

TEST_F(ImagePickerControllerTest, TheLibraryListsItsPicturesAndATapPicksTheChosenOne) {
    const auto folder = home() / "library";
    // Six pixels of four bytes, 24 in all. The same buffer serves both pictures, as 2 x 3 and 3 x
    // 2 need the same amount.
    const std::vector<std::uint8_t> pixels(2 * 3 * 4, 120);
    // b.png is written first while a.png is expected first below, so the order of writing cannot
    // be what makes the list come out right.
    writeFile(folder / "b.png", ui::encodePng(2, 3, pixels.data()));
    writeFile(folder / "a.png", ui::encodePng(3, 2, pixels.data()));
    // The clip must get no button: the wait below is for exactly two.
    writeFile(folder / "clip.mp4", "not a picture");
    auto settings = store::Settings::current();
    settings.photoLibraryFolder = folder.string();
    store::Settings::setCurrent(settings);

    struct Case {
        std::size_t button;
        bool editing;
        ui::Size picked;
    };
    // Button 1 is b.png, 2 x 3, and button 0 is a.png, 3 x 2, so the size that arrives proves
    // which file was read. Editing differs as well, to see the edited image both present and
    // absent.
    const std::vector<Case> cases = {{1, true, {2, 3}}, {0, false, {3, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto picker = ImagePickerController::create();
        auto delegate = std::make_shared<SizeRecordingDelegate>();
        picker->setDelegate(delegate);
        picker->setAllowsEditing(c.editing);
        // Called for its side effect: the first request for the view runs viewDidLoad, which
        // starts the listing.
        picker->view();
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return picker->pictureButtons().size() == 2; }));
        EXPECT_EQ(picker->pictureButtons()[0]->titleForState(ui::ControlState::Normal), "a.png");
        EXPECT_EQ(picker->pictureButtons()[1]->titleForState(ui::ControlState::Normal), "b.png");
        picker->pictureButtons()[c.button]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !delegate->picks.empty(); }));
        EXPECT_EQ(delegate->picks, (std::vector<std::pair<ui::Size, bool>>{{c.picked, c.editing}}));
    }
}

class ImagePickerLibraryTest : public vyx::testing::AppTest {
protected:
    // A picker over a library of the given files, listed.
    std::shared_ptr<ImagePickerController> openLibrary(const std::vector<std::pair<std::string, std::string>>& files) {
        const auto folder = home() / "library";
        for (const auto& [name, bytes] : files) writeFile(folder / name, bytes);
        auto settings = store::Settings::current();
        settings.photoLibraryFolder = folder.string();
        store::Settings::setCurrent(settings);
        auto picker = ImagePickerController::create();
        picker->setDelegate(delegate);
        picker->view();
        // An ASSERT macro returns without a value and cannot be used in a function that returns
        // one, hence EXPECT. The wait is for one button per file, so callers pass only files that
        // the library lists as pictures.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return picker->pictureButtons().size() == files.size(); }));
        return picker;
    }

    // Owned by the fixture because the picker keeps only a weak reference; it has to live until
    // the picks are compared.
    std::shared_ptr<SizeRecordingDelegate> delegate = std::make_shared<SizeRecordingDelegate>();
};

// A large photo is decoded off the main thread: while it decodes, the main thread keeps
// turning as often as it does idle, never stalled for the time a decode takes.
TEST_F(ImagePickerLibraryTest, APickedPhotoIsDecodedWhileTheMainThreadGoesOn) {
    // The beat below is compared with steady_clock, so its timer must run on real time.
    core::Clock::uninstallManual();
    using Seconds = std::chrono::duration<double>;
    const std::string photo = testing::blackPng(4000, 3000);
    auto started = std::chrono::steady_clock::now();
    // One decode is timed here on the test's own thread, so the limit at the end scales with the
    // speed of the machine.
    ASSERT_NE(ui::Image::fromData(photo), nullptr);
    const double decoding = Seconds(std::chrono::steady_clock::now() - started).count();

    auto picker = openLibrary({{"big.png", photo}});
    double longestStall = 0;
    auto last = std::chrono::steady_clock::now();
    // Each beat measures the gap since the one before. A blocked main thread cannot run the timer,
    // so the block shows up as one long gap.
    auto beat = core::Timer::scheduled(0.002, true, [&](core::Timer&) {
        const auto now = std::chrono::steady_clock::now();
        longestStall = std::max(longestStall, Seconds(now - last).count());
        last = now;
    });
    // Restarts the measurement just before the tap, so work done inside the tap itself counts
    // towards the first gap.
    last = std::chrono::steady_clock::now();
    picker->pictureButtons()[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !delegate->picks.empty(); }, 30));
    beat->invalidate();
    EXPECT_EQ(delegate->picks.front().first, (ui::Size{4000, 3000}));
    // If a decode takes 0.4 s, no gap may reach 0.2 s; decoding on the main thread would leave a
    // gap of about 0.4 s.
    EXPECT_LT(longestStall, decoding / 2) << "a decode of " << decoding << " s held the main thread";
}

// A picture larger than the budget picks nothing; the next one, within it, is picked.
TEST_F(ImagePickerLibraryTest, APhotoLargerThanThePixelBudgetPicksNothing) {
    const auto budget = LibraryPicture::kMaxPixels;
    const std::uint32_t side = 5800;  // over the budget, under what any decode refuses
    // 5800 x 5800 is 33,640,000 pixels. Should the budget ever grow to that or beyond, the test
    // stops here instead of tapping a picture that is allowed.
    ASSERT_GT(std::uint64_t(side) * side, budget);
    auto picker = openLibrary({{"a-large.png", testing::blackPng(side, side)}, {"b-small.png", testing::blackPng(3, 2)}});
    picker->pictureButtons()[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    picker->pictureButtons()[1]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // Picks come in the order of the taps: once the small one is in, the large one is done.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !delegate->picks.empty(); }, 30));
    // Runs what is still queued on the main loop, so a stray pick of the large picture would be in
    // the list before it is compared.
    core::RunLoop::main().drain();
    EXPECT_EQ(delegate->picks, (std::vector<std::pair<ui::Size, bool>>{{{3, 2}, false}}));
}

}  // namespace vyx::kits::image_picker_controller_test
