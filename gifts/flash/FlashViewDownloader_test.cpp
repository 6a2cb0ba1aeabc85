/*
 * Runs the downloader with the app's HTTP delegate against a local test server and looks at what
 * ends up in the caches folder. Helpers pack and serve archives and turn the asynchronous download
 * into a call that waits on the main run loop. Some tests plant files and stored versions first,
 * since those two decide whether old files go and whether a transfer takes place. The last tests
 * work on the version store alone: updates from two threads, and a file that does not parse.
 */
#include "gifts/flash/FlashViewDownloader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "gifts/flash/FlashViewHelper.h"
#include "gifts/flash/FlashViewHttpDownloadDelegate.h"
#include "gifts/flash/FlashViewNew.h"
#include "gifts/flash/FlashViewVersion.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/DownloadedPackage.h"
#include "testing/AppServerTest.h"
#include "testing/FlashFileWriter.h"

namespace vyx::flash_view_downloader_test_cpp {

namespace fs = std::filesystem;

class FlashViewDownloaderTest : public testing::AppServerTest {
protected:
    fs::path caches() const { return FlashViewHelper::documentPath(); }
    fs::path anims() const { return caches() / "flashAnims"; }
    fs::path zips() const { return caches() / "flashAnimZip"; }

    std::shared_ptr<net::HttpSession> session = std::make_shared<net::HttpSession>();
    // Declared after session because members are initialized in order and the delegate is built
    // from it.
    FlashViewDownloader downloader{std::make_shared<FlashViewHttpDownloadDelegate>(session)};

    // Serves NAME.zip holding `files` (relative name to contents).
    void serveZip(const std::string& name, const std::map<std::string, std::string>& files) {
        auto source = home() / "packages" / name;
        for (const auto& [file, contents] : files) writeFile(source / file, contents);
        fs::create_directories(filesFolder());
        // The command changes into the package folder first, so entries are stored relative to it:
        // rocket.flabin, not a full path.
        std::string command = "cd '" + source.string() + "' && /usr/bin/zip -q -r '" +
                              (filesFolder() / (name + ".zip")).string() + "' .";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::size_t fileRequests() const {
        std::size_t count = 0;
        // rfind from position 0 matches only at the start of the path; the comparison adds 1 or 0.
        for (const auto& request : server_->requests()) count += request.path.rfind("/files/", 0) == 0;
        return count;
    }

    // Downloads and waits for the completion.
    std::optional<bool> download(const std::string& file, const std::string& anim, const std::string& version,
                                 unsigned type) {
        // The handler writes here from the main queue, which only runs while the loop below does.
        // An empty result therefore means that no completion came in time, as distinct from a
        // false one.
        std::optional<bool> result;
        bool started = downloader.downloadAnimFileWithUrl(fileURL(file), file, anim, version, type, nullptr,
                                                          [&](bool ok) { result = ok; });
        EXPECT_TRUE(started);
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
        return result;
    }

    static std::string pngOf(int width, int height) {
        // Four bytes per pixel, all with the same value: the tests need a picture that decodes,
        // not a particular one.
        return ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(width * height * 4, 90))->pngData();
    }
};

TEST_F(FlashViewDownloaderTest, NewVersionRemovesTheOldFilesThenUnpacksTheArchiveWhereThePlayerLooks) {
    auto& versions = FlashViewVersion::getInstance();
    // The stored version 1 differs from the 2 requested below, which is what triggers the removal
    // of the four planted files.
    versions.updateAnimName("rocket", "1");
    for (const char* old : {"flashAnimZip/rocket.zip", "flashAnims/rocket/old.png", "flashAnims/rocket.flajson",
                            "flashAnims/rocket.flabin"})
        writeFile(caches() / old, "old");
    testing::FlashFileSpec spec;
    spec.frameRate = 20;
    spec.textures = {"a.png"};
    testing::FlashKeyFrameSpec key;
    key.duration = 10;
    spec.anims.push_back({"fly", 10, {{{key}}}});
    serveZip("rocket", {{"rocket.flabin", testing::flabinBytes(spec)}, {"rocket/a.png", pngOf(2, 2)}});

    EXPECT_EQ(download("rocket.zip", "rocket", "2", 2), true);
    EXPECT_FALSE(fs::exists(anims() / "rocket.flajson"));
    EXPECT_FALSE(fs::exists(anims() / "rocket" / "old.png"));
    EXPECT_EQ(versions.versionOfAnimName("rocket"), "2");
    // The version file is waited for rather than read at once, since it need not be written yet
    // when the download completes.
    EXPECT_TRUE(core::RunLoop::main().runUntil(
        [&] { return readFile(FlashViewVersion::versionPath()) == R"({"rocket":"2"})"; }, 10));

    // Loading by name alone proves that the archive's layout, the unpacking folder and the
    // player's search path agree.
    auto player = FlashViewNew::initWithFlashName("rocket");
    ASSERT_TRUE(player) << "unpacked into the player's default folder";
    EXPECT_EQ(player->animNames(), std::vector<std::string>{"fly"});
    EXPECT_TRUE(player->animImageWithName("a.png"));
}

TEST_F(FlashViewDownloaderTest, TargetAlreadyUnpackedAnswersYesWithoutATransfer) {
    // Storing the very version that is requested keeps the planted files from being removed as
    // outdated.
    FlashViewVersion::getInstance().updateAnimName("rocket", "3");
    writeFile(zips() / "rocket.zip", "zip");
    writeFile(anims() / "rocket.flabin", "bin");
    EXPECT_EQ(download("rocket.zip", "rocket", "3", 2), true);
    // The answer alone could also come from a successful download, so the server's request count
    // shows that nothing was fetched.
    EXPECT_EQ(fileRequests(), 0u);
}

TEST_F(FlashViewDownloaderTest, FailedTransferCompletesWithNo) {
    // Nothing is served under this name, so the failure comes from the transfer and has to reach
    // the handler, not the return value.
    EXPECT_EQ(download("missing.zip", "missing", "1", 2), false);
}

TEST_F(FlashViewDownloaderTest, AnArchivePastThePackageLimitsCompletesWithNoAndUnpacksNothing) {
    const fs::path huge = home() / "packages" / "huge";
    writeFile(huge / "huge.flabin", "bin");
    std::ofstream(huge / "zeros.bin").close();
    // One byte past the unpacked limit, while the archive itself stays small, so this case tests
    // the unpacked size and not the archive size.
    fs::resize_file(huge / "zeros.bin", kits::DownloadedPackage::kMaxUnpackedBytes + 1);  // sparse, packs small
    fs::create_directories(filesFolder());
    ASSERT_EQ(std::system(("cd '" + huge.string() + "' && /usr/bin/zip -q -r '" +
                           (filesFolder() / "huge.zip").string() + "' .").c_str()),
              0);
    // The opposite case: the archive is one byte too long as it is. Its contents are no real zip,
    // so the test only asks for a no and for nothing unpacked.
    writeFile(filesFolder() / "long.zip", std::string(kits::DownloadedPackage::kMaxArchiveBytes + 1, 'z'));
    for (const char* name : {"huge", "long"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(download(std::string(name) + ".zip", name, "1", 2), false);
        EXPECT_FALSE(fs::exists(anims() / (std::string(name) + ".flabin")));
    }
}

TEST_F(FlashViewDownloaderTest, NamesThatAreNotPlainAndUnknownTypesAreRefused) {
    writeFile(anims() / "a" / "b" / "keep.png", "keep");
    struct Case {
        std::string file, anim;
        unsigned type;
    };
    // The first three cases fail on the animation name, the next three on the file name, and the
    // last has plain names but type 3, one past the highest known.
    std::vector<Case> cases = {
        {"x.zip", "..", 2}, {"x.zip", "", 2}, {"x.zip", "a/b", 0}, {"..", "rocket", 2},
        {"a/b", "rocket", 2}, {"", "rocket", 2}, {"x.zip", "rocket", 3},
    };
    for (const auto& c : cases) {
        bool called = false;
        EXPECT_FALSE(downloader.downloadAnimFileWithUrl(fileURL("x.zip"), c.file, c.anim, "1", c.type, nullptr,
                                                        [&](bool) { called = true; }))
            << c.file << " " << c.anim << " type " << c.type;
        // Completions are queued, so the queue is run empty first; otherwise a wrongly queued call
        // would not show yet.
        core::RunLoop::main().drain();
        EXPECT_FALSE(called);
    }
    downloader.removeAnimWithAnimName("a/b");
    downloader.removeAnimWithAnimName("..");
    // Removing "a/b" would have deleted this folder and removing ".." a parent of it, so the
    // surviving file shows that both calls did nothing.
    EXPECT_TRUE(fs::exists(anims() / "a" / "b" / "keep.png"));
    // The refused downloads asked for version 1 of "a/b"; nothing stored means that the refusal
    // came before the version was updated.
    EXPECT_FALSE(FlashViewVersion::getInstance().versionOfAnimName("a/b"));
}

TEST_F(FlashViewDownloaderTest, UpdatesFromTwoThreadsWhileSynchronizingLeaveTheFileHoldingTheTable) {
    auto& versions = FlashViewVersion::getInstance();
    // Each thread writes under its own prefix, so no key is contested and the end state is known:
    // 200 entries, whatever the interleaving.
    auto writer = [&versions](const std::string& prefix) {
        for (int i = 0; i < 100; ++i) {
            versions.updateAnimName(prefix + std::to_string(i), std::to_string(i));
            versions.synchronize();
        }
    };
    std::thread first(writer, "a"), second(writer, "b");
    first.join();
    second.join();
    core::Json expected = core::Json::object();
    for (int i = 0; i < 100; ++i) {
        expected["a" + std::to_string(i)] = std::to_string(i);
        expected["b" + std::to_string(i)] = std::to_string(i);
    }
    // Only the final content is compared. A write of an older state landing after a newer one
    // would leave entries missing for good, and the wait would run out.
    EXPECT_TRUE(core::RunLoop::main().runUntil(
        [&] { return core::json::parse(readFile(FlashViewVersion::versionPath())) == expected; }, 10));
}

TEST_F(FlashViewDownloaderTest, UnreadableVersionFileStoresNothingUntilItCanBeRead) {
    writeFile(FlashViewVersion::versionPath(), "not json");
    auto& versions = FlashViewVersion::getInstance();
    versions.updateAnimName("rocket", "1");
    // The update is not kept even in memory while the file does not parse.
    EXPECT_FALSE(versions.versionOfAnimName("rocket"));
    writeFile(FlashViewVersion::versionPath(), R"({"rocket":"4"})");
    // The same instance picks up the repaired file without a restart, and answers 4 from it rather
    // than the 1 given earlier.
    EXPECT_EQ(versions.versionOfAnimName("rocket"), "4");
}

}  // namespace vyx::flash_view_downloader_test_cpp
