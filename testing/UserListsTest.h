#pragma once
// A fixture for the user centre's user lists: an app server that answers the user lists of
// devserver/UserLists.h, a logged-in user with a room number, pictures that never arrive,
// and a navigation stack to open a list on.
//
//   class FansTest : public vyx::testing::UserListsTest {};
//   TEST_F(FansTest, ...) { auto fans = openList(UserActionFansVC::create()); ... }
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "devserver/UserLists.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/base/BasisVC.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"

namespace vyx::testing {

class UserListsTest : public AppServerTest {
protected:
    static constexpr const char* kRoomNumber = "66888";

    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<SilentImageLoader>());
        UserInfo::insertLoginInfo({{"userid", "10086"}, {"usernumber", kRoomNumber}, {"nickname", "我"}}, 0);
        lists = std::make_shared<devserver::UserLists>(server_->baseURL());
        devserver::UserLists::install(lists, *server_);
    }
    void TearDown() override {
        gate.open();
        AppServerTest::TearDown();
    }

    // The screen pushed over a plain root, its view loaded.
    template <class Screen>
    std::shared_ptr<Screen> openList(std::shared_ptr<Screen> screen) {
        navigation = BasisNavigationVC::sharedInstanceRoot(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
        navigation->pushViewController(screen, false);
        core::RunLoop::main().drain();
        return screen;
    }


    std::shared_ptr<devserver::UserLists> lists;
    std::shared_ptr<BasisNavigationVC> navigation;
    ReplyGate gate;
};

}  // namespace vyx::testing
