// The demo anchor of the run command's stand-ins logs in through the ordinary login page
// and comes out as an anchor, ready for the anchor screens of later steps.

#include <gtest/gtest.h>

#include "foundation/base/BasisNavigationVC.h"
#include "foundation/login/UserLoginVC.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/AppServerTest.h"

namespace vyx::demo_anchor_login_test {

class DemoAnchorLoginTest : public vyx::testing::AppServerTest {};

TEST_F(DemoAnchorLoginTest, TheDemoAnchorsPhoneAndPasswordStoreAnAnchorAndItsToken) {
    auto page = UserLoginVC::create();
    mainWindow()->setRootViewController(BasisNavigationVC::sharedInstanceRoot(page));
    mainWindow()->layoutIfNeeded();
    core::RunLoop::main().drain();

    ui::input::typeText(page->phoneTF(), "13900139000");
    ui::input::typeText(page->passwordTF(), "vyx123456");
    ui::input::tap(page->loginBtn());
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return UserInfo::sharedUserInfo()->isLoginState; }, 20));

    auto user = UserInfo::sharedUserInfo();
    EXPECT_EQ(user->isachor, "1");
    EXPECT_EQ(user->userid, "20001");
    EXPECT_EQ(VyxHttpClient::userLoginToken(), "anchor-token-20001");
}

}  // namespace vyx::demo_anchor_login_test
