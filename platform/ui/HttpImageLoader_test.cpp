#include "platform/ui/HttpImageLoader.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "devserver/AppServer.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ImageCanvas.h"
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
    loader.load(url("a.png"), [&](ImagePtr again) { answered = again == image; });
    EXPECT_TRUE(answered);  // from memory, at once

    server->stop();
    HttpImageLoader fresh;
    EXPECT_NE(loadAndWait(fresh, url("a.png")), nullptr);  // from disk
}

TEST_F(HttpImageLoaderTest, FailuresKeepNothingAndSharedLoadsAllHear) {
    HttpImageLoader loader;
    int answers = 0;
    for (int i = 0; i < 2; ++i) loader.load(url("missing.png"), [&](ImagePtr image) { answers += image ? 10 : 1; });
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answers >= 2; }, 20));
    EXPECT_EQ(answers, 2);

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
    EXPECT_FALSE(cleared) << "off the main thread";
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return cleared; }, 20));
    EXPECT_FALSE(std::filesystem::exists(HttpImageLoader::diskCachePath(url("a.png"))));
    server->stop();
    EXPECT_EQ(loadAndWait(loader, url("a.png")), nullptr) << "nothing kept to answer from";
}

TEST_F(HttpImageLoaderTest, ADamagedCacheFileIsFetchedAgain) {
    writeFile(HttpImageLoader::diskCachePath(url("a.png")), "damaged");
    HttpImageLoader loader;
    EXPECT_NE(loadAndWait(loader, url("a.png")), nullptr);
    EXPECT_EQ(readFile(HttpImageLoader::diskCachePath(url("a.png"))), png);
}

TEST_F(HttpImageLoaderTest, AReplyPastTheSizeBoundFailsAndKeepsNothing) {
    // Trailing bytes after a picture still decode, so only the bound refuses this one.
    writeFile(home() / "served" / "huge.png", png + std::string(HttpImageLoader::kMaxImageBytes, '\0'));
    HttpImageLoader loader;
    EXPECT_EQ(loadAndWait(loader, url("huge.png")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(HttpImageLoader::diskCachePath(url("huge.png"))));
}

TEST_F(HttpImageLoaderTest, ALongListsPicturesDownloadAFewAtATimeAndNoneIsLost) {
    const int pictures = HttpImageLoader::kMaxDownloads + 4;
    auto onWire = [&] {
        int count = 0;
        for (const auto& request : server->requests()) count += request.path.find("/files/held-") == 0;
        return count;
    };
    HttpImageLoader loader;
    int answers = 0;
    for (int i = 0; i < pictures; ++i) {
        const std::string name = "held-" + std::to_string(i) + ".png";
        writeFile(home() / "served" / name, png);
        server->setFilePacing(name, {.silentAfterBytes = 0});
        loader.load(url(name), [&](ImagePtr) { ++answers; });
    }
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return onWire() == HttpImageLoader::kMaxDownloads; }, 20));
    // Nothing else may arrive while those are held; give a stray request the time to.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(onWire(), HttpImageLoader::kMaxDownloads);

    server->stop();
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answers == pictures; }, 20));
}

}  // namespace vyx::ui::http_image_loader_test_cpp
