// The post page over the devserver's feed and object storage, with a library folder of
// generated photos and videos.

#include "feed/post/CreateNewDynamicVC.h"

#include <gtest/gtest.h>

#include "devserver/FeedVideos.h"
#include "devserver/ObjectStorageServer.h"
#include "feed/FeedServerTest.h"
#include "feed/list/FriendDynamicNotifications.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/config/APPConfig.h"
#include "platform/core/Clock.h"
#include "platform/store/Settings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationItem.h"
#include "testing/ReplyGate.h"

namespace vyx::create_new_dynamic_vc_test {

using devserver::ObjectStorageServer;

// Runs the real page inside a navigation stack, against a local feed server and a local object
// storage. SetUp() leaves the page on top of root, so a test can tell from the top controller
// whether the page went back.
class PostPageTest : public vyx::testing::FeedServerTest {
protected:
    void SetUp() override {
        FeedServerTest::SetUp();
        // Ten photos are one more than a post may carry, which lets a test see the tenth refused.
        for (int k = 1; k <= 10; ++k) writeFile(library() / ("photo" + std::to_string(k) + ".png"), "png bytes " + std::to_string(k));
        writeFile(library() / "video-short.mp4", devserver::FeedVideos::movie(125, 1));
        // One second past the picker's limit of 500 s, while the short video stays well below it.
        writeFile(library() / "video-long.mp4", devserver::FeedVideos::movie(501, 1));
        auto settings = store::Settings::current();
        settings.photoLibraryFolder = library().string();
        store::Settings::setCurrent(settings);
        // The configuration has to be saved before a test publishes a video, because the page
        // reads it at that moment.
        startStorage({});
        core::NotificationCenter::defaultCenter().addObserver(observer_, kCreateNewDynamicSuccesss,
                                                              [this](const core::Notification&) { ++published; });
        root = BasisVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(root);
        mainWindow()->setRootViewController(navigation);
        page = CreateNewDynamicVC::create();
        navigation->pushViewController(page, false);
        core::RunLoop::main().advance(1);
    }

    static std::filesystem::path library() { return testing::testHome() / "library"; }

    // Starts a new storage server and saves a configuration pointing at it. Tests call it again to
    // change the conditions: without maxBytes the fixture's own limit stays, and a secret other
    // than the default makes the storage refuse the upload. The ASSERT lines leave only this
    // helper, not the calling test.
    void startStorage(std::optional<int64_t> maxBytes, const std::string& secret = "devserver-access-key") {
        auto options = ObjectStorageServer::fromConfigFixture(home() / "storage");
        if (maxBytes) options.maxObjectBytes = *maxBytes;
        storage = std::make_unique<ObjectStorageServer>(options);
        ASSERT_TRUE(storage->start());
        // The storage compares the request's date with its own time, so both sides must start from
        // the same clock.
        storage->setNow(core::Clock::wallTime());
        auto config = APPConfig::create();
        config->upload_file_aliyun_oss_domain = storage->endpoint();
        config->upload_file_aliyun_access_id = options.keyId;
        config->upload_file_aliyun_access_key = secret;
        config->upload_file_aliyun_oss_name = options.bucket;
        ASSERT_TRUE(config->saveAPPConfig());
        feed->setStoredVideos(storage->feedVideoLookup());
    }

    // Picks the library entries of these names on the picker screen and confirms.
    void choose(const std::vector<std::string>& names) {
        page->photoView()->openPicker();
        core::RunLoop::main().advance(1);
        auto picker = std::dynamic_pointer_cast<kits::AssetPickerScreen>(page->presentedViewController());
        ASSERT_TRUE(picker);
        // The entries are not there as soon as the screen is presented, so the helper waits for
        // the first buttons.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !picker->nameButtons().empty(); }));
        // Taps follow the order of names, not of the library, and that order decides which entry
        // is refused once a limit is reached. A name that matches no button is skipped silently,
        // so tests check the resulting selection themselves.
        for (const auto& name : names) {
            for (const auto& button : picker->nameButtons()) {
                if (button->titleForState(ui::ControlState::Normal) == name) {
                    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
                }
            }
        }
        picker->doneButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        core::RunLoop::main().advance(1);
    }

    std::shared_ptr<ui::Button> publishButton() {
        return std::dynamic_pointer_cast<ui::Button>(page->navigationItem()->rightBarButtonItem()->customView());
    }
    // As the user taps it: a disabled button does nothing.
    void publish() { ui::input::tap(publishButton()); }
    // Reads the newest tip and prefers its details text over its title, since a tip may carry its
    // words in either. An empty result means that no tip is showing.
    std::string anyTip() const {
        const auto shown = huds();
        if (shown.empty()) return "";
        const auto& details = shown.back()->detailsLabel()->text();
        return details.empty() ? shown.back()->label()->text() : details;
    }
    // Returns on either outcome, so the caller has to check which one came. A tip still showing
    // from an earlier attempt would end the wait at once, which is why tests let it go before
    // publishing again.
    void waitForTipOrPublished() {
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return published > 0 || !anyTip().empty(); }, 20));
    }

    // A count rather than a flag, so that a post announced twice would be noticed.
    int published = 0;
    std::unique_ptr<ObjectStorageServer> storage;
    std::shared_ptr<BasisVC> root;
    std::shared_ptr<BasisNavigationVC> navigation;
    std::shared_ptr<CreateNewDynamicVC> page;

private:
    std::shared_ptr<core::Object> observer_ = std::make_shared<core::Object>();
};

TEST_F(PostPageTest, ProgressIsRoundedUpInWholePercents) {
    struct Case {
        int64_t sent, total;
        std::optional<std::string> text;
    };
    // 1 of 500 is 0.2% and shows as 1%, 0 stays 0%, and a total of 0 yields no text instead of a
    // division by zero.
    const std::vector<Case> cases = {{1, 500, "正在上传短视频1%"},   {15, 100, "正在上传短视频15%"},
                                     {500, 500, "正在上传短视频100%"}, {0, 100, "正在上传短视频0%"},
                                     {10, 0, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(CreateNewDynamicVC::progressText(c.sent, c.total), c.text) << c.sent;
}

TEST_F(PostPageTest, TextComesFirstThenSomethingToShowAndNothingIsSent) {
    publish();
    EXPECT_EQ(anyTip(), "说点什么吧~~");
    EXPECT_TRUE(publishButton()->isEnabled());
    core::RunLoop::main().advance(2);
    // Blanks count as text, so this attempt gets past the first check and stops at the missing
    // photo or video.
    page->textView()->setText("   ");
    publish();
    EXPECT_EQ(anyTip(), "请至少添加一张图片或视频");
    EXPECT_TRUE(publishButton()->isEnabled());
    EXPECT_TRUE(requestsFor("App.Live.Addlivephoto").empty());
}

TEST_F(PostPageTest, NinePhotosArriveAsPhotoListsOnceAndTheNewPostHeadsTheFeed) {
    std::vector<std::string> names;
    for (int k = 1; k <= 10; ++k) names.push_back("photo" + std::to_string(k) + ".png");
    choose(names);  // the tenth is refused
    ASSERT_EQ(page->imagesArr().size(), 9u);
    page->textView()->setText("九张照片");
    publish();
    // The second tap falls between the request and its answer; the single request expected below
    // shows that it had no effect.
    publish();  // the button is already disabled
    waitForTipOrPublished();
    const auto sent = requestsFor("App.Live.Addlivephoto");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].files.size(), 9u);
    for (std::size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(sent[0].files[k].name, "photolist" + std::to_string(k + 1));
        EXPECT_EQ(sent[0].files[k].fileName, "photolist" + std::to_string(k + 1) + ".png");
    }
    EXPECT_EQ(sent[0].parameter("cont"), "九张照片");
    EXPECT_EQ(published, 1);
    EXPECT_EQ(feed->postsFor("10086")[0]["title"], "九张照片");
    // Gives the animated pop time to finish before the stack is inspected.
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(PostPageTest, APhotoThatCannotBeReadStopsThePostAndKeepsThePage) {
    choose({"photo1.png", "photo2.png"});
    page->textView()->setText("两张照片");
    // The photo was readable when picked, so the failure can only appear when the page loads the
    // bytes for sending.
    writeFile(library() / "photo2.png", "");  // emptied after it was chosen
    publish();
    waitForTipOrPublished();
    EXPECT_TRUE(requestsFor("App.Live.Addlivephoto").empty());
    // Photos go to the feed server with the post, so the object storage must not have heard
    // anything.
    EXPECT_TRUE(storage->lastHeaders().empty());
    EXPECT_EQ(anyTip(), "上传失败");
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(publishButton()->isEnabled());
    EXPECT_EQ(page->textView()->text(), "两张照片");
    EXPECT_EQ(page->imagesArr().size(), 2u);
    EXPECT_EQ(navigation->topViewController(), page);

    // The retry picks nothing again: it succeeds only because the failure left the text and both
    // chosen photos in place.
    writeFile(library() / "photo2.png", "png bytes 2");
    core::RunLoop::main().advance(2);  // the tip goes
    publish();
    waitForTipOrPublished();
    const auto sent = requestsFor("App.Live.Addlivephoto");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].files.size(), 2u);
    EXPECT_EQ(sent[0].files[1].name, "photolist2");
    EXPECT_EQ(published, 1);
}

TEST_F(PostPageTest, TheUploadShowsItsProgressUntilThePostIsRegistered) {
    testing::ReplyGate gate;
    // Holding back the storage's answer separates having sent all bytes from having the upload
    // accepted. At that point the label reads 100% and no post may be registered yet.
    storage->setBeforeReply([&gate] { gate.wait(); });
    choose({"video-short.mp4"});
    page->textView()->setText("视频");
    publish();
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return page->progressLabel()->text() == "正在上传短视频100%"; }));
    EXPECT_TRUE(requestsFor("App.Live.Addlivephoto").empty());
    gate.open();
    waitForTipOrPublished();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(page->progressLabel()->text(), "");
}

TEST_F(PostPageTest, AVideoIsStoredSignedThenAnnouncedByItsFileName) {
    choose({"video-long.mp4"});  // past 500 s: refused
    EXPECT_FALSE(page->onlyVideo().has_value());
    // The video is tapped first, so the photo is the one turned away.
    choose({"video-short.mp4", "photo1.png"});  // no photos beside a video
    ASSERT_TRUE(page->onlyVideo().has_value());
    EXPECT_TRUE(page->imagesArr().empty());
    page->textView()->setText("新视频");
    // Works out the name the page will build, which requires the core clock to show the same
    // millisecond here and in updateVideoWithTitle().
    const std::string fileName = "10086_" + std::to_string(core::Clock::wallTimeMs()) + ".mp4";
    publish();
    waitForTipOrPublished();
    EXPECT_TRUE(storage->holds(std::string(CreateNewDynamicVC::kVideoKeyFolder) + fileName));
    const auto sent = requestsFor("App.Live.Addlivephoto");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameter("videoadress"), fileName);
    EXPECT_EQ(sent[0].parameter("cont"), "新视频");
    EXPECT_EQ(published, 1);
    EXPECT_EQ(page->progressLabel()->text(), "");
    // The post was sent with the bare file name; the feed turns it into the full address through
    // the lookup set in startStorage().
    EXPECT_EQ(feed->postsFor("10086")[0]["video_address"], storage->objectAddress(std::string(CreateNewDynamicVC::kVideoKeyFolder) + fileName));
    // The key secret is there for signing and must not travel itself, neither to the feed server
    // nor in the headers sent to the storage.
    for (const auto& request : server_->requests()) EXPECT_EQ(request.body.find("devserver-access-key"), std::string::npos);
    for (const auto& [name, value] : storage->lastHeaders()) EXPECT_EQ(value.find("devserver-access-key"), std::string::npos);
}

TEST_F(PostPageTest, EveryFailedVideoPostShowsItsTipAndEnablesTheButton) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string tip;
        bool stored;  // and the post registered
        bool sent;    // the storage heard of it
    };
    // The two flags tell how far an attempt got. Both false means it ended before the storage was
    // contacted, sent alone means the storage refused it, and both true means the video was stored
    // but its registration failed.
    const std::vector<Case> cases = {
        {"a wrong secret", [this] { startStorage({}, "guessed"); }, "上传失败", false, true},
        {"a Date 16 minutes off", [this] { storage->setNow(core::Clock::wallTime() + 16 * 60); },
         "上传失败", false, true},
        {"an object over the limit", [this] { startStorage(100); }, "上传失败", false, true},
        {"a refused registration",
         [this] { answerWith("App.Live.Addlivephoto", devserver::AppServerReply::envelope(500, "失败")); },
         "视频发布失败,请重试", true, true},
        {"no configuration fetched yet", [] { ASSERT_TRUE(APPConfig::create()->saveAPPConfig()); }, "上传失败",
         false, false},
        {"a configuration without the key secret", [this] { startStorage({}, ""); }, "上传失败", false, false},
        {"a user id that is not a plain name",
         [] { UserInfo::insertLoginInfo({{"userid", "../10086"}, {"nickname", "小鹿"}}, 1); }, "上传失败", false, false},
        {"no user id", [] { UserInfo::insertLoginInfo({{"userid", ""}, {"nickname", "小鹿"}}, 1); }, "上传失败",
         false, false},
        {"an empty file", [this] { writeFile(library() / "video-short.mp4", ""); }, "上传失败", false, false},
        {"a missing file", [] { std::filesystem::remove(library() / "video-short.mp4"); }, "上传失败",
         false, false},
    };
    // Picked once for all cases: a failed attempt keeps the selection, so each round publishes the
    // same video again.
    choose({"video-short.mp4"});
    page->textView()->setText("视频");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a new storage server and a complete configuration, which arrange()
        // may then replace.
        startStorage({});
        c.arrange();
        // The feed server keeps its requests across the cases, so only the difference counts:
        // after the refused registration the total is 1, and the next case expects 1 - 1 = 0.
        const auto registrations = requestsFor("App.Live.Addlivephoto").size();
        publish();
        waitForTipOrPublished();
        EXPECT_EQ(requestsFor("App.Live.Addlivephoto").size() - registrations, c.stored ? 1u : 0u);
        EXPECT_EQ(anyTip(), c.tip);
        EXPECT_EQ(published, 0);
        EXPECT_TRUE(publishButton()->isEnabled());
        EXPECT_EQ(!storage->storedKeys().empty(), c.stored);
        EXPECT_EQ(!storage->lastHeaders().empty(), c.sent);
        EXPECT_EQ(navigation->topViewController(), page);
        // Without this pause the next round would take the old tip for its own result.
        core::RunLoop::main().advance(2);  // the tip goes
    }
}

}  // namespace vyx::create_new_dynamic_vc_test
