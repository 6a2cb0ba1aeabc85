#include "foundation/helpers/ImageSizeWithURL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testing/AppServerTest.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Image.h"

namespace vyx::image_size_with_url_test {

std::string be16(unsigned v) { return {char(v >> 8), char(v & 0xFF)}; }

// A JPEG segment with the marker byte `marker` and the payload.
std::string segment(char marker, const std::string& payload) {
    return std::string{'\xFF', marker} + be16(unsigned(payload.size() + 2)) + payload;
}

// Big-endian Exif holding only the orientation tag.
std::string exifOrientation(unsigned orientation) {
    const std::string tiff = std::string("MM\0\x2A\0\0\0\x08", 8) + be16(1) + be16(0x0112) + be16(3) +
                             std::string("\0\0\0\x01", 4) + be16(orientation) + std::string(2, '\0') +
                             std::string(4, '\0');
    return segment('\xE1', std::string("Exif\0\0", 6) + tiff);
}

// A real JPEG of the size with `segments` put right after its start marker.
std::string jpeg(int width, int height, const std::string& segments) {
    auto image = ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 120));
    const std::string bytes = image->jpegData(0.8);
    return bytes.substr(0, 2) + segments + bytes.substr(2);
}

std::string png(int width, int height) {
    return ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 60))->pngData();
}

class ImageSizeWithURLTest : public vyx::testing::AppServerTest {
protected:
    // The size the completion got; fails unless it came exactly once and not inside the call.
    ui::Size sizeOf(const core::Json& address) {
        int calls = 0;
        ui::Size size{-1, -1};
        CutHelp::getImageSizeWithURL(address, [&](ui::Size answer) {
            ++calls;
            size = answer;
        });
        EXPECT_EQ(calls, 0) << "the completion runs later, on the main queue";
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return calls > 0; }));
        core::RunLoop::main().drain();
        EXPECT_EQ(calls, 1);
        return size;
    }

    // The ranges of the requests after the first `skipped`.
    std::vector<std::string> rangesAsked(std::size_t skipped) const {
        std::vector<std::string> ranges;
        const auto requests = server_->requests();
        for (std::size_t i = skipped; i < requests.size(); ++i) ranges.push_back(requests[i].header("Range").value_or("none"));
        return ranges;
    }
};

TEST_F(ImageSizeWithURLTest, ThePixelSizeComesFromTheFirstBytesOfThePicture) {
    // Two padding segments (one holds at most 64 KB) keep the JPEG's frame header past the first range.
    const std::string padding = segment('\xE2', std::string(60 * 1024, 'x')) + segment('\xE2', std::string(60 * 1024, 'y'));
    struct Case {
        const char* name;
        std::string bytes;
        ui::Size size;
        std::vector<std::string> ranges;
    };
    const std::string first = "bytes=0-65535";
    const std::vector<Case> cases = {
        {"png", png(40, 30), {40, 30}, {first}},
        {"jpeg upright", jpeg(40, 30, exifOrientation(1)), {40, 30}, {first}},
        {"jpeg mirrored", jpeg(40, 30, exifOrientation(2)), {40, 30}, {first}},
        {"jpeg turned a quarter", jpeg(40, 30, exifOrientation(6)), {30, 40}, {first}},
        {"jpeg turned and mirrored", jpeg(40, 30, exifOrientation(5)), {30, 40}, {first}},
        {"jpeg with its header far in", jpeg(40, 30, padding), {40, 30}, {first, "bytes=0-262143"}},
        {"not a picture", std::string(200 * 1024, 'z'), {0, 0}, {first}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(filesFolder() / "picture", c.bytes);
        const std::size_t before = server_->requests().size();

        EXPECT_EQ(sizeOf(fileURL("picture")), c.size);
        EXPECT_EQ(rangesAsked(before), c.ranges);
    }
}

TEST_F(ImageSizeWithURLTest, AServerIgnoringTheRangeIsReadOnlyUpToTheBytesAsked) {
    // The server sends two chunks of the whole file, then holds the connection silently: a
    // probe that read on would wait for the time-out and get no size.
    writeFile(filesFolder() / "whole", png(40, 30) + std::string(4 << 20, 'z'));
    server_->setFilePacing("whole", {.chunkBytes = CutHelp::kFirstImageHeaderBytes,
                                     .pauseSeconds = 0,
                                     .silentAfterBytes = 2 * CutHelp::kFirstImageHeaderBytes,
                                     .ignoresRange = true});
    EXPECT_EQ(sizeOf(fileURL("whole")), (ui::Size{40, 30}));
}

TEST_F(ImageSizeWithURLTest, AHundredProbesShareOneSession) {
    writeFile(filesFolder() / "picture", png(40, 30));
    const auto threads = [] {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
        return count;
    };
    const std::size_t before = threads();
    int answered = 0;
    for (int probe = 0; probe < 100; ++probe) {
        CutHelp::getImageSizeWithURL(fileURL("picture"), [&](ui::Size size) {
            if (size == ui::Size{40, 30}) ++answered;
        });
    }
    // One session thread, plus short-lived helpers of the transfer library and the stand-in
    // server (their number follows the machine's load); a session per probe adds 100.
    EXPECT_LE(threads(), before + 50) << "a session (a thread) per probe";
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answered == 100; }, 30));
}

TEST_F(ImageSizeWithURLTest, NoPictureAtTheAddressGivesTheZeroSize) {
    const std::vector<core::Json> addresses = {fileURL("missing.png"), "", 42, nullptr, core::Json::array({"x"})};
    for (const auto& address : addresses) {
        SCOPED_TRACE(address.dump());
        EXPECT_EQ(sizeOf(address), (ui::Size{0, 0}));
    }
}

}  // namespace vyx::image_size_with_url_test
