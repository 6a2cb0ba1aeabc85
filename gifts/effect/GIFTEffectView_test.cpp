/*
 * Plays gifts end to end against a local package server: archives are built with the app's
 * password, fetched, unpacked into the documents folder and played as Flash views. The tests watch
 * three things from outside: the view's subviews for what plays, the documents folder for what was
 * written, and the caches folder for downloads still in hand. Since work hops between queues, each
 * check waits by pumping the main loop until a condition holds.
 */
#include "gifts/effect/GIFTEffectView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devserver/GiftPackageServer.h"
#include "foundation/resources/ResourceManager.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/DownloadedPackage.h"
#include "platform/store/AppFolders.h"
#include "testing/GiftEffectPackages.h"
#include "testing/TestEnvironment.h"

namespace vyx::gift_effect_view_test {

namespace fs = std::filesystem;
namespace packages = testing::GiftEffectPackages;

class GIFTEffectViewTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        // The view goes first, so that steps still under way find it expired instead of starting
        // downloads from a server that is stopping.
        view.reset();
        server.stop();
        AppTest::TearDown();
    }

    std::shared_ptr<ReceiveGiftModel> gift(const std::string& giftid, const std::string& version = "1") const {
        return ReceiveGiftModel::modelWithDictionary(
            {{"giftinfo", {{"giftid", giftid}, {"gifturl", server.urlFor(giftid)}, {"version", version}}}});
    }
    // Serves the files inside the folder `top` of the archive.
    void serve(const std::string& giftid, const packages::Files& files, const std::string& top) {
        server.setArchive(giftid, packages::archive(files, ResourceManager::unzipPassword(), top));
    }
    // The version is text, as in the gift record, and a repeat of 1 makes the effect end by itself
    // after one loop.
    static packages::Files flashPackage(const std::string& prefix, const std::string& version = "1") {
        return packages::flash(prefix, 20, {{"version", version}, {"size_x", 720}, {"size_y", 1280}, {"repeat", 1}});
    }

    std::vector<std::shared_ptr<FlashViewNew>> flashViews() const {
        std::vector<std::shared_ptr<FlashViewNew>> found;
        // Counted among the subviews because flashView() gives just the last one started, while
        // these tests need all that overlap.
        for (const auto& subview : view->subviews())
            if (auto flash = std::dynamic_pointer_cast<FlashViewNew>(subview)) found.push_back(flash);
        return found;
    }
    // The download has come and gone from the caches folder: the package was unpacked or refused.
    bool fetched(const std::string& giftid) {
        // The empty folder alone would also hold before the download began; the request count
        // rules that out. It must be exactly 1, so a second request for the gift would let the
        // wait run out.
        return core::RunLoop::main().runUntil(
            [&] { return server.requestCount(giftid) == 1 && fs::is_empty(store::AppFolders::caches()); }, 20);
    }

    devserver::GiftPackageServer server;
    std::shared_ptr<GIFTEffectView> view = GIFTEffectView::create({0, 0, 375, 667});
};

TEST_F(GIFTEffectViewTest, TwoGiftsPlayAtOnceFromArchivesOfTheirOwnFolder) {
    serve("6001", flashPackage("6001"), "6001");
    serve("6002", flashPackage("6002"), "6002");
    view->playerGift(gift("6001"));
    view->playerGift(gift("6002"));
    // Each gift left the list within its own playerGift call, as nothing makes the second wait for
    // the first.
    EXPECT_TRUE(view->queueContents().empty());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return flashViews().size() == 2; }, 20));
    for (const auto& flash : flashViews()) EXPECT_TRUE(flash->isPlaying());
    EXPECT_TRUE(fs::is_regular_file(store::AppFolders::documents() / "6001" / "config.ini"));
    EXPECT_TRUE(fs::is_empty(store::AppFolders::caches())) << "the download goes once unpacked";
    // Moves past the single loop of 20 frames; each stop event then takes its view off.
    core::RunLoop::main().advance(1.1);
    EXPECT_TRUE(flashViews().empty());
}

TEST_F(GIFTEffectViewTest, GiftsWhosePackagesComeUnderOneNameEachPlayTheirOwn) {
    // Held, the packages land together, while the first ones are still being unpacked.
    const std::vector<std::string> giftids = {"6001", "6002", "6003", "6004"};
    for (const auto& giftid : giftids) {
        serve(giftid, flashPackage(giftid), giftid);
        // All four downloads suggest the same file name, so they would overwrite one another if
        // that name alone decided where they are kept.
        server.setSuggestedName(giftid, "gift.zip");
        server.setReply(giftid, devserver::GiftPackageServer::Reply::Held);
        view->playerGift(gift(giftid));
    }
    // Releasing only once all four requests are held makes the replies arrive together.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return server.heldCount() == int(giftids.size()); }, 20));
    server.release();

    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return flashViews().size() == giftids.size(); }, 20));
    for (const auto& giftid : giftids) {
        // The animation file bears the gift's id, so finding it in the folder of that id shows
        // that no package was unpacked from another gift's archive.
        EXPECT_TRUE(fs::is_regular_file(store::AppFolders::documents() / giftid / (giftid + ".flabin"))) << giftid;
    }
    EXPECT_TRUE(fs::is_empty(store::AppFolders::caches()));
}

TEST_F(GIFTEffectViewTest, AnArchiveWithAnythingBesideTheGiftsFolderOrTooLargeWritesAndPlaysNothing) {
    const std::string password = ResourceManager::unzipPassword();
    struct Case {
        const char* what;
        std::string giftid;
        std::string archive;
    };
    // The first two archives lack the gift's folder, the third has it but also a file next to it,
    // and the last is one byte over the download limit.
    const std::vector<Case> cases = {
        {"another top folder", "6003", packages::archive(flashPackage("6003"), password, "6099")},
        {"files at the top", "6004", packages::archive(flashPackage("6004"), password)},
        {"a file beside the folder", "6005",
         packages::archive({{"6005/config.ini", "{}"}, {"resources.json", "{}"}}, password)},
        {"a download past the byte limit", "6006", std::string(kits::DownloadedPackage::kMaxArchiveBytes + 1, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setArchive(c.giftid, c.archive);
        view->playerGift(gift(c.giftid));
        ASSERT_TRUE(fetched(c.giftid));
        // The archive is removed before a play would be posted to the main queue, so the loop is
        // drained to let a wrongly started effect show itself.
        core::RunLoop::main().drain();
        EXPECT_TRUE(fs::is_empty(store::AppFolders::documents()));
        EXPECT_TRUE(flashViews().empty());
    }
}

TEST_F(GIFTEffectViewTest, APackageOnTheDevicePlaysInItsVersionReadAs64BitsWithoutFetching) {
    // 4294967297 is 2 to the power 32, plus 1: it matches only if config and gift are both read in
    // 64 bits.
    packages::writeFolder(store::AppFolders::documents() / "6006", flashPackage("6006", "4294967297"));
    view->playerGift(gift("6006", "4294967297"));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return flashViews().size() == 1; }, 20));
    // The folder was there beforehand, so the lookup must settle the gift without asking the
    // server.
    EXPECT_EQ(server.requestCount("6006"), 0);
}

}  // namespace vyx::gift_effect_view_test
