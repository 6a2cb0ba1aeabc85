/*
 * Lays out good, broken and nested files and a picture outside the documents folder, then checks
 * which names load. Real files stand behind several refused names, so those refusals come from the
 * name and not from a missing file.
 */
#include "foundation/helpers/BadgeImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::badge_images_test {

class BadgeImagesTest : public testing::AppTest {
protected:
    // Four bytes per pixel, all 0xFF, make an opaque white picture: 4 by 2 takes 32 bytes.
    static std::string png(int width, int height) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 0xFF);
        return ui::Image::fromPixels(width, height, std::move(rgba))->pngData();
    }
};

TEST_F(BadgeImagesTest, OnlyPlainFileNamesInTheDocumentsFolderGivePictures) {
    writeFile(home() / "Documents" / "guizhu_3.png", png(4, 2));
    writeFile(home() / "Documents" / "sub" / "level_1.png", png(4, 2));
    writeFile(home() / "outside.png", png(4, 2));
    writeFile(home() / "Documents" / "..guizhu_3.png", png(4, 2));
    writeFile(home() / "Documents" / "broken.png", "\x89PNG\r\n");

    const auto badge = BadgeImages::getUserGuiZhuImage("guizhu_3.png");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->pixelWidth(), 4);

    struct Case {
        const char* what;
        std::string name;
    };
    // In the last case the length 14 keeps the zero byte and the x after the 12 characters of the
    // name. Without it the string would end at the zero and name the real picture.
    const std::vector<Case> refused = {
        {"empty", ""},
        {"missing", "guizhu_9.png"},
        {"not a picture", "broken.png"},
        {"a folder", "sub"},
        {"a sub-folder path", "sub/level_1.png"},
        {"a way out", "../outside.png"},
        {"two dots in the name", "..guizhu_3.png"},
        {"a backslash", "sub\\level_1.png"},
        {"an absolute path", (home() / "outside.png").string()},
        {"a zero byte", std::string("guizhu_3.png\0x", 14)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BadgeImages::getUserGuiZhuImage(c.name), nullptr);
    }
}

}  // namespace vyx::badge_images_test
