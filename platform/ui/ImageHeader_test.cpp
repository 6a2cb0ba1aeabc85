/*
 * Checks the header reader against files from the image encoders and against headers put together
 * byte by byte. The helpers build up in layers: integers in either byte order, a TIFF directory,
 * then the JPEG segment or PNG chunk that carries it. The first test cuts valid files at each
 * length to find where an answer first becomes possible. The others cover orientation in a PNG and
 * damaged input, where a lost size gives nothing but a lost orientation gives 1.
 */
#include "platform/ui/ImageHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace vyx::ui::image_header_test_cpp {

// Takes values up to 0xFFFF, high byte first, so 0x0112 becomes 01 12; le16 gives 12 01.
std::string be16(unsigned v) { return {char(v >> 8), char(v & 0xFF)}; }
std::string be32(std::uint32_t v) { return be16(v >> 16) + be16(v & 0xFFFF); }
std::string le16(unsigned v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string le32(std::uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// A TIFF structure with one directory holding one entry (tag, type, value), as Exif stores it.
std::string tiff(bool littleEndian, unsigned tag, unsigned type, std::uint32_t value,
                 std::uint32_t directoryOffset = 8, unsigned entryCount = 1) {
    auto u16 = littleEndian ? le16 : be16;
    auto u32 = littleEndian ? le32 : be32;
    // A SHORT (type 3) fills the first two bytes of the four-byte field and zeros the rest, so 6
    // in big endian is 00 06 00 00. Other types are written as 32 bits.
    std::string value4 = type == 3 ? u16(value) + std::string(2, '\0') : u32(value);
    // The offset and entry count are written as given while just one entry follows, which lets a
    // case claim a directory or entries that are not there. The final zero is the offset of the
    // next directory, meaning there is none.
    return std::string(littleEndian ? "II" : "MM") + u16(42) + u32(directoryOffset) + u16(entryCount) + u16(tag) +
           u16(type) + u32(1) + value4 + u32(0);
}

std::string exifSegment(const std::string& tiffBytes) {
    std::string payload = std::string("Exif\0\0", 6) + tiffBytes;
    // The length field counts itself but not the marker: a 26-byte TIFF structure plus the 6-byte
    // identifier is 32, written as 34.
    return "\xFF\xE1" + be16(unsigned(payload.size() + 2)) + payload;
}

// A real JPEG from our encoder with an Exif segment right after its start marker.
std::string jpegWithExif(int width, int height, const std::string& tiffBytes) {
    auto image = Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 200));
    std::string jpeg = image->jpegData(0.8);
    // The first two bytes are the start marker; the encoder's own segments follow the inserted one
    // unchanged.
    return jpeg.substr(0, 2) + exifSegment(tiffBytes) + jpeg.substr(2);
}

std::string png(int width, int height) {
    return Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 90))
        ->pngData();
}

// A PNG up to its image data, with an eXIf chunk (CRCs are not checked by the reader).
std::string pngHeaderWithExif(std::uint32_t width, std::uint32_t height, const std::string& tiffBytes) {
    // Width and height take 8 bytes and the other fields 5, matching the chunk length of 13
    // written below. The literal needs its length because it contains zero bytes.
    std::string ihdr = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + ihdr + be32(0) + be32(unsigned(tiffBytes.size())) +
           "eXIf" + tiffBytes + be32(0) + be32(0) + "IDAT";
}

std::string gif(unsigned width, unsigned height) { return "GIF89a" + le16(width) + le16(height) + "\xF7\x00\x00"; }

std::size_t endOfFrameHeader(const std::string& jpeg) {
    // Relies on the encoder writing a baseline frame (C0), with no earlier FF C0 in the file.
    std::size_t sof = jpeg.find("\xFF\xC0");
    return sof + 2 + 7;  // marker, length, precision, height, width
}

TEST(ImageHeader, ReadsSizeAndOrientationUntilTruncated) {
    struct Case {
        std::string name;
        std::string bytes;
        std::size_t needed;  // every shorter prefix gives nothing, every longer one the same answer
        ImageHeader::Format format;
        int width, height, orientation;
        Size oriented;
    };
    // The two Exif cases differ in byte order as well as orientation, so both ways of reading
    // integers are covered.
    const std::string rotated = jpegWithExif(40, 30, tiff(false, 0x0112, 3, 6));
    const std::string mirrored = jpegWithExif(8, 16, tiff(true, 0x0112, 3, 2));
    const std::string plainJpeg = Image::fromPixels(33, 17, std::vector<std::uint8_t>(33 * 17 * 4, 7))->jpegData(1);
    const std::vector<Case> cases = {
        {"png", png(21, 13), 24, ImageHeader::Format::Png, 21, 13, 1, {21, 13}},
        {"jpeg", plainJpeg, endOfFrameHeader(plainJpeg), ImageHeader::Format::Jpeg, 33, 17, 1, {33, 17}},
        // Orientation 6 is a quarter turn: the picture shows 30 x 40.
        {"jpeg exif big endian", rotated, endOfFrameHeader(rotated), ImageHeader::Format::Jpeg, 40, 30, 6, {30, 40}},
        {"jpeg exif little endian", mirrored, endOfFrameHeader(mirrored), ImageHeader::Format::Jpeg, 8, 16, 2, {8, 16}},
        {"gif", gif(300, 2), 10, ImageHeader::Format::Gif, 300, 2, 1, {300, 2}},
    };
    for (const auto& c : cases) {
        auto full = ImageHeader::read(c.bytes);
        ASSERT_TRUE(full) << c.name;
        EXPECT_EQ(full->format, c.format) << c.name;
        EXPECT_EQ(full->pixelWidth, c.width) << c.name;
        EXPECT_EQ(full->pixelHeight, c.height) << c.name;
        EXPECT_EQ(full->orientation, c.orientation) << c.name;
        EXPECT_EQ(full->orientedPixelSize(), c.oriented) << c.name;
        // For JPEG, a cut inside the Exif segment gives nothing, since the size comes after it.
        // From the end of the frame header on, the orientation is already known and must not
        // change.
        for (std::size_t n = 0; n < c.bytes.size(); ++n) {
            auto prefix = ImageHeader::read(std::string_view(c.bytes).substr(0, n));
            if (n < c.needed) {
                EXPECT_FALSE(prefix) << c.name << " cut at " << n;
            } else {
                ASSERT_TRUE(prefix) << c.name << " cut at " << n;
                EXPECT_EQ(prefix->orientation, c.orientation) << c.name << " cut at " << n;
            }
        }
    }
}

TEST(ImageHeader, PngOrientationComesFromItsExifChunk) {
    // Orientation 8 is a quarter turn, so 640 x 480 is shown as 480 x 640.
    auto header = ImageHeader::read(pngHeaderWithExif(640, 480, tiff(true, 0x0112, 3, 8)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->orientation, 8);
    EXPECT_EQ(header->orientedPixelSize(), (Size{480, 640}));
}

TEST(ImageHeader, HostileHeadersGiveNothingOrNoOrientation) {
    struct Case {
        std::string name;
        std::string bytes;
        std::optional<int> orientation;  // nothing: no header at all
    };
    // A readable frame header of 20 x 10. Where a case ends with it and still expects nothing, the
    // bytes before it must be what stops the reader.
    const std::string sof = std::string("\xFF\xC0", 2) + be16(11) + "\x08" + be16(10) + be16(20) + "\x01\x01\x11\x00";
    // With a count of 0xFFFF the outcome depends on the one real entry: if it holds the
    // orientation, 6 is found before the data runs out; if it holds another tag, the second entry
    // does not fit and the answer is 1.
    const std::vector<Case> cases = {
        {"not an image", "hello world, this is text", std::nullopt},
        {"segment length below two", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6) + sof, std::nullopt},
        {"segment longer than the data", std::string("\xFF\xD8\xFF\xE0\xFF\xF0", 6) + sof, std::nullopt},
        {"scan before any frame header", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6) + sof, std::nullopt},
        {"junk between segments", std::string("\xFF\xD8\x00", 3) + sof, std::nullopt},
        {"zero width", std::string("\xFF\xD8", 2) + std::string("\xFF\xC0", 2) + be16(11) + "\x08" + be16(10) +
                           be16(0) + "\x01\x01\x11\x00",
         std::nullopt},
        {"png width past 2^31", std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(0x80000000u) +
                                    be32(1) + std::string(9, '\0'),
         std::nullopt},
        {"gif zero height", gif(5, 0), std::nullopt},
        {"directory offset far away", "\xFF\xD8" + exifSegment(tiff(false, 0x0112, 3, 6, 0xFFFFFFF0u)) + sof, 1},
        {"entry count past the data", "\xFF\xD8" + exifSegment(tiff(true, 0x0112, 3, 6, 8, 0xFFFF)) + sof, 6},
        {"entries missing", "\xFF\xD8" + exifSegment(tiff(true, 0x0100, 3, 6, 8, 0xFFFF)) + sof, 1},
        {"orientation out of range", "\xFF\xD8" + exifSegment(tiff(true, 0x0112, 3, 9)) + sof, 1},
        {"orientation of the wrong type", "\xFF\xD8" + exifSegment(tiff(true, 0x0112, 4, 6)) + sof, 1},
        {"not tiff", "\xFF\xD8" + exifSegment("XX\x00\x2A\x00\x00\x00\x08") + sof, 1},
        {"png exif chunk past the data", std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(4) +
                                             be32(4) + std::string(9, '\0') + be32(0xFFFFFFF0u) + "eXIf",
         1},
    };
    for (const auto& c : cases) {
        auto header = ImageHeader::read(c.bytes);
        // An assertion that ends the test, because the comparison below dereferences the expected
        // value and needs both to be present.
        ASSERT_EQ(header.has_value(), c.orientation.has_value()) << c.name;
        if (header) {
            EXPECT_EQ(header->orientation, *c.orientation) << c.name;
        }
    }
}

}  // namespace vyx::ui::image_header_test_cpp
