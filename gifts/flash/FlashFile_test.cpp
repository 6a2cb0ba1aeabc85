/*
 * Checks how both gift formats are parsed, and what the parsed files cost in memory once built
 * into the player's node tree. Most cases start from one small description of a file, turn it into
 * `.flabin` bytes or `.flajson` text with the test writers, and compare the parsed result with the
 * values put in. Damaged input is made by changing one thing in that description, by patching or
 * cutting the bytes, or by writing records by hand where the counts must not match the data. Size
 * cases work close to the parser's caps and budget, so they depend on how texts, nodes and key
 * frames are charged. The memory cases start their measurement once the input is built, so that
 * only parsing and building count.
 */
#include "gifts/flash/FlashFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

#include "gifts/flash/FlashViewNode.h"
#include "testing/FlashFileWriter.h"
#include "testing/PeakMemory.h"

namespace vyx {
namespace flash_file_test_cpp {

using testing::FlabinWriter;
using testing::FlashFileSpec;
using testing::FlashKeyFrameSpec;

// Nearly every number differs from the others, so a reader that swaps two fields or skips one
// fails on a named field. The fractions are sums of powers of two (30.25, -202.125), which a float
// holds exactly, so they can be compared with plain equality even after a trip through JSON text.
FlashKeyFrameSpec distinctKeyFrame() {
    FlashKeyFrameSpec key;
    key.frameIndex = 3;
    key.duration = 7;
    key.isTween = true;
    key.textureIndex = 1;
    key.mark = "boom";
    key.alpha = 200;
    key.r = 11, key.g = 22, key.b = 33, key.a = 44;
    key.scaleX = 1.5f, key.scaleY = 2.5f, key.skewX = 30.25f, key.skewY = -45.5f, key.x = 101.75f, key.y = -202.125f;
    return key;
}

// Two textures, one animation of two layers: a full key frame then an empty one, and one
// more full key frame on the second layer.
FlashFileSpec sampleSpec() {
    // The empty key frame stands at 10 because the full one before it covers frames 3 to 9 (index
    // 3, duration 7). Tests that patch bytes or count frames rely on these names and numbers, so a
    // change here moves their offsets and ranges too.
    FlashFileSpec spec;
    spec.frameRate = 25;
    spec.textures = {"a.png", "b.png"};
    FlashKeyFrameSpec empty;
    empty.isEmpty = true;
    empty.frameIndex = 10;
    spec.anims.push_back({"gift", 40, {{{distinctKeyFrame(), empty}}, {{FlashKeyFrameSpec{}}}}});
    return spec;
}

// Both the binary and the JSON tests call this, which holds the two parsers to the same result.
// The file stores texture index 1 in binary, and the parser must have turned it into the table's
// second name, "b.png".
void expectDistinctKeyFrame(const FlashViewFrameNode& frame) {
    EXPECT_FALSE(frame.isEmpty);
    EXPECT_EQ(frame.frameIndex, 3);
    EXPECT_EQ(frame.duration, 7);
    EXPECT_TRUE(frame.isTween);
    EXPECT_EQ(frame.imageName, "b.png");
    EXPECT_EQ(frame.mark, "boom");
    EXPECT_EQ(frame.alpha, 200);
    EXPECT_EQ(frame.r, 11);
    EXPECT_EQ(frame.g, 22);
    EXPECT_EQ(frame.b, 33);
    EXPECT_EQ(frame.a, 44);
    EXPECT_EQ(frame.scaleX, 1.5f);
    EXPECT_EQ(frame.scaleY, 2.5f);
    EXPECT_EQ(frame.skewX, 30.25f);
    EXPECT_EQ(frame.skewY, -45.5f);
    EXPECT_EQ(frame.x, 101.75f);
    EXPECT_EQ(frame.y, -202.125f);
}

TEST(FlashFileTest, BinaryFileReadsEveryFieldInPlace) {
    auto file = FlashFile::parseBinary(testing::flabinBytes(sampleSpec()));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->frameRate, 25);
    EXPECT_EQ(file->textures, (std::vector<std::string>{"a.png", "b.png"}));
    ASSERT_EQ(file->anims.size(), 1u);
    const auto& anim = file->anims[0];
    EXPECT_EQ(anim.animName, "gift");
    EXPECT_EQ(anim.frameCount, 40);
    ASSERT_EQ(anim.layers.size(), 2u);
    ASSERT_EQ(anim.layers[0].keyFrames.size(), 2u);
    expectDistinctKeyFrame(anim.layers[0].keyFrames[0]);
    // The binary record of an empty key frame holds no duration; the parser sets 1 itself.
    const auto& empty = anim.layers[0].keyFrames[1];
    EXPECT_TRUE(empty.isEmpty);
    EXPECT_EQ(empty.frameIndex, 10);
    EXPECT_EQ(empty.duration, 1);
    ASSERT_EQ(anim.layers[1].keyFrames.size(), 1u);
    EXPECT_EQ(anim.layers[1].keyFrames[0].imageName, "a.png");
}

TEST(FlashFileTest, EmptyKeyFrameTakesThreeBytesAndTheNextRecordFollows) {
    FlabinWriter out;
    // Frame rate 30, one texture, then one animation "a" of 5 frames with one layer of two key
    // frames. Written by hand so that the record's length is fixed here and not by the writer that
    // takes a whole description.
    out.u16(30).u16(1).string("t.png").u16(1).string("a").u16(5).u16(1).u16(2);
    out.boolean(true).u16(4);  // the empty key frame: three bytes
    // In the order the parser reads: flag, frame index, duration, tween flag, texture index, mark,
    // alpha, then the four colour bytes. The six floats that follow are the scales, skews and
    // position. Had the empty record taken more than its three bytes, these fields would be read
    // shifted and the last ones would run past the end.
    out.boolean(false).u16(0).u16(5).boolean(false).u16(0).string("").u8(255).u8(0).u8(0).u8(0).u8(0);
    for (int i = 0; i < 6; ++i) out.f32(1);
    auto file = FlashFile::parseBinary(out.bytes());
    ASSERT_TRUE(file);
    const auto& keys = file->anims[0].layers[0].keyFrames;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_TRUE(keys[0].isEmpty);
    EXPECT_EQ(keys[0].frameIndex, 4);
    EXPECT_EQ(keys[1].duration, 5);
    EXPECT_EQ(keys[1].imageName, "t.png");
}

TEST(FlashFileTest, BoolByteTestsBitZero) {
    // An isEmpty byte of 2 has bit 0 clear: a full key frame follows.
    auto spec = sampleSpec();
    auto bytes = testing::flabinBytes(spec);
    // frameRate, texture table, animCount, name, frameCount, layerCount, keyFrameCount.
    std::size_t isEmptyAt = 2 + 2 + (2 + 5) * 2 + 2 + (2 + 4) + 2 + 2 + 2;
    // The sum above comes to 32: 2 + 2 + 14 + 2 + 6 + 2 + 2 + 2. Checking for the 0 of a full key
    // frame first shows that the offset still points at the flag if the sample or the layout
    // changes; otherwise the test would patch some other byte.
    ASSERT_EQ(bytes[isEmptyAt], 0);
    // A reader that took any non-zero byte as true would see an empty key frame here and go on
    // reading the rest of the full record as the next one.
    bytes[isEmptyAt] = 2;
    auto file = FlashFile::parseBinary(bytes);
    ASSERT_TRUE(file);
    expectDistinctKeyFrame(file->anims[0].layers[0].keyFrames[0]);
}

TEST(FlashFileTest, EveryStrictPrefixOfAValidFileFails) {
    // A valid file is used up to its last byte, so whichever byte the cut falls on, some count no
    // longer fits or some read runs out. Length 0 is among the cases.
    auto bytes = testing::flabinBytes(sampleSpec());
    ASSERT_TRUE(FlashFile::parseBinary(bytes));
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        // A copy of exactly that length, so reading past it shows under the address sanitizer.
        std::string prefix = bytes.substr(0, length);
        EXPECT_FALSE(FlashFile::parseBinary(prefix)) << "prefix of " << length << " bytes";
    }
}

TEST(FlashFileTest, DamagedBinaryFilesFail) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Damages only the first key frame, the full one, since the parser reads no texture, mark or
    // floats for an empty one.
    auto withKey = [](auto change) {
        auto spec = sampleSpec();
        change(spec.anims[0].layers[0].keyFrames[0]);
        return testing::flabinBytes(spec);
    };
    auto spec = sampleSpec();
    spec.frameRate = 0;
    auto tooFast = sampleSpec();
    tooFast.frameRate = 1001;
    // Index 2 is the first one outside a table of two. In the bad mark, C3 announces a second byte
    // that 28 cannot be. The three counts of 65535 are each refused before room is reserved:
    // textures would need at least 131,070 bytes, animations 393,210 and key frames 196,605, while
    // only a few bytes are left.
    std::vector<Case> cases = {
        {"texture index outside the table", withKey([](auto& k) { k.textureIndex = 2; })},
        {"mark not UTF-8", withKey([](auto& k) { k.mark = "\xC3\x28"; })},
        {"NaN float", withKey([](auto& k) { k.y = std::numeric_limits<float>::quiet_NaN(); })},
        {"infinite float", withKey([](auto& k) { k.scaleX = std::numeric_limits<float>::infinity(); })},
        {"a trailing byte", testing::flabinBytes(sampleSpec()) + '\0'},
        {"frame rate 0", testing::flabinBytes(spec)},
        {"frames shorter than a millisecond", testing::flabinBytes(tooFast)},
        {"texture count 65535 in a short file", FlabinWriter().u16(25).u16(65535).string("a.png").bytes()},
        {"animation count 65535 in a short file", FlabinWriter().u16(25).u16(0).u16(65535).string("a").bytes()},
        {"key-frame count 65535 in a short file",
         FlabinWriter().u16(25).u16(0).u16(1).string("a").u16(1).u16(1).u16(65535).boolean(true).u16(0).bytes()},
    };
    for (const auto& c : cases) EXPECT_FALSE(FlashFile::parseBinary(c.bytes)) << c.what;
}

TEST(FlashFileTest, KeyFrameRunsAreCountedOnlyWithinTheFrameCount) {
    // 1100 layers of one key frame covering 65535 frames: 72 million frames unclipped.
    FlashFileSpec spec;
    spec.textures = {"a.png"};
    FlashKeyFrameSpec key;
    key.duration = 65535;
    // Each layer's run is cut at the animation's 100 frames, so the 1100 layers come to 110,000
    // frames and the file loads.
    spec.anims.push_back({"short", 100, std::vector<testing::FlashLayerSpec>(1100, {{key}})});
    auto clipped = FlashFile::parseBinary(testing::flabinBytes(spec));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(FlashFile::expandedFrameCount(clipped->anims[0].layers[0].keyFrames, 100), 100u);

    // Only the frame count changes, so nothing is cut off any more and the same key frames are
    // refused.
    spec.anims[0].frameCount = 65535;
    EXPECT_FALSE(FlashFile::parseBinary(testing::flabinBytes(spec))) << "72 million frames to build";
}

TEST(FlashFileTest, KeyFramesCountInTheFramesBudgetBeforeTheyAreStored) {
    // 32 layers of 65535 empty key frames in an animation of no frames: 2 million key frames
    // that expand into nothing, in a 6 MiB file.
    FlabinWriter empties;
    // A frame count of 0 means nothing expands, so only a charge for the stored key frames
    // themselves can refuse this file. The layer count of 32 is followed by 65535 records of three
    // bytes in each layer.
    empties.u16(25).u16(0).u16(1).string("a").u16(0).u16(32);
    for (int layer = 0; layer < 32; ++layer) {
        empties.u16(65535);
        for (int key = 0; key < 65535; ++key) empties.boolean(true).u16(std::uint16_t(key));
    }
    ASSERT_GT(empties.bytes().size(), 6000000u);
    // Started after the input is written, so the writer's own buffers do not count as growth. The
    // layers read before the budget runs out are held until the refusal, and the limit bounds that
    // too.
    testing::PeakMemory peak;
    EXPECT_FALSE(FlashFile::parseBinary(empties.bytes()));
    EXPECT_LT(peak.grownBytes(), 64u << 20)
        << (peak.started() ? "" : "(the process's peak: the kernel did not let the peak start again)");

    FlashFileSpec spec;
    spec.textures = {"a.png"};
    FlashKeyFrameSpec key;
    key.duration = 65535;
    // Here few key frames are stored but each expands to 65535 frames, about 4.2 million in all,
    // so the refusal has to come from the expanded count.
    spec.anims.push_back({"long", 65535, std::vector<testing::FlashLayerSpec>(64, {{key}})});
    EXPECT_FALSE(FlashFile::parseBinary(testing::flabinBytes(spec))) << "64 layers of 65535 frames";
    EXPECT_FALSE(FlashFile::parseJson(testing::flajsonDocument(spec).dump())) << "the same as JSON";

    // One animation of five layers of empty key frames: the texture's name and the
    // animation's take a frame's worth each, the animation and its layers a node each, and
    // key frames the rest of the budget.
    FlashKeyFrameSpec empty;
    empty.isEmpty = true;
    // The 2 stands for the two short texts and the 6 for one animation and five layers. The key
    // frames are spread over several layers because a layer's count is a u16: a fifth of them,
    // plus the remainder and the one added below, must stay within 65535.
    const std::size_t keyFrames = FlashFile::kMaxFrames - 2 - 6 * FlashFile::kNodeFrames;
    const testing::FlashLayerSpec emptyLayer{std::vector<FlashKeyFrameSpec>(keyFrames / 5, empty)};
    spec.anims = {{"empties", 0, std::vector<testing::FlashLayerSpec>(5, emptyLayer)}};
    // The last layer also takes what the division by five leaves over, so the total is exact: 12
    // key frames would give four layers of 2 and a last one of 4. Without it the budget would not
    // be full and one more key frame could still fit.
    spec.anims[0].layers[4].keyFrames.resize(keyFrames - 4 * (keyFrames / 5), empty);
    EXPECT_TRUE(FlashFile::parseBinary(testing::flabinBytes(spec))) << "key frames up to the budget";
    spec.anims[0].layers[4].keyFrames.push_back(empty);
    EXPECT_FALSE(FlashFile::parseBinary(testing::flabinBytes(spec))) << "one key frame past the budget";
}

// A file's memory, parsed and as the player's node tree with its frame tables.
std::size_t grownParsingAndBuilding(std::string_view bytes, FlashFile::Encoding encoding, bool& loaded) {
    testing::PeakMemory peak;
    EXPECT_TRUE(peak.started());
    auto file = FlashFile::parse(bytes, encoding);
    loaded = file.has_value();
    if (file) {
        auto root = FlashViewNode::create(std::move(*file), std::make_shared<FlashViewTool>());
        root->onReady();
    }
    // The tree is already gone at this point, but the figure is a peak, so what it held still
    // counts.
    return peak.grownBytes();
}

// An animation record of `layers` layers with no key frames: two bytes each.
void emptyLayers(FlabinWriter& out, const std::string& name, int layers) {
    out.string(name).u16(0).u16(std::uint16_t(layers));
    for (int layer = 0; layer < layers; ++layer) out.u16(0);
}

TEST(FlashFileTest, LayersAndTextsCountSoASmallFileStaysSmallParsedAndAsATree) {
    // Copied into each of 65,535 layers, this name alone would take about 512 MiB, so the 64 MiB
    // limit holds only if the layers share it.
    const std::string longName(8192, 'n');
    FlabinWriter emptyLayersFile;
    emptyLayersFile.u16(25).u16(0).u16(1);
    emptyLayers(emptyLayersFile, longName, 65535);
    FlabinWriter manyAnimsFile;
    manyAnimsFile.u16(25).u16(0).u16(48);
    for (int anim = 0; anim < 48; ++anim) emptyLayers(manyAnimsFile, "a" + std::to_string(anim), 65535);
    // One 64 KiB texture name shown by 30,000 one-frame key frames.
    FlashFileSpec longTexture;
    longTexture.textures = {std::string(65535, 't')};
    FlashKeyFrameSpec key;
    longTexture.anims.push_back({"long", 65535, {{}}});
    // A copy of the 65,535-byte name in each key frame would come to nearly 2 GB. Sharing one text
    // keeps the case under the limit although the file loads.
    for (std::uint16_t index = 0; index < 30000; ++index) {
        key.frameIndex = index;
        longTexture.anims[0].layers[0].keyFrames.push_back(key);
    }
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"one 8 KiB name over 65,535 empty layers (0.13 MiB)", emptyLayersFile.bytes(), true},
        {"48 animations of 65,535 empty layers (6 MiB)", manyAnimsFile.bytes(), false},
        {"a 64 KiB texture name in 30,000 key frames (1 MiB)", testing::flabinBytes(longTexture), true},
    };
    for (const auto& c : cases) {
        bool loaded = false;
        EXPECT_LT(grownParsingAndBuilding(c.bytes, FlashFile::Encoding::Binary, loaded), 64u << 20) << c.what;
        EXPECT_EQ(loaded, c.loads) << c.what;
    }
}

TEST(FlashFileTest, EveryLayerSharesItsAnimationsNameAndEveryFrameItsImageNameAndMark) {
    FlashFileSpec spec = sampleSpec();
    spec.anims[0].animName = std::string(100, 'g');
    spec.textures[1] = std::string(100, 'b');
    spec.anims[0].layers[0].keyFrames[0].mark = std::string(100, 'm');  // tweened
    auto& plain = spec.anims[0].layers[1].keyFrames[0];
    plain.textureIndex = 1;
    plain.duration = 5;
    plain.mark = std::string(100, 'p');
    auto file = FlashFile::parseBinary(testing::flabinBytes(spec));
    ASSERT_TRUE(file);
    auto root = FlashViewNode::create(std::move(*file), std::make_shared<FlashViewTool>());
    root->onReady();
    const auto anim = root->anim(std::string(100, 'g'));
    ASSERT_TRUE(anim);
    const auto& layers = anim->layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_TRUE(layers[0]->sharedAnimName().sharesWith(anim->sharedAnimName()));
    EXPECT_TRUE(layers[1]->sharedAnimName().sharesWith(anim->sharedAnimName()));
    // Equal text does not show that the storage is shared, so sharing is asked for separately. The
    // key frame at index 3 with duration 7 fills table entries 3 to 9, and each must share its
    // image name, tweened or not.
    const auto& key = layers[0]->keyFrames()[0];
    const auto& table = layers[0]->frameDict();
    EXPECT_EQ(table.at(3).mark, std::string(100, 'm'));
    EXPECT_TRUE(table.at(3).mark.sharesWith(key.mark));
    for (std::int32_t index = 3; index < 10; ++index) EXPECT_TRUE(table.at(index).imageName.sharesWith(key.imageName));
    const auto& plainKey = layers[1]->keyFrames()[0];
    // The two layers name texture 1 independently, yet both take it from the one shared table.
    // Marks are read with each key frame, so a mark is compared only with that of its own key
    // frame.
    EXPECT_TRUE(plainKey.imageName.sharesWith(key.imageName)) << "one texture, one name";
    EXPECT_TRUE(layers[1]->frameDict().at(0).mark.sharesWith(plainKey.mark));
    for (std::int32_t index = 0; index < 5; ++index)
        EXPECT_TRUE(layers[1]->frameDict().at(index).imageName.sharesWith(key.imageName));
}

TEST(FlashFileTest, JsonFileReadsTheSameContent) {
    auto file = FlashFile::parseJson(testing::flajsonDocument(sampleSpec()).dump());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->frameRate, 25);
    ASSERT_EQ(file->anims.size(), 1u);
    EXPECT_EQ(file->anims[0].frameCount, 40);
    expectDistinctKeyFrame(file->anims[0].layers[0].keyFrames[0]);
    EXPECT_TRUE(file->anims[0].layers[0].keyFrames[1].isEmpty);
    EXPECT_EQ(file->anims[0].layers[0].keyFrames[1].duration, 1);
}

TEST(FlashFileTest, JsonValuesAreCheckedByType) {
    auto frame = [](core::Json changes) {
        auto document = testing::flajsonDocument(sampleSpec());
        // The update replaces the whole value of a key and does not merge inside it, so a new
        // colour with only "r" leaves the other channels missing. The first key frame is a full
        // one; in an empty one these wrong types would be ignored.
        document["anims"][0]["layers"][0]["frames"][0].update(changes);
        return FlashFile::parseJson(document.dump());
    };
    struct Case {
        const char* what;
        core::Json changes;
        bool loads;
        int red;  // when it loads
    };
    // 256 is within the 0 to 65535 a whole number may have, and its low byte is 0; 65536 is
    // outside and fails. A missing value reads 0, but null is a value of the wrong type and fails.
    std::vector<Case> cases = {
        {"colour 256 keeps its low 8 bits", {{"color", {{"r", 256}}}}, true, 0},
        {"colour 255", {{"color", {{"r", 255}}}}, true, 255},
        {"a missing colour reads 0", {{"color", core::Json::object()}}, true, 0},
        {"colour above 65535", {{"color", {{"r", 65536}}}}, false, 0},
        {"negative frame index", {{"frameIndex", -1}}, false, 0},
        {"a text for a number", {{"duration", "7"}}, false, 0},
        {"a number for a text", {{"texName", 3}}, false, 0},
        {"a number for a boolean", {{"isTween", 1}}, false, 0},
        {"an array for the colour object", {{"color", core::Json::array()}}, false, 0},
        {"null for a number", {{"x", nullptr}}, false, 0},
        {"a float beyond single precision", {{"x", 1e39}}, false, 0},
    };
    for (const auto& c : cases) {
        auto file = frame(c.changes);
        ASSERT_EQ(bool(file), c.loads) << c.what;
        if (file) {
            EXPECT_EQ(file->anims[0].layers[0].keyFrames[0].r, c.red) << c.what;
        }
    }
}

TEST(FlashFileTest, AJsonDocumentIsReadWithoutATreeOfItsOwn) {
    // Empty objects up to the size cap under a key the format does not know: as a tree of
    // the whole document, about twenty times that.
    const std::string head = R"({"frameRate": 25, "padding": [{})";
    // Each step adds 3 bytes and the closing text needs 2, hence the 5. The finished document is
    // at most 2 bytes short of the cap.
    std::string document = head;
    while (document.size() + 5 <= FlashFile::kMaxJsonBytes) document += ",{}";
    document += "]}";
    bool loaded = false;
    EXPECT_LT(grownParsingAndBuilding(document, FlashFile::Encoding::Json, loaded), 64u << 20);
    EXPECT_TRUE(loaded);
    // Three more bytes take it past the cap wherever it stopped, and the text stays valid JSON, so
    // only its size can refuse it.
    document.insert(head.size(), ",{}");
    EXPECT_FALSE(FlashFile::parseJson(document)) << "over the size cap";
}

TEST(FlashFileTest, DamagedJsonDocumentsFail) {
    // These cover broken syntax, a root that is not an object, containers and scalars in each
    // other's place, and nesting. A null for "anims" fails although leaving the key out is
    // allowed. The 129 arrays inside the root make 130 levels, which is too deep; the document
    // below has 127 and the root, 128 levels, and loads.
    std::vector<std::string> documents = {
        "not json", "[]", R"({"frameRate": 0})", R"({"frameRate": 25, "anims": {}})",
        R"({"frameRate": 25, "textures": [1]})", R"({"frameRate": 25, "anims": [[]]})",
        R"({"frameRate": 25, "anims": [{"layers": [{"frames": [7]}]}]})",
        R"({"frameRate": 25, "anims": null})", R"({"frameRate": 25, "textures": [["a.png"]]})",
        R"({"frameRate": 25, "anims": [{"layers": [{"frames": [{"color": 5}]}]}]})",
        R"({"frameRate": 25, "anims": [{"layers": [{"frames": [{"color": {"r": [1]}}]}]}]})",
        R"({"frameRate": 25, "anims": [{"animName": {"a": 1}}]})", R"({"frameRate": [25]})",
        R"({"frameRate": 25} trailing)", R"({"frameRate": 25)",
        R"({"frameRate": 25, "padding": )" + std::string(129, '[') + std::string(129, ']') + "}",
    };
    for (const auto& text : documents) EXPECT_FALSE(FlashFile::parseJson(text)) << text;

    // Read as a tree of the document would be: later keys win, unknown keys are skipped
    // whatever they hold, and an empty key frame's other keys are not looked at.
    auto file = FlashFile::parseJson(
        R"({"anims": [{"layers": [{"frames": [{"isEmpty": false, "duration": 1}]}],
                       "layers": [{"frames": [{"x": "no", "color": 5, "isEmpty": true, "frameIndex": 2},
                                              {"x": 1, "color": {"r": 7, "more": [[{}]]}, "x": 2}]}],
                       "animName": "late", "extra": {"frameRate": 1, "anims": 5}}],
            "frameRate": 24, "frameRate": 25, "padding": )" + std::string(127, '[') + std::string(127, ']') + "}");
    ASSERT_TRUE(file);
    // The second "frameRate" wins over 24, and the one inside "extra" does not count because
    // everything below an unknown key is skipped.
    EXPECT_EQ(file->frameRate, 25);
    ASSERT_EQ(file->anims.size(), 1u);
    EXPECT_EQ(file->anims[0].animName, "late");
    // The second "layers" clears what the first one stored, so one layer remains and not two.
    ASSERT_EQ(file->anims[0].layers.size(), 1u);
    const auto& keys = file->anims[0].layers[0].keyFrames;
    ASSERT_EQ(keys.size(), 2u);
    // Its "x" is a text and its colour a number, which would refuse a full key frame. The type
    // check waits until the object ends, so "isEmpty" counts even though it comes after them.
    EXPECT_TRUE(keys[0].isEmpty);
    EXPECT_EQ(keys[0].frameIndex, 2);
    EXPECT_EQ(keys[1].x, 2);
    EXPECT_EQ(keys[1].r, 7);
    auto fraction = FlashFile::parseJson(R"({"frameRate": 25.9})");
    ASSERT_TRUE(fraction) << "a file with no animations loads";
    // The fraction is cut off, not rounded, so 25.9 gives 25.
    EXPECT_EQ(fraction->frameRate, 25);
    EXPECT_TRUE(fraction->anims.empty());
}

}  // namespace flash_file_test_cpp
}  // namespace vyx
