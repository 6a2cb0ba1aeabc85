/*
 * Checks how images are made, encoded, cropped and loaded, mostly with small generated pictures
 * whose pixel values tell their own position. Encoding is tested by decoding the result again
 * through fromData. Named images without pixels are checked for the size they report, and input
 * that can't become an image must give an empty pointer.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::ui::image_test_cpp {

// A w x h image whose pixel (x, y) is (x, y, x + y, 255), so positions can be read back.
std::shared_ptr<Image> coordinates(int w, int h, double scale = 1) {
    // Row by row, four bytes a pixel, as fromPixels takes them. A byte would wrap past 255, but
    // the largest picture here, 48 x 20, reaches only 47 + 19 = 66.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.insert(rgba.end(), {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y), 255});
        }
    }
    return Image::fromPixels(w, h, std::move(rgba), scale);
}

class ImageFileTest : public vyx::testing::AppTest {};

TEST(Image, NamedImagesKeepTheirNameAndRegisteredSize) {
    Image::registerNamed("liveRoom_icon_host", {30, 14});
    auto known = Image::named("liveRoom_icon_host");
    EXPECT_EQ(known->name(), "liveRoom_icon_host");
    EXPECT_EQ(known->size(), (Size{30, 14}));
    EXPECT_FALSE(known->hasPixels());
    EXPECT_TRUE(known->jpegData(1).empty());

    auto unknown = Image::named("no_such_asset");
    EXPECT_EQ(unknown->name(), "no_such_asset");
    EXPECT_EQ(unknown->size(), (Size{0, 0}));

    // A crop of a stand-in is a stand-in of the crop's size.
    auto cut = known->cropped(Rect(10, 2, 100, 100));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->name(), "liveRoom_icon_host");
    // Clamped to the 30 x 14 image: 30 - 10 = 20 wide, 14 - 2 = 12 high.
    EXPECT_EQ(cut->size(), (Size{20, 12}));
}

TEST(Image, PngRoundTripsEveryPixel) {
    auto original = coordinates(7, 5);
    auto decoded = Image::fromData(original->pngData(), 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels(), original->pixels());
    EXPECT_EQ(decoded->scale(), 2);
    // The scale passed to fromData divides the pixels: 7 / 2 = 3.5 and 5 / 2 = 2.5.
    EXPECT_EQ(decoded->size(), (Size{3.5, 2.5}));
}

TEST(Image, JpegAtAnyQualityDecodesAtTheSameSize) {
    auto original = coordinates(48, 20);
    std::string lowest = original->jpegData(0.0);
    std::string best = original->jpegData(1.0);
    // A quality below 0 must still give a picture that decodes. JPEG loses detail, so the sizes
    // are compared and not the pixels.
    for (const std::string& jpeg : {lowest, best, original->jpegData(-3)}) {
        auto decoded = Image::fromData(jpeg);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->pixelWidth(), 48);
        EXPECT_EQ(decoded->pixelHeight(), 20);
    }
    EXPECT_LT(lowest.size(), best.size());
}

TEST(Image, BadBytesGiveNoImage) {
    // Real encodings, cut or altered below. A PNG holds its width and height in bytes 16 to 23, so
    // the huge case replaces just those eight; their count is passed explicitly because the
    // literal contains zero bytes, which would otherwise end it early.
    std::string pngBytes = coordinates(16, 16)->pngData();
    std::string jpegBytes = coordinates(16, 16)->jpegData(0.5);
    // Headers that promise an enormous picture are refused before decoding.
    std::string huge = pngBytes.substr(0, 16) + std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8) + pngBytes.substr(24);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"text", "definitely not a picture"},
        {"truncated png", pngBytes.substr(0, pngBytes.size() / 2)},
        {"jpeg header only", jpegBytes.substr(0, jpegBytes.find("\xFF\xDA"))},
        {"truncated jpeg", jpegBytes.substr(0, jpegBytes.size() / 2)},
        {"png claiming 100000 x 100000", huge},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(Image::fromData(bytes)) << name;
    // Four RGBA pixels need 16 bytes; 15 is one short.
    EXPECT_FALSE(Image::fromPixels(2, 2, std::vector<std::uint8_t>(15)));
}

TEST(Image, CropTakesPixelsInsideTheImage) {
    // The rectangle counts pixels, not points: at scale 2 the image is only 5 points wide, yet x
    // 6.5 lies inside it. The left edge rounds down to 6, and the cut comes back at scale 1.
    auto cut = coordinates(10, 8, 2)->cropped(Rect(6.5, 5, 10, 10));  // clamped to x 6..10, y 5..8
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->pixelWidth(), 4);
    EXPECT_EQ(cut->pixelHeight(), 3);
    EXPECT_EQ(cut->scale(), 1);
    const auto& p = cut->pixels();
    EXPECT_EQ((std::vector<std::uint8_t>(p.begin(), p.begin() + 4)), (std::vector<std::uint8_t>{6, 5, 11, 255}));
    // Starting at x 10 in a width of 10 leaves nothing to cut.
    EXPECT_FALSE(coordinates(10, 8)->cropped(Rect(10, 0, 5, 5)));
}

TEST_F(ImageFileTest, LoadsFromFile) {
    auto path = home() / "pic.png";
    writeFile(path, coordinates(3, 9)->pngData());
    auto image = Image::fromFile(path.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{3, 9}));
    EXPECT_EQ(image->name(), "");
    EXPECT_FALSE(Image::fromFile((home() / "missing.png").string()));
    EXPECT_FALSE(Image::fromFile(home().string()));  // a folder is no image, not an exception
}

}  // namespace vyx::ui::image_test_cpp
