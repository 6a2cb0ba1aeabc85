#include "gifts/flash/FlashViewContent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/FlashFileWriter.h"
#include "testing/GiftEffectPackages.h"
#include "testing/TestEnvironment.h"

namespace vyx::flash_view_content_test_cpp {

namespace packages = testing::GiftEffectPackages;

std::string png(int width, int height) {
    return ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4), 90))->pngData();
}

TEST(FlashViewContentTest, TextureEntriesNamingOnePictureDecodeItOnce) {
    const std::vector<std::string> names(65535, "a.png");
    std::map<std::string, int> reads;
    const auto images = FlashViewContent::decodeTextures(names, [&](const std::string& name) {
        ++reads[name];
        return std::optional<std::string>(png(4, 2));
    });
    ASSERT_TRUE(images);
    EXPECT_EQ(reads, (std::map<std::string, int>{{"a.png", 1}}));
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ(images->at("a.png")->pixelWidth(), 4);
}

TEST(FlashViewContentTest, PicturesOverThePixelBudgetFailTheLoad) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        bool loads;
        std::vector<std::string> decoded;
    };
    const std::vector<Case> cases = {
        {"two pictures of 25 million pixels",
         {{"a.png", packages::pngHeaderOnly(5000, 5000)}, {"b.png", packages::pngHeaderOnly(5000, 5000)}},
         false,
         {}},
        {"one of them, which does not decode", {{"a.png", packages::pngHeaderOnly(5000, 5000)}}, true, {}},
        {"a missing picture and bytes that are none", {{"b.png", "not a picture"}, {"c.png", png(2, 2)}}, true, {"c.png"}},
    };
    for (const auto& c : cases) {
        const auto images = FlashViewContent::decodeTextures({"a.png", "b.png", "c.png"}, [&](const std::string& name) {
            const auto file = c.files.find(name);
            return file == c.files.end() ? std::nullopt : std::optional<std::string>(file->second);
        });
        ASSERT_EQ(images.has_value(), c.loads) << c.what;
        if (!images) continue;
        std::vector<std::string> decoded;
        for (const auto& [name, image] : *images) decoded.push_back(name);
        EXPECT_EQ(decoded, c.decoded) << c.what;
    }
}

class FlashViewContentLoadTest : public testing::AppTest {};

TEST_F(FlashViewContentLoadTest, ALoadReadsTheFileAndItsPicturesFromTheImageFolder) {
    testing::FlashFileSpec spec;
    spec.textures = {"a.png", "a.png", "missing.png"};
    const auto folder = home() / "anims";
    writeFile(folder / "gift.flabin", testing::flabinBytes(spec));
    writeFile(folder / "gift" / "a.png", png(4, 2));
    auto content = FlashViewContent::load("gift", folder);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->name, "gift");
    EXPECT_EQ(content->file.textures.size(), 3u);
    ASSERT_EQ(content->images.size(), 1u);
    EXPECT_TRUE(content->images.count("a.png"));

    writeFile(folder / "gift" / "a.png", packages::pngHeaderOnly(6000, 6000));
    EXPECT_FALSE(FlashViewContent::load("gift", folder)) << "over the pixel budget";
    EXPECT_FALSE(FlashViewContent::load("none", folder));
}

}  // namespace vyx::flash_view_content_test_cpp
