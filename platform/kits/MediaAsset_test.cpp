// A movie's duration from its mvhd box: the walk over pieces, and the asset over a file and
// over range requests to a loopback server.

#include "platform/kits/MediaAsset.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "devserver/AppServer.h"
#include "devserver/FeedVideos.h"
#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::media_asset_test {

using devserver::FeedVideos::MoovPlace;
using devserver::FeedVideos::movie;

// Walks `bytes` as a reader would, `piece` bytes a time; none after 64 pieces.
std::optional<MovieDuration> walk(const std::string& bytes, std::size_t piece) {
    // One walker serves the whole loop, because it keeps the position of the next box and whether
    // it is already inside moov from one piece to the next.
    MovieHeaderWalk walker;
    uint64_t offset = 0;
    // The bound ends a walk that never settles. It also shows that media is skipped by its box
    // size: stepping through 40 KB of media in 64-byte pieces would take 640 reads.
    for (int reads = 0; reads < 64; ++reads) {
        // The start is clamped to the end of the bytes because substr throws past it. An offset
        // beyond the end thus yields an empty piece, which tells the walker that the file ends
        // there.
        const auto step = walker.read(std::string_view(bytes).substr(std::min<std::size_t>(offset, bytes.size()), piece), offset);
        if (!step.needOffset) return step.duration;
        offset = *step.needOffset;
    }
    return std::nullopt;
}

TEST(MovieHeaderWalkTest, FindsTheDurationWhereverTheMoovBoxSitsAndNothingInABrokenFile) {
    // With moov first, the damaged size belongs to the first box of the file, so the walk must
    // give up before it reaches a moov that is otherwise intact.
    std::string brokenSize = movie(125, 1, MoovPlace::beforeMedia);
    brokenSize[0] = brokenSize[1] = brokenSize[2] = 0;
    brokenSize[3] = 4;  // a box shorter than its own header
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<MovieDuration> duration;
    };
    // The cuts count bytes from the start: 28 + 8 + 40 * 1024 = 40996 ends where the media does,
    // so the walk next asks for offset 40996 and gets an empty piece. The later cut leaves 10
    // bytes of the mvhd body, where the short form needs 4 + 8 + 4 + 4 = 20. The 5000 x's read as
    // a box of 2021161080 bytes, which leads past the end in the same way.
    const std::vector<Case> cases = {
        {"moov before the media", movie(125, 1, MoovPlace::beforeMedia), MovieDuration{125, 1}},
        {"moov after the media", movie(599900, 1000, MoovPlace::afterMedia), MovieDuration{599900, 1000}},
        {"a 64-bit header", movie(3725ULL * 90000, 90000, MoovPlace::afterMedia, 100, true), MovieDuration{3725ULL * 90000, 90000}},
        {"a time scale of 0", movie(125, 0), std::nullopt},
        {"no moov", movie(125, 1).substr(0, 28 + 8 + 40 * 1024), std::nullopt},
        {"cut inside mvhd", movie(125, 1).substr(0, 28 + 8 + 40 * 1024 + 8 + 20 + 8 + 10), std::nullopt},
        {"a broken box size", brokenSize, std::nullopt},
        {"not a movie", std::string(5000, 'x'), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        // 64 is the smallest piece the walker accepts, 100 makes boxes straddle the piece borders,
        // 16 KB is what MediaAsset asks for, and 1 MB holds each of these files whole. The answer
        // must not depend on the choice.
        for (std::size_t piece : {std::size_t(64), std::size_t(100), std::size_t(16 * 1024), std::size_t(1 << 20)}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(walk(c.bytes, piece), c.duration);
        }
    }
}

// Serves three small files from a local server and turns the asynchronous loadDuration into a
// blocking call for the tests.
class MediaAssetTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        devserver::AppServer::Options options;
        options.files = home() / "served";
        options.checkRequests = false;
        // The folder has to exist first, since an ofstream does not create it. Each stream below
        // is a temporary that closes at the end of its statement, so the files are complete before
        // the server starts.
        std::filesystem::create_directories(options.files);
        std::ofstream(options.files / "late.mp4", std::ios::binary) << movie(7000, 1000, MoovPlace::afterMedia, 200 * 1024);
        std::ofstream(options.files / "early.mp4", std::ios::binary) << movie(125, 1, MoovPlace::beforeMedia);
        std::ofstream(options.files / "text.mp4", std::ios::binary) << "not a movie";
        server = std::make_unique<devserver::AppServer>(options);
        ASSERT_TRUE(server->start());
    }
    // Runs the main loop until the answer arrives. The callback writes to locals of this frame, so
    // the wait has to happen here, before they go out of scope.
    std::optional<MovieDuration> load(const std::string& url) {
        bool done = false;
        std::optional<MovieDuration> answer;
        MediaAsset::loadDuration(url, [&](std::optional<MovieDuration> duration) {
            done = true;
            answer = duration;
        });
        // This holds for refused addresses too: loadDuration posts their answer to the main queue
        // instead of calling back directly.
        EXPECT_FALSE(done);  // never inside the call
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return done; }));
        return answer;
    }
    std::string url(const std::string& name) const { return server->baseURL() + "files/" + name; }
    std::unique_ptr<devserver::AppServer> server;
};

TEST_F(MediaAssetTest, ReadsTheDurationOverRangesWithoutTheWholeMovie) {
    EXPECT_EQ(load(url("late.mp4")), (MovieDuration{7000, 1000}));
    // Two reads are enough for late.mp4: the first piece gives the media's size, the second starts
    // at the box behind it. That is 2 * 16384 = 32768 bytes asked for, against more than 204800 in
    // the file. The sum is taken before early.mp4 is loaded, so it counts this movie's requests
    // alone.
    std::size_t asked = 0;
    for (const auto& request : server->requests()) {
        ASSERT_TRUE(request.header("Range")) << request.path;
        asked += MediaAsset::kReadBytes;
    }
    EXPECT_LT(asked, 200u * 1024);
    EXPECT_EQ(load(url("early.mp4")), (MovieDuration{125, 1}));
}

TEST_F(MediaAssetTest, AServerThatIgnoresTheRangeStillGivesTheDuration) {
    // early.mp4 is needed here: a reply that starts at byte 0 is cut at kReadBytes, so the moov
    // box must lie within the first 16 KB.
    server->setFilePacing("early.mp4", {64 * 1024, 0, std::nullopt, true});
    EXPECT_EQ(load(url("early.mp4")), (MovieDuration{125, 1}));
}

TEST_F(MediaAssetTest, UnreadableMoviesAnswerNone) {
    // Each address fails at another stage. In text.mp4 the four bytes "not " read as a box size of
    // 1852797984, so the walk asks for an offset far behind its 11 bytes. Port 1 is expected to
    // have no listener, and the plain path is turned away before a request is made.
    for (const std::string& address : {url("text.mp4"), url("missing.mp4"), std::string("http://127.0.0.1:1/x.mp4"),
                                       std::string(""), (home() / "nothing.mp4").string()}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(load(address), std::nullopt);
    }
}

TEST_F(MediaAssetTest, AsksJoinTheReadRunningForTheirURL) {
    int answers = 0;
    // The count is of URLs being read, not of callers, so three asks for one URL raise it by one.
    // Comparing with the count taken beforehand keeps the test independent of other reads.
    const std::size_t before = MediaAsset::readsInFlight();
    for (int i = 0; i < 3; ++i) {
        MediaAsset::loadDuration(url("late.mp4"), [&](std::optional<MovieDuration> duration) {
            ++answers;
            EXPECT_EQ(duration, (MovieDuration{7000, 1000}));
        });
    }
    EXPECT_EQ(MediaAsset::readsInFlight(), before + 1);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answers == 3; }));
    // The URL's entry is erased before its callers are answered, so the count is already back once
    // the third answer has come.
    EXPECT_EQ(MediaAsset::readsInFlight(), before);
}

TEST_F(MediaAssetTest, AnAddressThatIsNotAWebAddressOpensNothing) {
    // A readable movie that would give 125 seconds if it were opened, so an answer of none shows a
    // refusal and not a failed read.
    const auto movie = (home() / "served" / "early.mp4").string();
    const auto pipe = home() / "pipe.mp4";
    // Opening a pipe for reading blocks until a writer comes, so an implementation that opened
    // this path would hang instead of failing.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& address : {movie, "file://" + movie, std::string("/etc/hostname"), pipe.string(),
                                       std::string("ftp://127.0.0.1/early.mp4")}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(load(address), std::nullopt);
    }
    EXPECT_TRUE(server->requests().empty());
    // Had the pipe been opened, its reader would wait for a writer: one comes and goes.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when no reader holds the pipe, so there is a
    // descriptor to close only if something had opened it.
    if (writer >= 0) ::close(writer);
}

}  // namespace vyx::kits::media_asset_test
