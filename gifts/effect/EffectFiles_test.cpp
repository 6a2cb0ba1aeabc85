/*
 * Runs decodePictures on pictures held in memory, with a lambda in place of the disk. One test
 * counts the reads behind many equal names; the other checks when the pixel budget fails the whole
 * load and when a bad picture is just left out.
 */
#include "gifts/effect/EffectFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/GiftEffectPackages.h"

namespace vyx::effect_files_test_cpp {

namespace packages = testing::GiftEffectPackages;

TEST(EffectFilesTest, TextureEntriesNamingOnePictureDecodeItOnce) {
    const std::vector<std::string> names(65535, "a.png");
    std::map<std::string, int> reads;
    const auto images = EffectFiles::decodePictures(names, [&](const std::string& name) {
        ++reads[name];
        return std::optional<std::string>(packages::png(4, 2));
    });
    ASSERT_TRUE(images);
    EXPECT_EQ(reads, (std::map<std::string, int>{{"a.png", 2}})) << "once for the budget, once to decode";
    ASSERT_EQ(images->size(), 1u);
    EXPECT_EQ(images->at("a.png")->pixelWidth(), 4);
}

TEST(EffectFilesTest, PicturesOverThePixelBudgetFailTheLoad) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        bool loads;
        std::vector<std::string> decoded;
    };
    // Two headers of 25 million pixels claim 50 million, over the budget of 32 million. One alone
    // passes the budget and then fails to decode, which still loads, with an empty map.
    const std::vector<Case> cases = {
        {"two pictures of 25 million pixels",
         {{"a.png", packages::pngHeaderOnly(5000, 5000)}, {"b.png", packages::pngHeaderOnly(5000, 5000)}},
         false,
         {}},
        {"one of them, which does not decode", {{"a.png", packages::pngHeaderOnly(5000, 5000)}}, true, {}},
        {"a missing picture and bytes that are none",
         {{"b.png", "not a picture"}, {"c.png", packages::png(2, 2)}},
         true,
         {"c.png"}},
    };
    for (const auto& c : cases) {
        // The same three names are asked for in each case; those the case does not list read as
        // missing and claim no pixels.
        const auto images = EffectFiles::decodePictures({"a.png", "b.png", "c.png"}, [&](const std::string& name) {
            const auto file = c.files.find(name);
            return file == c.files.end() ? std::nullopt : std::optional<std::string>(file->second);
        });
        ASSERT_EQ(images.has_value(), c.loads) << c.what;
        if (!images) continue;
        std::vector<std::string> decoded;
        // The map yields its names sorted, so the expected lists must be in that order.
        for (const auto& [name, image] : *images) decoded.push_back(name);
        EXPECT_EQ(decoded, c.decoded) << c.what;
    }
}

}  // namespace vyx::effect_files_test_cpp
