/*
 * Drives ImagePickerUtil through simulated kits: tests press buttons by title, answer the
 * permission prompt and finish or cancel the picker, then look at what the root screen presents.
 * The sheet, alerts and picker all appear as the root's presented controller, so one accessor with
 * casts tells them apart. Kit state is static and outlives a test, so it is reset before and after
 * each one. Table-driven tests also replace the root screen each round, so that nothing presented
 * earlier blocks or imitates the next result.
 */
#include "foundation/picker/ImagePickerUtil.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/CaptureDeviceAuthorization.h"
#include "platform/kits/PhotoAlbum.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "testing/MainWindowTest.h"

namespace vyx::image_picker_util_test {

using kits::AuthorizationStatus;
using kits::CaptureDeviceAuthorization;
using kits::ImagePickerController;
using kits::ImagePickerSourceType;

// Owns the util, as a real screen would, because the util's callbacks hold it only weakly.
class ImagePickerUtilTest : public vyx::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        resetKits();
    }
    // Undoes SetUp in reverse: the kits are reset while the base fixture's window still exists.
    void TearDown() override {
        resetKits();
        MainWindowTest::TearDown();
    }

    // A fresh root screen, presenting nothing.
    void freshRootScreen() { mainWindow()->setRootViewController(ui::ViewController::create()); }

    ui::ViewControllerPtr presented() const { return mainWindow()->rootViewController()->presentedViewController(); }
    // Null both when nothing is presented and when the presented controller is something else,
    // such as the picker.
    std::shared_ptr<ui::AlertController> shownAlert() const {
        return std::dynamic_pointer_cast<ui::AlertController>(presented());
    }
    std::shared_ptr<ImagePickerController> shownPicker() const {
        return std::dynamic_pointer_cast<ImagePickerController>(presented());
    }
    // Told apart from other alerts by title alone; the unavailable-source alerts have an empty
    // title.
    bool permissionAlertShown() const {
        auto alert = shownAlert();
        return alert && alert->title() == kCameraPermissionTitle;
    }
    // A failed assertion here leaves only this helper, not the calling test; the failure is
    // recorded and the test goes on.
    void choose(const std::string& title) {
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        ASSERT_TRUE(alert->pressActionWithTitle(title));
    }

    // Starts a pick whose completion records what it gets.
    void startPick(bool editing) {
        // Captures the fixture, so the delivered pictures outlive the util. A null picture is
        // recorded too, which keeps a delivery of null distinct from no delivery.
        util_->pickImageEditing(editing, [this](ui::ImagePtr picture) { delivered_.push_back(std::move(picture)); });
    }

    // Keeps the order of the actions, so comparing the result checks titles, styles and positions
    // together.
    static std::vector<std::pair<std::string, ui::AlertActionStyle>> buttons(const ui::AlertController& alert) {
        std::vector<std::pair<std::string, ui::AlertActionStyle>> found;
        for (const auto& action : alert.actions()) found.emplace_back(action->title(), action->style());
        return found;
    }

    std::shared_ptr<ImagePickerUtil> util_ = ImagePickerUtil::create();
    std::vector<ui::ImagePtr> delivered_;

private:
    static void resetKits() {
        ImagePickerController::resetForTesting();
        CaptureDeviceAuthorization::resetForTesting();
        kits::PhotoAlbum::resetForTesting();
    }
};

TEST_F(ImagePickerUtilTest, TheSourceSheetAsksWithItsTextsAndOpensTheChosenSource) {
    struct Case {
        const char* choice;
        ImagePickerSourceType source;
    };
    // Settled in advance, so the permission step answers at once and the picker is up as soon as
    // the choice is made.
    CaptureDeviceAuthorization::setAuthorizationStatus(AuthorizationStatus::Authorized);
    for (const auto& c : {Case{kImagePickerCameraTitle, ImagePickerSourceType::Camera},
                          Case{kImagePickerLibraryTitle, ImagePickerSourceType::PhotoLibrary}}) {
        SCOPED_TRACE(c.choice);
        freshRootScreen();
        startPick(true);

        auto sheet = shownAlert();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->preferredStyle(), ui::AlertControllerStyle::ActionSheet);
        EXPECT_EQ(sheet->title(), "");
        EXPECT_EQ(sheet->message(), "请选择您要上传的资料");
        // Cancel is listed first because AlertUtil adds it before the given titles.
        EXPECT_EQ(buttons(*sheet), (std::vector<std::pair<std::string, ui::AlertActionStyle>>{
                                       {"取消", ui::AlertActionStyle::Cancel},
                                       {"拍照上传", ui::AlertActionStyle::Default},
                                       {"从相册选择", ui::AlertActionStyle::Default}}));
        choose(c.choice);

        auto picker = shownPicker();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->sourceType(), c.source);
        EXPECT_TRUE(picker->allowsEditing());
        // Compares object identity: the picker must report back to this very util.
        EXPECT_EQ(picker->delegate().lock(), util_);
    }
}

TEST_F(ImagePickerUtilTest, TheCameraPermissionStatusDecidesBetweenThePickerAndTheAlert) {
    struct Case {
        const char* name;
        bool canReport;
        AuthorizationStatus status;
        // Engaged means a prompt is expected, whatever the answer: a stored false still counts as
        // one prompt, while nullopt means none.
        std::optional<bool> userAnswer;  // the prompt's answer, when one is asked
        bool picker;
    };
    // The last row pairs a denied status with no ability to report one. The picker still opens,
    // which shows that the ability is checked first and the status is then ignored.
    const std::vector<Case> cases{
        {"not determined, allowed", true, AuthorizationStatus::NotDetermined, true, true},
        {"not determined, refused", true, AuthorizationStatus::NotDetermined, false, false},
        {"restricted", true, AuthorizationStatus::Restricted, std::nullopt, false},
        {"denied", true, AuthorizationStatus::Denied, std::nullopt, false},
        {"authorized", true, AuthorizationStatus::Authorized, std::nullopt, true},
        {"no status to report", false, AuthorizationStatus::Denied, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the prompt count; otherwise the second row would see two prompts where it
        // expects one.
        CaptureDeviceAuthorization::resetForTesting();
        CaptureDeviceAuthorization::setCanReportAuthorizationStatus(c.canReport);
        CaptureDeviceAuthorization::setAuthorizationStatus(c.status);
        freshRootScreen();

        // Enters below the source sheet, so the first thing presented can only be the picker or
        // the permission alert.
        util_->takePhotosWithSourceType(ImagePickerSourceType::Camera);

        EXPECT_EQ(CaptureDeviceAuthorization::promptCount(), c.userAnswer ? 1u : 0u);
        if (c.userAnswer) {
            // Nothing may show while the question is open, nor straight after the answer. Only the
            // drain delivers the completion, which then presents the picker or the alert.
            EXPECT_FALSE(presented());
            CaptureDeviceAuthorization::simulateUserAnswer(*c.userAnswer);
            EXPECT_FALSE(presented()) << "the answer comes on the main queue";
            core::RunLoop::main().drain();
        }
        EXPECT_EQ(static_cast<bool>(shownPicker()), c.picker);
        // Exactly one of the two must appear in each row.
        EXPECT_EQ(permissionAlertShown(), !c.picker);
        if (!c.picker) {
            auto alert = shownAlert();
            EXPECT_EQ(alert->message(), "");
            EXPECT_EQ(alert->preferredStyle(), ui::AlertControllerStyle::Alert);
            EXPECT_EQ(buttons(*alert), (std::vector<std::pair<std::string, ui::AlertActionStyle>>{
                                           {"取消", ui::AlertActionStyle::Cancel},
                                           {"前往设置", ui::AlertActionStyle::Default}}));
        }
    }
}

TEST_F(ImagePickerUtilTest, OnlyGoToSettingsOnThePermissionAlertOpensTheSettingsPage) {
    struct Case {
        const char* button;
        std::vector<std::string> opened;
    };
    CaptureDeviceAuthorization::setAuthorizationStatus(AuthorizationStatus::Denied);
    for (const auto& c : {Case{"前往设置", {ui::kApplicationOpenSettingsURLString}}, Case{"取消", {}}}) {
        SCOPED_TRACE(c.button);
        const auto& opened = ui::Application::sharedApplication().openedURLs();
        // The list of opened URLs grows across rounds. Comparing only the entries past this count
        // keeps the URL opened in the first round out of the second, which expects none.
        const auto openedBefore = static_cast<std::ptrdiff_t>(opened.size());
        freshRootScreen();
        util_->takePhotosWithSourceType(ImagePickerSourceType::Camera);
        ASSERT_TRUE(permissionAlertShown());

        choose(c.button);

        EXPECT_EQ(std::vector<std::string>(opened.begin() + openedBefore, opened.end()), c.opened);
        EXPECT_FALSE(presented());
    }
}

TEST_F(ImagePickerUtilTest, ARefusedCameraAlsoKeepsThePhotoLibraryClosed) {
    // The status concerns the camera, yet the choice below is the library: both sources pass
    // through the same authorization step.
    CaptureDeviceAuthorization::setAuthorizationStatus(AuthorizationStatus::Denied);
    startPick(false);
    choose(kImagePickerLibraryTitle);

    EXPECT_TRUE(permissionAlertShown());
    EXPECT_FALSE(shownPicker());
}

TEST_F(ImagePickerUtilTest, AMissingSourceIsToldWithoutAskingForThePermission) {
    struct Case {
        const char* choice;
        ImagePickerSourceType missing;
        const char* message;
    };
    for (const auto& c : {Case{kImagePickerCameraTitle, ImagePickerSourceType::Camera, "该设备摄像头不可用"},
                          Case{kImagePickerLibraryTitle, ImagePickerSourceType::PhotoLibrary, "系统图库不可用"}}) {
        SCOPED_TRACE(c.message);
        // Makes the source removed in the previous round available again, so each round lacks just
        // one.
        ImagePickerController::resetForTesting();
        ImagePickerController::setSourceTypeAvailable(c.missing, false);
        freshRootScreen();
        startPick(true);
        choose(c.choice);

        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(buttons(*alert), (std::vector<std::pair<std::string, ui::AlertActionStyle>>{
                                       {"确定", ui::AlertActionStyle::Cancel}}));
        // No status is set in this test, so reaching the permission step would have raised a
        // prompt; zero shows that availability is checked first.
        EXPECT_EQ(CaptureDeviceAuthorization::promptCount(), 0u);
        choose("确定");
        EXPECT_FALSE(presented());
    }
    // Checked once after both rounds: an unavailable source must not call the completion, not even
    // with null.
    EXPECT_TRUE(delivered_.empty());
}

TEST_F(ImagePickerUtilTest, APickedPictureIsDeliveredAndOnlyACameraPhotoIsSaved) {
    const auto original = ui::Image::named("picked_original");
    const auto edited = ui::Image::named("picked_edited");
    struct Case {
        const char* name;
        const char* choice;
        bool editing;
        kits::ImagePickerMediaInfo info;
        ui::ImagePtr expected;
        bool saved;
    };
    // Each info lists the original picture, then the edited one. In the last row editing is on but
    // the edited one is null: the completion must get null rather than the original, and the album
    // must stay empty although the source is the camera.
    const std::vector<Case> cases{
        {"camera", kImagePickerCameraTitle, false, {original, nullptr}, original, true},
        {"camera, cropped", kImagePickerCameraTitle, true, {original, edited}, edited, true},
        {"library", kImagePickerLibraryTitle, false, {original, nullptr}, original, false},
        {"library, cropped", kImagePickerLibraryTitle, true, {original, edited}, edited, false},
        {"cropping without a cropped picture", kImagePickerCameraTitle, true, {original, nullptr}, nullptr, false},
    };
    CaptureDeviceAuthorization::setAuthorizationStatus(AuthorizationStatus::Authorized);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Album and deliveries are emptied each round, as the checks below compare whole lists.
        kits::PhotoAlbum::resetForTesting();
        delivered_.clear();
        freshRootScreen();
        startPick(c.editing);
        choose(c.choice);
        auto picker = shownPicker();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->allowsEditing(), c.editing);

        picker->simulateFinishPicking(c.info);

        // One element is expected in every row, so the completion must run exactly once; for the
        // last row that element is null.
        EXPECT_EQ(delivered_, std::vector<ui::ImagePtr>{c.expected});
        EXPECT_EQ(kits::PhotoAlbum::savedImages(),
                  c.saved ? std::vector<ui::ImagePtr>{c.expected} : std::vector<ui::ImagePtr>{});
        // The picker is dismissed with animation, so the clock moves on a second before the screen
        // is checked.
        core::RunLoop::main().advance(1);
        EXPECT_FALSE(presented());
    }
}

TEST_F(ImagePickerUtilTest, CancellingTheSheetOrThePickerNeverCallsTheCompletion) {
    CaptureDeviceAuthorization::setAuthorizationStatus(AuthorizationStatus::Authorized);
    startPick(true);
    choose("取消");
    EXPECT_FALSE(presented());

    // Reuses the same root screen, which works because the cancelled sheet is already gone.
    startPick(true);
    choose(kImagePickerCameraTitle);
    auto picker = shownPicker();
    ASSERT_TRUE(picker);
    picker->simulateCancel();
    core::RunLoop::main().advance(1);

    EXPECT_FALSE(presented());
    EXPECT_TRUE(delivered_.empty());
    // The source was the camera, so this also shows that a cancelled picker saves nothing.
    EXPECT_TRUE(kits::PhotoAlbum::savedImages().empty());
}

TEST_F(ImagePickerUtilTest, AUtilLetGoWhileThePermissionIsAskedOpensNothing) {
    startPick(true);
    choose(kImagePickerCameraTitle);
    // The reset status leaves the question open, so the request now waits with only a weak
    // reference to the util.
    ASSERT_EQ(CaptureDeviceAuthorization::pendingPromptCount(), 1u);

    // Drops the test's reference, the last strong one. The answer is a yes on purpose: a refusal
    // would open no picker even with the util alive.
    util_.reset();
    CaptureDeviceAuthorization::simulateUserAnswer(true);
    core::RunLoop::main().drain();

    EXPECT_FALSE(presented());
}

}  // namespace vyx::image_picker_util_test
