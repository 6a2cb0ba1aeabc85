/*
 * Runs the loader against a real local server that serves files from the test's home folder, and
 * watches both the answers and the requests the server saw. Loading is asynchronous, so the tests
 * turn the main run loop until a condition holds or 20 seconds pass. Stopping the server is the
 * main tool: what still loads afterwards came from a cache. The later tests hold replies or name
 * lookups open to show how many downloads run side by side and which come next.
 */
#include "platform/ui/HttpImageLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "devserver/AppServer.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ImageCanvas.h"
#include "testing/HangingResolver.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::http_image_loader_test_cpp {

class HttpImageLoaderTest : public testing::AppTest {
protected:
    std::unique_ptr<devserver::AppServer> server;
    std::string png;

    void SetUp() override {
        AppTest::SetUp();
        ImageCanvas canvas({3, 2});
        canvas.fill(Color::black());
        png = canvas.makeImage()->pngData();
        writeFile(home() / "served" / "a.png", png);
        writeFile(home() / "served" / "junk.png", "not an image");
        devserver::AppServer::Options options;
        options.files = home() / "served";
        server = std::make_unique<devserver::AppServer>(options);
        ASSERT_TRUE(server->start());
    }
    void TearDown() override {
        server.reset();
        AppTest::TearDown();
    }
    std::string url(const std::string& name) const { return server->baseURL() + "files/" + name; }

    static ImagePtr loadAndWait(HttpImageLoader& loader, const std::string& address) {
        // The optional tells "not answered yet" from "answered with null", which is how a failed
        // load ends.
        std::optional<ImagePtr> result;
        loader.load(address, [&](ImagePtr image) { result = image; });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
        return result.value_or(nullptr);
    }
};

TEST_F(HttpImageLoaderTest, FetchesOnceThenAnswersFromMemoryAndDisk) {
    HttpImageLoader loader;
    auto image = loadAndWait(loader, url("a.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (Size{3, 2}));
    EXPECT_EQ(readFile(HttpImageLoader::diskCachePath(url("a.png"))), png);

    bool answered = false;
    // The run loop does not turn between this load and the check, so the answer must come inside
    // load() itself, and it must be the same image object.
    loader.load(url("a.png"), [&](ImagePtr again) { answered = again == image; });
    EXPECT_TRUE(answered);  // from memory, at once

    server->stop();
    // A new loader starts with an empty memory, and the server is down, so only the file on disk
    // can supply the picture.
    HttpImageLoader fresh;
    EXPECT_NE(loadAndWait(fresh, url("a.png")), nullptr);  // from disk
}

TEST_F(HttpImageLoaderTest, FailuresKeepNothingAndSharedLoadsAllHear) {
    HttpImageLoader loader;
    int answers = 0;
    // A failure adds 1 and an image adds 10, so a total of exactly 2 means that both loads were
    // answered and both failed.
    for (int i = 0; i < 2; ++i) loader.load(url("missing.png"), [&](ImagePtr image) { answers += image ? 10 : 1; });
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answers >= 2; }, 20));
    EXPECT_EQ(answers, 2);

    // The server does deliver this file, but its bytes do not decode, so nothing is written to
    // disk either.
    EXPECT_EQ(loadAndWait(loader, url("junk.png")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(HttpImageLoader::diskCachePath(url("junk.png"))));
    EXPECT_EQ(loadAndWait(loader, ""), nullptr);
}

TEST_F(HttpImageLoaderTest, ClearingEmptiesMemoryAndDiskSoTheNextLoadFetchesAgain) {
    HttpImageLoader loader;
    ASSERT_NE(loadAndWait(loader, url("a.png")), nullptr);
    loader.clearMemory();
    EXPECT_EQ(loader.cachedImage(url("a.png")), nullptr);
    bool cleared = false;
    loader.clearDisk([&] { cleared = true; });
    // The completion comes back through the main queue, which has not run since the call.
    EXPECT_FALSE(cleared) << "off the main thread";
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return cleared; }, 20));
    EXPECT_FALSE(std::filesystem::exists(HttpImageLoader::diskCachePath(url("a.png"))));
    // With the server down, a null answer shows that neither memory nor disk kept the picture.
    server->stop();
    EXPECT_EQ(loadAndWait(loader, url("a.png")), nullptr) << "nothing kept to answer from";
}

TEST_F(HttpImageLoaderTest, ADamagedCacheFileIsFetchedAgain) {
    // Planted before the first load, so the disk read finds a file that does not decode. The load
    // goes on to the network, and the good bytes replace the bad ones.
    writeFile(HttpImageLoader::diskCachePath(url("a.png")), "damaged");
    HttpImageLoader loader;
    EXPECT_NE(loadAndWait(loader, url("a.png")), nullptr);
    EXPECT_EQ(readFile(HttpImageLoader::diskCachePath(url("a.png"))), png);
}

TEST_F(HttpImageLoaderTest, AReplyPastTheSizeBoundFailsAndKeepsNothing) {
    // Trailing bytes after a picture still decode, so only the bound refuses this one.
    writeFile(home() / "served" / "huge.png", png + std::string(HttpImageLoader::kMaxImageBytes, '\0'));
    // The file is the picture plus as many zeros as the bound allows in total, so it exceeds the
    // bound by the picture's own length.
    HttpImageLoader loader;
    EXPECT_EQ(loadAndWait(loader, url("huge.png")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(HttpImageLoader::diskCachePath(url("huge.png"))));
}

// A list's pictures beyond a host's limit wait, the newest first; one whose view has gone
// meanwhile is never fetched, and none still wanted is lost. Held replies end when the
// server stops; it listens again on its port before the loader hears of that, so each
// release lets exactly the next few through, held in their turn.
TEST_F(HttpImageLoaderTest, AListsPicturesDownloadAFewAtATimeTheNewestFirst) {
    const std::size_t limit = HttpImageLoader::kMaxDownloadsPerHost;
    auto asked = [&] {
        std::vector<std::string> names;
        for (const auto& request : server->requests()) {
            if (request.path.starts_with("/files/")) names.push_back(request.path.substr(7));
        }
        return names;
    };
    // The names asked for since a given count, sorted because requests sent together may reach the
    // server in any order. The clamp gives an empty list when there are fewer requests than that.
    auto batch = [&](std::size_t from) {
        auto names = asked();
        std::vector<std::string> sorted(names.begin() + std::ptrdiff_t(std::min(from, names.size())), names.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    auto held = [&](const std::string& name) {
        writeFile(home() / "served" / name, png);
        server->setFilePacing(name, {.silentAfterBytes = 0});
        return url(name);
    };
    auto release = [&] {
        // The same port is taken again so that the addresses already waiting in the loader still
        // lead to the server.
        const int port = server->port();
        server->stop();
        ASSERT_TRUE(server->start(port));
    };
    // Nothing more may go out while the ones asked are held; gives a stray request the time to.
    auto settle = [] { core::RunLoop::main().runUntil([] { return false; }, 0.3); };

    HttpImageLoader loader;
    int answers = 0;
    // These four take up all of the host's places, so whatever is asked for next has to wait.
    for (std::size_t i = 0; i < limit; ++i) loader.load(held("first-" + std::to_string(i) + ".png"), [&](ImagePtr) { ++answers; });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return asked().size() == limit; }, 20));
    std::vector<std::shared_ptr<int>> views;
    // Nine pictures, list-0 to list-8. The loader keeps only a weak reference to each view, so the
    // vector decides which are still wanted.
    for (std::size_t i = 0; i <= 2 * limit; ++i) {
        views.push_back(std::make_shared<int>(0));
        loader.loadFor(views.back(), held("list-" + std::to_string(i) + ".png"), [&](ImagePtr) { ++answers; });
    }
    // This is list-7, the second newest. Nothing tells the loader; it finds the requester gone
    // when it picks what to fetch.
    views[2 * limit - 1].reset();  // scrolled away before its turn
    settle();
    EXPECT_EQ(asked().size(), limit);

    // Newest first, the order is 8, then 6, 5, 4 with 7 dropped, then 3, 2, 1, 0. Each turn is
    // written sorted, as batch() returns it.
    const std::vector<std::vector<std::string>> turns = {
        {"list-4.png", "list-5.png", "list-6.png", "list-8.png"},
        {"list-0.png", "list-1.png", "list-2.png", "list-3.png"},
    };
    ASSERT_EQ(limit, 4u) << "the turns below are written for four at a time";
    std::size_t before = limit;
    for (const auto& turn : turns) {
        // An ASSERT inside the lambda leaves only the lambda, so this wrapper is what ends the
        // test if the restart fails.
        ASSERT_NO_FATAL_FAILURE(release());
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return asked().size() >= before + limit; }, 20));
        settle();
        EXPECT_EQ(batch(before), turn);
        before += limit;
    }
    // Ends the last four held replies. Failed loads count as answers too: 4 first ones and 8 from
    // the list make 12, which is 3 * 4.
    server->stop();
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answers == int(3 * limit); }, 20));
    settle();
    EXPECT_EQ(answers, int(3 * limit)) << "the picture whose view went is dropped, not answered";
    EXPECT_EQ(asked().size(), 3 * limit);
}

// Avatars on a host whose lookups are never answered hold no more than a host's few
// downloads, and a picture from another host still comes meanwhile.
TEST_F(HttpImageLoaderTest, AHostThatNeverResolvesHoldsOnlyItsOwnFewDownloads) {
    // Outside the hanging resolver the test only starts a child and takes over its result; the
    // part below runs where inside() is true.
    if (!testing::HangingResolver::inside()) {
        testing::HangingResolver child({});
        if (!child.started()) GTEST_SKIP() << child.problem();
        EXPECT_EQ(child.wait(), 0);
        return;
    }
    HttpImageLoader loader;
    for (int i = 0; i < 200; ++i) loader.load("http://avatars.never-answers.test/" + std::to_string(i) + ".png", nullptr);
    ASSERT_TRUE(core::RunLoop::main().runUntil(
        [] { return testing::HangingResolver::lookupsHeard() >= int(HttpImageLoader::kMaxDownloadsPerHost); }, 20));
    // The stuck host holds 4 of the 16 places there are in all, so a picture from the local server
    // still gets through.
    EXPECT_NE(loadAndWait(loader, url("a.png")), nullptr);
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    // Of 200 addresses on the stuck host, only 4 got as far as a lookup, even after a further
    // wait.
    EXPECT_EQ(testing::HangingResolver::lookupsHeard(), int(HttpImageLoader::kMaxDownloadsPerHost));
}

}  // namespace vyx::ui::http_image_loader_test_cpp
