/*
 * Writes a small animation and its picture folder to disk, loads them, then spoils one condition
 * at a time to see the load refused.
 */
#include "gifts/flash/FlashViewContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/FlashFileWriter.h"
#include "testing/GiftEffectPackages.h"
#include "testing/TestEnvironment.h"

namespace vyx::flash_view_content_test_cpp {

namespace packages = testing::GiftEffectPackages;

class FlashViewContentLoadTest : public testing::AppTest {};

TEST_F(FlashViewContentLoadTest, ALoadReadsTheFileAndItsPicturesFromTheImageFolder) {
    testing::FlashFileSpec spec;
    // A repeated name and one without a picture: the file keeps all three entries, while the
    // decoded pictures hold just a.png.
    spec.textures = {"a.png", "a.png", "missing.png"};
    const auto folder = home() / "anims";
    writeFile(folder / "gift.flabin", testing::flabinBytes(spec));
    writeFile(folder / "gift" / "a.png", packages::png(4, 2));
    auto content = FlashViewContent::load("gift", folder);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->name, "gift");
    EXPECT_EQ(content->file.textures.size(), 3u);
    ASSERT_EQ(content->images.size(), 1u);
    EXPECT_TRUE(content->images.count("a.png"));

    // The picture claims 36 million pixels in its header and carries no more than that header, so
    // the refusal has to come from the claimed size.
    writeFile(folder / "gift" / "a.png", packages::pngHeaderOnly(6000, 6000));
    EXPECT_FALSE(FlashViewContent::load("gift", folder)) << "over the pixel budget";
    EXPECT_FALSE(FlashViewContent::load("none", folder));
}

}  // namespace vyx::flash_view_content_test_cpp
