#pragma once
// A fixture for profile editing: an app server with the user centre's services
// (devserver/UserCentre.h), the demo anchor logged in with its token, pictures that never
// arrive, the camera allowed, and a navigation stack to open the editor on.
//
//   auto editor = openEditor();        // pushed, its provinces and first cities in
//   tapRow(*editor, 0, 1);             // the nickname row
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "devserver/FixtureFiles.h"
#include "devserver/UserCentre.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/CaptureDeviceAuthorization.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Input.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/profile/EditUserInfoTableCell.h"
#include "usercenter/profile/EditUserInfoVC.h"

namespace vyx::testing {

class ProfileEditTest : public AppServerTest {
protected:
    static constexpr const char* kToken = "anchor-token-20001";

    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<SilentImageLoader>());
        kits::ImagePickerController::resetForTesting();
        kits::CaptureDeviceAuthorization::setAuthorizationStatus(kits::AuthorizationStatus::Authorized);
        userCentre = devserver::installUserCentre(*server_, filesFolder());
        const auto accounts = devserver::FixtureFiles::json(std::filesystem::path(VYX_DEVSERVER_FIXTURES) / "accounts.json");
        VyxHttpClient::saveUserLoginToken(kToken);
        UserInfo::insertLoginInfo(accounts["13900139000"]["user"], 0);
        navigation = BasisNavigationVC::sharedInstanceRoot(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().drain();
    }
    void TearDown() override {
        gate.open();
        PopupHelper::sharedInstance()->resetForTesting();
        kits::CaptureDeviceAuthorization::resetForTesting();
        AppServerTest::TearDown();
    }

    std::shared_ptr<EditUserInfoVC> openEditor() {
        auto editor = EditUserInfoVC::create();
        navigation->pushViewController(editor, false);
        core::RunLoop::main().drain();
        EXPECT_TRUE(waitFor([&] { return !editor->cityContents().empty(); }));
        loaded();
        editor->view()->layoutIfNeeded();
        return editor;
    }
    // Waits until the loading indicator of the requests sent so far has gone.
    void loaded() {
        settle();
        EXPECT_TRUE(waitFor([&] { return !mainWindow()->viewWithTag(HUDShow::kHUDQueryTag); }));
    }
    std::shared_ptr<EditUserInfoTableCell> cellAt(EditUserInfoVC& editor, int section, int row) {
        return std::dynamic_pointer_cast<EditUserInfoTableCell>(
            editor.editTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, section)));
    }
    void tapRow(EditUserInfoVC& editor, int section, int row) {
        ui::input::tap(cellAt(editor, section, row));
        core::RunLoop::main().advance(1);
    }
    std::shared_ptr<ui::AlertController> shownSheet() const {
        return std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    }
    // Presses a button of the sheet shown now.
    void press(const std::string& title) {
        auto sheet = shownSheet();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(sheet->pressActionWithTitle(title));
        core::RunLoop::main().advance(1);
    }
    // Answers the picker opened now with a small photo from the library.
    void pickPhoto() {
        press("从相册选择");
        auto picker = std::dynamic_pointer_cast<kits::ImagePickerController>(navigation->presentedViewController());
        ASSERT_TRUE(picker);
        const auto photo = ui::Image::fromPixels(4, 4, std::vector<std::uint8_t>(64, 200));
        picker->simulateFinishPicking({photo, photo});
        core::RunLoop::main().advance(1);
    }

    std::shared_ptr<devserver::UserCentre> userCentre;
    std::shared_ptr<BasisNavigationVC> navigation;
    ReplyGate gate;
};

}  // namespace vyx::testing
