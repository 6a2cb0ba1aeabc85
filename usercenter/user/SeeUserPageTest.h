#pragma once
// A fixture for a user's page: an app server with the feed and the user centre's services
// (devserver/Feed.h, devserver/UserCentre.h), the viewer 10086 logged in, pictures that
// never arrive, and a navigation stack to open pages on.
//
//   auto page = open("10300");     // pushed, its profile, fans preview and first posts in
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "devserver/Feed.h"
#include "devserver/UserCentre.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/base/BasisVC.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::testing {

// A page that counts the list replies it got, dropped ones included, so a test knows when
// the network has said everything it was asked.
class CountedSeeUserVC : public SeeUserVC {
public:
    int replies = 0;

protected:
    void listReplyArrived() override { ++replies; }
};

class SeeUserPageTest : public AppServerTest {
protected:
    static constexpr const char* kViewer = "10086";

    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<SilentImageLoader>());
        UserInfo::insertLoginInfo({{"userid", kViewer}, {"nickname", "我"}, {"gxqm", "原来的签名"}}, 0);
        feed = devserver::Feed::install(*server_, filesFolder());
        userCentre = devserver::installUserCentre(*server_, filesFolder());
        navigation = BasisNavigationVC::sharedInstanceRoot(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().drain();
    }
    void TearDown() override {
        gate.open();
        AppServerTest::TearDown();
    }

    // The page of `uId` pushed; `loaded`: its profile and its first list page have come.
    std::shared_ptr<CountedSeeUserVC> open(const std::string& uId, bool loaded = true) {
        auto page = std::make_shared<CountedSeeUserVC>();
        page->setUId(uId);
        navigation->pushViewController(page, false);
        core::RunLoop::main().drain();
        if (loaded) {
            EXPECT_TRUE(settled(page));
        }
        return page;
    }
    // Waits until the page's requests have all been answered.
    bool settled(const std::shared_ptr<CountedSeeUserVC>& page) {
        return core::RunLoop::main().runUntil([&] {
            return page->userModel() && !page->isLoadingList();
        });
    }
    bool waitFor(const std::function<bool()>& condition) { return core::RunLoop::main().runUntil(condition); }

    std::shared_ptr<ui::AlertController> shownSheet() const {
        return std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    }

    std::shared_ptr<devserver::Feed> feed;
    std::shared_ptr<devserver::UserCentre> userCentre;
    std::shared_ptr<BasisNavigationVC> navigation;
    ReplyGate gate;
};

}  // namespace vyx::testing
