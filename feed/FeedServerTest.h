#pragma once
// A main-window fixture for the feed's screens: the devserver's feed on the loopback app
// server, user 10086 logged in with the fixtures' token, and a count of the replies that
// have reached their callers, to wait on.
//
//   class PlayerTest : public vyx::testing::FeedServerTest {};
//   ... list loads ...; settle(1);
//
// Threading: main thread only.

#include <memory>

#include "devserver/Feed.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/RemoteImageLoader.h"
#include "testing/AppServerTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::testing {

class FeedServerTest : public AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<SilentImageLoader>());
        feed = devserver::Feed::install(*server_, filesFolder());
        UserInfo::insertLoginInfo({{"userid", "10086"}, {"nickname", "小鹿"}}, 1);
        VyxHttpClient::saveUserLoginToken("e3b0c44298fc1c149afbf4c8996fb924");
    }
    // Until `count` replies in all have reached their callers.
    void settle(int count) { ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return handledReplies >= count; })); }

    std::shared_ptr<devserver::Feed> feed;
};

}  // namespace vyx::testing
