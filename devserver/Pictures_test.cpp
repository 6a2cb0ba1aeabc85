/*
 * Checks the address rewriting on small JSON bodies and the made pictures by decoding them again.
 * Expected colours come from colorFor(), so the tests tie the picture to its path without fixing
 * any shade.
 */
#include "devserver/Pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace vyx::devserver::pictures_test {

TEST(Pictures, RepliesNameTheServedPicturesAndLeaveOtherAddressesAlone) {
    struct Case {
        std::string body, expected;
    };
    const std::string base = "http://127.0.0.1:9/";
    // The base ends in a slash and the expected addresses show just one. A folder outside the
    // table and a cover folder without a file name must both come through unchanged.
    const std::vector<Case> cases = {
        {R"({"showcover": "https://img.vyxlive.example/cover/1.jpg"})", R"({"showcover": "http://127.0.0.1:9/pictures/cover/1.jpg"})"},
        {R"(["https://img.vyxlive.example/avatar/2.png", "https://img.vyxlive.example/banner/3.jpg"])",
         R"(["http://127.0.0.1:9/pictures/avatar/2.png", "http://127.0.0.1:9/pictures/banner/3.jpg"])"},
        {R"({"gift": "https://img.vyxlive.example/gift/4.png"})", R"({"gift": "https://img.vyxlive.example/gift/4.png"})"},
        {R"({"cover": "https://img.vyxlive.example/cover/"})", R"({"cover": "https://img.vyxlive.example/cover/"})"},
        {"no pictures", "no pictures"},
    };
    for (const auto& c : cases) EXPECT_EQ(Pictures::pointAtServer(c.body, base), c.expected) << c.body;
}

TEST(Pictures, EachPictureIsOneFlatColourThatItsPathPicks) {
    auto png = Pictures::png("cover/10086.jpg");
    ASSERT_TRUE(png);
    auto image = ui::Image::fromData(*png);
    ASSERT_TRUE(image);
    const auto colour = Pictures::colorFor("cover/10086.jpg");
    // The first and the last pixel stand for the whole picture; a pixel is four bytes, so the last
    // one starts at size() - 4.
    for (std::size_t at : {std::size_t(0), image->pixels().size() - 4}) {
        EXPECT_EQ(image->pixels()[at], colour.red);
        EXPECT_EQ(image->pixels()[at + 1], colour.green);
        EXPECT_EQ(image->pixels()[at + 2], colour.blue);
    }
    EXPECT_TRUE(Pictures::png("banner/1.jpg").has_value());
    EXPECT_FALSE(Pictures::png("gift/1.png").has_value());
    // The folder is a known one here, so it is the ".." that must cause the refusal.
    EXPECT_FALSE(Pictures::png("cover/../x").has_value());
    // Pins that these two paths differ; different paths in general may share a colour.
    const auto other = Pictures::colorFor("cover/10230.jpg");
    EXPECT_FALSE(other.red == colour.red && other.green == colour.green && other.blue == colour.blue);
}

}  // namespace vyx::devserver::pictures_test
