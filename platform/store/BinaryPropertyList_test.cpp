/*
 * Checks the binary reader from two sides. Lists from a writer helper must read back equal to the
 * record they were made from, while lists assembled byte by byte reach shapes such as a reference
 * cycle or a false count. Inputs also go through PropertyList::dictionaryFromData, which must
 * agree on dictionaries and give nothing for another kind of root.
 */
#include "platform/store/BinaryPropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/PropertyList.h"
#include "testing/PropertyListWriter.h"

namespace vyx::store::binary_property_list_test {

using namespace std::string_literals;

// A binary list of the given objects, each already encoded, with one-byte references and
// four-byte offsets; `top` is the root's object number.
std::string handMade(const std::vector<std::string>& objects, std::uint64_t top = 0) {
    std::string out = "bplist00";
    std::vector<std::uint32_t> offsets;
    for (const auto& object : objects) {
        // Taken before the object is appended, so the first offset is 8, just after the signature.
        offsets.push_back(std::uint32_t(out.size()));
        out += object;
    }
    const std::uint64_t table = out.size();
    for (auto offset : offsets)
        for (int shift = 24; shift >= 0; shift -= 8) out += char((offset >> shift) & 0xFF);
    // The trailer is 32 bytes: six zeros, the widths 4 and 1, then three eight-byte numbers.
    out += std::string(6, '\0') + "\x04\x01"s;
    for (std::uint64_t value : {std::uint64_t(objects.size()), top, table})
        for (int shift = 56; shift >= 0; shift -= 8) out += char((value >> shift) & 0xFF);
    return out;
}

// An array of the objects numbered in `refs`.
std::string arrayOf(const std::vector<std::uint8_t>& refs) {
    // The count shares the marker byte, so this works for at most 14 references; 15 would announce
    // a separate count. Two references give A2.
    std::string out(1, char(0xA0 | refs.size()));
    for (auto ref : refs) out += char(ref);
    return out;
}

TEST(BinaryPropertyListTest, ListsThatLibplistWritesReadBackAsTheirRecords) {
    // The 300-character text is too long for a count in the marker and so takes the path with a
    // separate integer. The numbers cover both ends of the signed 64-bit range.
    const core::Json record = {
        {"images",
         {{{"path", "sheet 1.png"}, {"size", "{256, 128}"}, {"subimages", {{{"name", "礼物👋.png"}, {"textureRotated", true}}}}}}},
        {"flags", {true, false}},
        {"numbers", {0, 7, 300, 70000, -1, INT64_MAX, INT64_MIN, 0.5, -2.25e10}},
        {"blob", core::Json::binary(std::vector<std::uint8_t>{0, 1, 254, 255})},
        {"long text", std::string(300, 'x')},
        {"", core::Json::object()},
    };
    const std::string binary = testing::binaryPropertyList(record);
    ASSERT_TRUE(BinaryPropertyList::isBinary(binary));
    EXPECT_EQ(BinaryPropertyList::parse(binary), record);
    EXPECT_EQ(PropertyList::dictionaryFromData(binary), record);
    EXPECT_EQ(PropertyList::dictionaryFromData(*PropertyList::xml(record)), record) << "the XML form";
}

TEST(BinaryPropertyListTest, TextsHoldingUPlus0000ReadBackWhereLibplistWouldAbort) {
    // {"a\0": "x"} and {"a": "x\0"}, keys and texts in UTF-16.
    const std::string nulInKey = handMade({"\xd1\x01\x02"s, "\x62\x00\x61\x00\x00"s, "\x51x"s});
    // The literal is split after \x51 because the letter a would otherwise be read as another hex
    // digit.
    const std::string nulInText = handMade({"\xd1\x01\x02"s, "\x51" "a"s, "\x62\x00x\x00\x00"s});
    EXPECT_EQ(PropertyList::dictionaryFromData(nulInKey), (core::Json{{"a\0"s, "x"}}));
    EXPECT_EQ(PropertyList::dictionaryFromData(nulInText), (core::Json{{"a", "x\0"s}}));
    // A lone surrogate, and a byte past ASCII in a one-byte text.
    EXPECT_EQ(BinaryPropertyList::parse(handMade({"\x61\xd8\x00"s})), "\xef\xbf\xbd");
    // E9 reads as U+00E9, which is C3 A9 in UTF-8.
    EXPECT_EQ(BinaryPropertyList::parse(handMade({"\x51\xe9"s})), "\xc3\xa9");
}

TEST(BinaryPropertyListTest, DamagedOrExplodingListsReadAsNothing) {
    // 59 bytes: the signature, 7 bytes of objects, a 12-byte table at 15 and the trailer at 27.
    // The cases below find their bytes by counting back from the end; size - 32 - 12 + 3 is 18,
    // the low byte of the first offset.
    const std::string good = handMade({"\xd1\x01\x02"s, "\x51" "a"s, "\x51" "b"s});
    ASSERT_TRUE(BinaryPropertyList::parse(good));
    std::vector<std::string> deep;
    // 65 arrays take depths 0 to 64, which puts the boolean at 65, one past the limit.
    for (std::uint8_t i = 0; i < BinaryPropertyList::kMaxDepth + 1; ++i) deep.push_back(arrayOf({std::uint8_t(i + 1)}));
    deep.push_back("\x09");
    // Each array holds the next one twice: 2^24 reads of a small file.
    std::vector<std::string> doubling;
    // It nests only 24 deep and has no cycle, so the value budget is what has to stop it.
    for (std::uint8_t i = 0; i < 24; ++i) doubling.push_back(arrayOf({std::uint8_t(i + 1), std::uint8_t(i + 1)}));
    doubling.push_back("\x09");
    // Changes one byte of a copy, so that each such case differs from a valid list in a single
    // place.
    auto withByte = [&good](std::size_t at, char byte) {
        std::string changed = good;
        changed[at] = byte;
        return changed;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // 5F 12 announces a four-byte count, here 2147483647, and 5F 14 a sixteen-byte one. In the key
    // case both references name object 1, the integer 5.
    const std::vector<Case> cases = {
        {"nothing", ""},
        {"the signature alone", "bplist00"},
        {"cut short", good.substr(0, good.size() - 1)},
        {"top object past the count", handMade({"\x09"s}, 1)},
        {"a reference past the count", handMade({arrayOf({5})})},
        {"an offset into the table", withByte(good.size() - 32 - 12 + 3, char(good.size() - 40))},
        {"an offset into the signature", withByte(good.size() - 32 - 12 + 3, 2)},
        {"a text longer than the file", handMade({"\x5f\x12\x7f\xff\xff\xff"s})},
        {"a count of a width past eight", handMade({"\x5f\x14\x00"s})},
        {"a dictionary key that is no text", handMade({"\xd1\x01\x01"s, "\x10\x05"s})},
        {"an unknown marker", handMade({"\x70"s})},
        {"a real of three bytes", handMade({"\x21\x00\x00"s})},
        {"an array holding itself", handMade({arrayOf({0})})},
        {"nesting past the limit", handMade(deep)},
        {"shared objects read past the value budget", handMade(doubling)},
        {"offset size 0", withByte(good.size() - 32 + 6, 0)},
        {"reference size 9", withByte(good.size() - 32 + 7, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BinaryPropertyList::parse(c.bytes), std::nullopt);
        EXPECT_EQ(PropertyList::dictionaryFromData(c.bytes), std::nullopt);
    }
    // The list itself is well formed; it is refused here only because its root is not a
    // dictionary.
    EXPECT_EQ(PropertyList::dictionaryFromData(handMade({arrayOf({1}), "\x09"s})), std::nullopt) << "an array root";
    EXPECT_EQ(BinaryPropertyList::parse(handMade({arrayOf({1}), "\x33" + std::string(8, '\0')})),
              core::Json::array({nullptr}))
        << "dates read as null";
}

}  // namespace vyx::store::binary_property_list_test
