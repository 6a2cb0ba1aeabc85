/*
 * Checks atlas loading from files to finished textures: JSON values are written as XML or binary
 * property lists beside generated PNGs, loaded, and looked up by entry name. The builders entry,
 * sheet and atlasList make the lists, and the fixture's atlasFrom stores one as gift.plist in a
 * folder whose pictures SetUp has already written. Pictures are decoded at the first lookup, so
 * they must be on disk by then. The device model lives in shared settings and can turn lookups
 * off, so SetUp sets one that allows them. The file-name helpers are tested on their own, without
 * files.
 */
#include "gifts/atlas/MyTextureAtlas.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gifts/atlas/ImageMap.h"
#include "gifts/atlas/ImageMapEntry.h"
#include "gifts/atlas/PathSuffix.h"
#include "platform/store/PropertyList.h"
#include "platform/store/Settings.h"
#include "testing/GiftEffectPackages.h"
#include "testing/PeakMemory.h"
#include "testing/PropertyListWriter.h"
#include "testing/TestEnvironment.h"

namespace vyx::my_texture_atlas_test {

namespace packages = testing::GiftEffectPackages;

// Builds one entry with neutral defaults: no offset, not opaque, not turned. The rectangle is text
// of the form "{{x, y}, {width, height}}", in pixels from the sheet's top left. An empty source
// leaves spriteSourceSize out altogether, which is a different case from a source size with a zero
// side.
core::Json entry(const std::string& name, const std::string& rect, const std::string& source,
                 const std::function<void(core::Json&)>& more = {}) {
    core::Json dict = {{"name", name}, {"textureRect", rect}, {"spriteOffset", "{0, 0}"}, {"isFullyOpaque", false},
                       {"textureRotated", false}};
    if (!source.empty()) dict["spriteSourceSize"] = source;
    // Runs last, so a case can overwrite the defaults set above.
    if (more) more(dict);
    return dict;
}

// An empty size leaves the key out, which gives a sheet whose entries have nothing to be measured
// against.
core::Json sheet(const std::string& path, const std::string& size, std::vector<core::Json> entries) {
    core::Json dict = {{"path", path}, {"subimages", entries}};
    if (!size.empty()) dict["size"] = size;
    return dict;
}

// Two sheets that both hold an entry 3.png, trimmed, rotated and opaque entries, and entries
// and sheets that can give no texture; `absolute` names an image file by its absolute path.
core::Json atlasList(const std::string& absolute = "/nowhere.png") {
    // Each refused entry has a single defect, so a texture that turns up points at the one check
    // that let it through. For example, "leaving" ends at x = 250 + 10 = 260 on a sheet 256 wide,
    // and "above" starts one pixel over the top edge. The turned entry is stored 40 by 20 for a
    // source of 20 by 40. The closing string is no dictionary and must not count as a sheet.
    return {{"format", "APPL"},
            {"images",
             {sheet("sheet.png", "{256, 128}",
                    {entry("3.png", "{{0, 0}, {64, 64}}", "{64, 64}"),
                     entry("7@2x.png", "{{64, 0}, {50, 50}}", "{100, 100}",
                           [](core::Json& e) { e["isFullyOpaque"] = true; }),
                     entry("turned.png", "{{0, 64}, {40, 20}}", "{20, 40}",
                           [](core::Json& e) { e["textureRotated"] = true; }),
                     entry("shifted.png", "{{128, 0}, {50, 50}}", "{100, 100}",
                           [](core::Json& e) { e["spriteOffset"] = "{10, -4}"; }),
                     entry("zeroSide.png", "{{0, 0}, {0, 10}}", "{10, 10}"),
                     entry("noSource.png", "{{0, 0}, {10, 10}}", ""),
                     entry("zeroSource.png", "{{0, 0}, {10, 10}}", "{0, 10}"),
                     entry("leaving.png", "{{250, 0}, {10, 10}}", "{10, 10}"),
                     entry("above.png", "{{0, -1}, {10, 10}}", "{10, 10}"),
                     entry("unreadable.png", "not a rectangle", "{10, 10}")}),
              sheet("more/sheet2.png", "{100, 100}", {entry("3.png", "{{0, 0}, {10, 10}}", "{10, 10}"),
                                                     entry("second.png", "{{10, 10}, {20, 20}}", "{20, 20}")}),
              sheet("sheet2.png", "", {entry("sizeless.png", "{{0, 0}, {10, 10}}", "{10, 10}")}),
              sheet("../outside.png", "{10, 10}", {entry("up.png", "{{0, 0}, {10, 10}}", "{10, 10}")}),
              sheet(absolute, "{10, 10}", {entry("absolute.png", "{{0, 0}, {10, 10}}", "{10, 10}")}),
              sheet("more\\sheet2.png", "{100, 100}", {entry("backslash.png", "{{0, 0}, {10, 10}}", "{10, 10}")}),
              sheet("missing.png", "{10, 10}", {entry("noImage.png", "{{0, 0}, {10, 10}}", "{10, 10}")}),
              "not a sheet"}}};
}

// An XML list whose "images" are arrays nested `levels` deep.
std::string deeplyNested(int levels) {
    // A level costs 15 bytes, 7 to open and 8 to close, so 50,000 levels come to about 750,000
    // bytes. That is well below the 4 MiB cap, so the length of such a list cannot be what gets it
    // refused.
    std::string xml = "<plist><dict><key>images</key>";
    for (int level = 0; level < levels; ++level) xml += "<array>";
    for (int level = 0; level < levels; ++level) xml += "</array>";
    return xml + "</dict></plist>";
}

class MyTextureAtlasTest : public testing::AppTest {
protected:
    std::filesystem::path folder() const { return home() / "gift"; }

    // Writes a real picture for the sheets that must be refused for their path or missing size:
    // outside.png in the parent folder, sheet2.png, and a name holding a backslash. Without them
    // those lookups would fail merely because the file is absent. Only missing.png is left
    // unwritten, as that is its case.
    void SetUp() override {
        AppTest::SetUp();
        writeFile(folder() / "sheet.png", png(256, 128));
        writeFile(folder() / "more" / "sheet2.png", png(100, 100));
        writeFile(folder() / "sheet2.png", png(100, 100));
        writeFile(home() / "outside.png", png(10, 10));
        writeFile(folder() / "more\\sheet2.png", png(100, 100));
        useModel("iPhone11,6");
    }

    static std::string png(int width, int height) {
        // Four bytes a pixel, each 90. The cast stands first so that the product is computed in
        // size_t and not in int.
        return ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 90))
            ->pngData();
    }
    static void useModel(const std::string& machine) {
        // Changes one field of the current settings and sets them again, so the other fields keep
        // their values.
        auto settings = store::Settings::current();
        settings.machineIdentifier = machine;
        store::Settings::setCurrent(settings);
    }
    // Rewrites the same gift.plist at each call, so a loop over several lists tests one at a time,
    // with the pictures beside it unchanged.
    std::shared_ptr<MyTextureAtlas> atlasFrom(const std::string& bytes) {
        writeFile(folder() / "gift.plist", bytes);
        return MyTextureAtlas::initWithFile(folder() / "gift.plist");
    }
};

TEST_F(MyTextureAtlasTest, EntriesGiveSubTexturesWithTheirAttributesFromXmlAndBinaryLists) {
    struct Expected {
        ui::Rect unitRect;
        bool rotated = false, opaque = false;
        // The defaults describe an untrimmed entry: the picture fills its source size and sits in
        // its middle.
        ui::Point cropScale{1, 1}, cropOffset{0, 0};
        size_t sheet = 0;
    };
    struct Case {
        const char* name;
        std::optional<Expected> texture;
    };
    // Unit rectangles count from the bottom left, so "7" at y 0 with height 50 starts at 1 -
    // 50/128. Its 50 pixels of a 100-pixel source give a scale of 0.5. The expected crop offsets
    // equal scale - 1 + 2 * offset / source: for "shifted", -0.5 + 20/100 = -0.3 across and -0.5 -
    // 8/100 = -0.58 down the list. "turned" keeps its stored 40 by 20 shape in the unit rectangle,
    // but its sides are swapped before the comparison with the source, hence a scale of 1.
    const std::vector<Case> cases = {
        {"3", Expected{{0, 0.5, 0.25, 0.5}}},  // the first sheet's, though the second has one too
        {"7", Expected{{0.25, 1 - 50.0 / 128, 50.0 / 256, 50.0 / 128}, false, true, {0.5, 0.5}, {-0.5, -0.5}}},
        {"7@2x", std::nullopt},
        {"turned", Expected{{0, 1 - 84.0 / 128, 40.0 / 256, 20.0 / 128}, true, false, {1, 1}, {0, 0}}},
        {"shifted", Expected{{0.5, 1 - 50.0 / 128, 50.0 / 256, 50.0 / 128}, false, false, {0.5, 0.5}, {-0.3, -0.58}}},
        {"second", Expected{{0.1, 0.7, 0.2, 0.2}, false, false, {1, 1}, {0, 0}, 1}},
        {"zeroSide", std::nullopt},
        {"noSource", std::nullopt},
        {"zeroSource", std::nullopt},
        {"leaving", std::nullopt},
        {"above", std::nullopt},
        {"unreadable", std::nullopt},
        {"sizeless", std::nullopt},
        {"up", std::nullopt},
        {"absolute", std::nullopt},
        {"backslash", std::nullopt},
        {"noImage", std::nullopt},
        {"nothing", std::nullopt},
    };
    // The files each refused path would reach are there.
    const core::Json list = atlasList((home() / "outside.png").string());
    // Both forms run against one table, so a difference between the two readers shows up as a
    // failure under that form's name.
    const std::vector<std::pair<const char*, std::string>> forms = {
        {"XML", *store::PropertyList::xml(list)}, {"binary", testing::binaryPropertyList(list)}};
    for (const auto& [form, bytes] : forms) {
        SCOPED_TRACE(form);
        auto atlas = atlasFrom(bytes);
        ASSERT_EQ(atlas->images().size(), 7u) << "one sheet for each dictionary";
        EXPECT_EQ(atlas->folder(), folder());
        // Goes through the sheet's texture without a null check, so it is used for sheets 0 and 1
        // only, whose pictures exist.
        const auto sheetImage = [&atlas](size_t index) { return atlas->images().at(index)->texture()->image(); };
        EXPECT_EQ(sheetImage(0)->size(), (ui::Size{256, 128}));
        EXPECT_EQ(sheetImage(0)->scale(), 1);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            auto texture = atlas->textureNamed(c.name);
            // Ends the test at a mismatch, so an expected texture that is missing is not
            // dereferenced below.
            ASSERT_EQ(bool(texture), c.texture.has_value());
            if (!texture) continue;
            const Expected& e = *c.texture;
            EXPECT_EQ(texture->image(), sheetImage(e.sheet)) << "cut from the sheet, sharing its pixels";
            EXPECT_NEAR(texture->textureRect().origin.x, e.unitRect.origin.x, 1e-12);
            EXPECT_NEAR(texture->textureRect().origin.y, e.unitRect.origin.y, 1e-12);
            EXPECT_NEAR(texture->textureRect().size.width, e.unitRect.size.width, 1e-12);
            EXPECT_NEAR(texture->textureRect().size.height, e.unitRect.size.height, 1e-12);
            EXPECT_EQ(texture->isRotated(), e.rotated);
            EXPECT_EQ(texture->disableAlpha(), e.opaque);
            EXPECT_NEAR(texture->cropScale().x, e.cropScale.x, 1e-12);
            EXPECT_NEAR(texture->cropScale().y, e.cropScale.y, 1e-12);
            EXPECT_NEAR(texture->cropOffset().x, e.cropOffset.x, 1e-12);
            EXPECT_NEAR(texture->cropOffset().y, e.cropOffset.y, 1e-12);
            EXPECT_EQ(atlas->textureNamed(c.name), texture) << "made once";
        }
    }
}

// Measured from the top, the 64-pixel square ends at 64 of 128, so its bottom edge lies at 1 -
// 64/128 = 0.5. The divisions are by powers of two and therefore exact, which allows a plain
// comparison without a tolerance.
TEST_F(MyTextureAtlasTest, TheUnitRectangleTurnsTheSheetsTopLeftOriginIntoTheBottomLeft) {
    auto atlas = atlasFrom(*store::PropertyList::xml({{"images", {sheet("sheet.png", "{256, 128}", {})}}}));
    EXPECT_EQ(atlas->images().at(0)->normalizedRect({0, 0, 64, 64}), (ui::Rect{0, 0.5, 0.25, 0.5}));
}

// The model is asked at each lookup, before any texture made earlier is handed out. The switch to
// the other model in between shows that the refusals were not remembered, and the switch back that
// a texture already made does not get round the check.
TEST_F(MyTextureAtlasTest, TheIPhoneSEModelGetsNoTextureAtEveryCall) {
    auto atlas = atlasFrom(*store::PropertyList::xml(atlasList()));
    useModel("iPhone8,4");
    EXPECT_FALSE(atlas->textureNamed("3"));
    EXPECT_FALSE(atlas->textureNamed("3"));
    useModel("iPhone11,6");
    auto texture = atlas->textureNamed("3");
    ASSERT_TRUE(texture);
    useModel("iPhone8,4");
    EXPECT_FALSE(atlas->textureNamed("3")) << "not even one made before";
}

TEST_F(MyTextureAtlasTest, FilesThatHoldNoAtlasGiveNoSheets) {
    // As long as the whole cap by itself, so the XML around it pushes the file over. The list's
    // images stay valid, which leaves size as the reason for the refusal.
    const std::string bigText(MyTextureAtlas::kMaxFileBytes, 'x');
    struct Case {
        const char* what;
        std::optional<std::string> contents;  // nothing: no file
    };
    // Where a case wraps or cuts a list, it starts from one that loads in the other tests. The
    // damaged binary list keeps its first 100 bytes and so loses the trailer at its end, which a
    // reader needs to find the objects.
    const std::vector<Case> cases = {
        {"no file", std::nullopt},
        {"empty", ""},
        {"not a property list", "{\"images\": []}"},
        {"an array root", *store::PropertyList::xml(core::Json::array({atlasList()}))},
        {"images of another type", *store::PropertyList::xml({{"images", "sheet.png"}})},
        {"over 4 MiB", *store::PropertyList::xml({{"images", atlasList()["images"]}, {"padding", bigText}})},
        {"a damaged binary list", testing::binaryPropertyList(atlasList()).substr(0, 100)},
        {"arrays nested 50,000 deep (0.7 MB)", deeplyNested(50000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the case before, so "no file" holds wherever it stands in the table.
        std::filesystem::remove(folder() / "gift.plist");
        auto atlas = c.contents ? atlasFrom(*c.contents) : MyTextureAtlas::initWithFile(folder() / "gift.plist");
        ASSERT_TRUE(atlas);
        EXPECT_TRUE(atlas->images().empty());
        EXPECT_FALSE(atlas->textureNamed("3"));
    }
    // The path exists but is a directory, which a check for mere existence would let through.
    std::filesystem::create_directories(folder() / "folder.plist");
    EXPECT_TRUE(MyTextureAtlas::initWithFile(folder() / "folder.plist")->images().empty()) << "a folder";
}

// A list of `sheets` sheets, each with one entry "<n>" cut from the whole picture at its path.
std::string sheetsList(const std::vector<std::string>& paths, int side) {
    core::Json sheets = core::Json::array();
    const std::string size = "{" + std::to_string(side) + ", " + std::to_string(side) + "}";
    for (std::size_t n = 0; n < paths.size(); ++n) {
        // The entry's name is the sheet's index, so looking up "3" can only be answered by the
        // fourth sheet, even when the sheets share one path.
        sheets.push_back(sheet(paths[n], size, {entry(std::to_string(n) + ".png", "{{0, 0}, " + size + "}", size)}));
    }
    return *store::PropertyList::xml({{"images", sheets}});
}

#if defined(__SANITIZE_ADDRESS__)
// Gives the memory the sanitizer holds back from frees to the system (its allocator interface).
extern "C" void __sanitizer_purge_allocator();
#endif

// How far a step grows memory: its peak; under the address sanitizer, which holds freed
// memory back for a while, what the step leaves in use once that memory is given back.
std::size_t grownBy(const std::function<void()>& step) {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
    const std::size_t before = testing::PeakMemory::residentBytes();
    step();
    // Purged a second time, or memory the step has already freed would count as growth.
    __sanitizer_purge_allocator();
    const std::size_t after = testing::PeakMemory::residentBytes();
    // The sizes are unsigned: if memory shrank, the plain difference would wrap to a huge number.
    return after > before ? after - before : 0;
#else
    testing::PeakMemory peak;
    EXPECT_TRUE(peak.started());
    step();
    return peak.grownBytes();
#endif
}

TEST_F(MyTextureAtlasTest, SheetsNamingOnePictureShareOneDecodeUnderThePixelBudget) {
    // 9 megapixels of one grey: a few tens of KiB on disk, 36 MB decoded.
    writeFile(folder() / "big.png", packages::png(3000, 3000));
    // Eight sheets of 9 megapixels would claim 72 if each counted, over the budget of 32. The
    // lookups therefore succeed only when the shared path is counted once.
    auto atlas = atlasFrom(sheetsList(std::vector<std::string>(8, "big.png"), 3000));
    ASSERT_EQ(atlas->images().size(), 8u);
    // Declared outside the measured step, so the textures are still held when the memory is read.
    std::vector<kits::SpriteTexturePtr> textures;
    const auto grown = grownBy([&] {
        for (int n = 0; n < 8; ++n) textures.push_back(atlas->textureNamed(std::to_string(n)));
    });
    EXPECT_LT(grown, EffectFiles::kMaxDecodedPixels * 4) << "the budget's bytes of pixels";
    const auto picture = atlas->images()[0]->image();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelWidth(), 3000);
    for (int n = 0; n < 8; ++n) {
        EXPECT_TRUE(textures[n]) << n;
        EXPECT_EQ(atlas->images()[n]->image(), picture) << "one decode for every sheet: " << n;
    }
}

TEST_F(MyTextureAtlasTest, AListWhosePicturesClaimMoreThanTheBudgetGivesNoTextures) {
    // Four paths of 9 megapixels each: 36 in all, over the 32 of the budget.
    const std::string big = packages::png(3000, 3000);
    // The first three claim 27 megapixels and would fit; the fourth takes the sum over. The bytes
    // are the same in each file, but pictures are told apart by their path, so "a.png" and
    // "more/a.png" count separately.
    const std::vector<std::string> paths = {"a.png", "b.png", "more/a.png", "more/b.png"};
    for (const auto& path : paths) writeFile(folder() / path, big);
    auto atlas = atlasFrom(sheetsList(paths, 3000));
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(atlas->textureNamed(std::to_string(n))) << n;
    // The first three sheets stay without a picture too: the budget holds for the list as a whole.
    for (const auto& sheet : atlas->images()) EXPECT_FALSE(sheet->image());
}

TEST_F(MyTextureAtlasTest, AtlasNamedLooksInTheBundlesCompiledAtlasFolder) {
    const auto bundle = home() / "Bundle";
    auto settings = store::Settings::current();
    settings.bundlePath = bundle.string();
    store::Settings::setCurrent(settings);
    writeFile(bundle / "fx.atlasc" / "fx.plist", *store::PropertyList::xml(atlasList()));
    // Only this sheet's picture is written. The others in the list are missing here, and that must
    // not keep "3" from being found.
    writeFile(bundle / "fx.atlasc" / "sheet.png", png(256, 128));

    auto atlas = MyTextureAtlas::atlasNamed("fx");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->folder(), bundle / "fx.atlasc");
    EXPECT_TRUE(atlas->textureNamed("3"));
    EXPECT_FALSE(MyTextureAtlas::atlasNamed("other"));
    // This path leads back to a folder that exists, so it is the form of the name that has to be
    // refused.
    EXPECT_FALSE(MyTextureAtlas::atlasNamed("../Bundle/fx"));
}

TEST(PathSuffixTest, DeletingASuffixKeepsTheExtensionAndLeavesOtherNamesAlone) {
    struct Case {
        const char* text;
        const char* suffix;
        const char* expected;
    };
    // "dir.x/a@2x" has its only dot in the folder name and ".hidden@2x" has it at the start, so
    // neither has an extension and the suffix is sought at the very end.
    const std::vector<Case> cases = {
        {"a@2x.png", "@2x", "a.png"}, {"a.png", "@2x", "a.png"},      {"a@2x", "@2x", "a"},
        {"a@2x.png", "", "a@2x.png"}, {"@2x.png", "@2x", ".png"},     {"dir.x/a@2x", "@2x", "dir.x/a"},
        {".hidden@2x", "@2x", ".hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PathSuffix::stringByDeletingPathSuffix(c.text, c.suffix), c.expected);
    }
    EXPECT_EQ(PathSuffix::stringByDeletingPathExtension("7@2x.png"), "7@2x");
    EXPECT_EQ(PathSuffix::stringByDeletingPathExtension(".png"), ".png");
    EXPECT_EQ(PathSuffix::stringByDeletingPathExtension("a.b/c"), "a.b/c");
}

}  // namespace vyx::my_texture_atlas_test
