/*
 * Picks a format by its signature and hands the bytes to that format's reader, which finds the
 * size at fixed offsets (PNG, GIF) or by walking segments (JPEG). PNG and JPEG also pass any Exif
 * data to tiffOrientation(), which falls back to 1 instead of failing, so a broken orientation
 * does not cost the caller the size. Each reader ends in make(), which refuses sizes that are zero
 * or do not fit an int.
 */
#include "platform/ui/ImageHeader.h"

#include <cstddef>
#include <cstdint>

namespace vyx::ui {

namespace image_header_cpp {

// Bounds-checked reads: every access asks has() first, with sizes that cannot overflow.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}

    // pos is checked first so that the subtraction cannot wrap, and count is compared with what is
    // left because pos + count could overflow.
    bool has(std::size_t pos, std::size_t count) const { return pos <= data_.size() && count <= data_.size() - pos; }
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    std::uint8_t u8(std::size_t pos) const { return static_cast<std::uint8_t>(data_[pos]); }
    std::uint32_t be16(std::size_t pos) const { return (u8(pos) << 8) | u8(pos + 1); }
    std::uint32_t le16(std::size_t pos) const { return u8(pos) | (u8(pos + 1) << 8); }
    std::uint32_t be32(std::size_t pos) const { return (be16(pos) << 16) | be16(pos + 2); }
    std::uint32_t le32(std::size_t pos) const { return le16(pos) | (le16(pos + 2) << 16); }
    bool startsWith(std::size_t pos, std::string_view text) const {
        return has(pos, text.size()) && data_.substr(pos, text.size()) == text;
    }
    std::string_view slice(std::size_t pos, std::size_t count) const { return data_.substr(pos, count); }
    std::size_t size() const { return data_.size(); }

private:
    std::string_view data_;
};

int validOrientation(std::uint32_t value) { return value >= 1 && value <= 8 ? static_cast<int>(value) : 1; }

// The Orientation tag (0x0112) of the first directory of a TIFF structure, as Exif stores it.
int tiffOrientation(std::string_view tiff) {
    Bytes b(tiff);
    if (!b.has(0, 8)) return 1;
    bool little;
    if (b.startsWith(0, "II")) {
        little = true;
    } else if (b.startsWith(0, "MM")) {
        little = false;
    } else {
        return 1;
    }
    auto u16 = [&](std::size_t pos) { return little ? b.le16(pos) : b.be16(pos); };
    auto u32 = [&](std::size_t pos) { return little ? b.le32(pos) : b.be32(pos); };
    if (u16(2) != 42) return 1;
    // Offsets count from the start of the TIFF structure, so the slice passed in must begin at its
    // byte order mark.
    std::size_t directory = u32(4);
    if (!b.has(directory, 2)) return 1;
    std::size_t entries = u16(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        std::size_t entry = directory + 2 + 12 * i;
        // The entry count comes from the data and may be far too large; the walk stops at the
        // first entry that does not fit.
        if (!b.has(entry, 12)) return 1;
        if (u16(entry) != 0x0112) continue;
        constexpr std::uint32_t kShort = 3;
        if (u16(entry + 2) != kShort || u32(entry + 4) < 1) return 1;
        // A SHORT sits in the first two bytes of the four-byte value field in either byte order,
        // so reading 32 bits would be wrong for big endian.
        return validOrientation(u16(entry + 8));
    }
    return 1;
}

std::optional<ImageHeader> make(ImageHeader::Format format, std::uint32_t width, std::uint32_t height,
                                 int orientation) {
    constexpr std::uint32_t kLargest = 0x7FFFFFFF;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return ImageHeader{format, static_cast<int>(width), static_cast<int>(height), orientation};
}

std::optional<ImageHeader> readPng(const Bytes& b) {
    // Signature 8, chunk length 4, type 4, width 4 and height 4 make 24 bytes, which puts the
    // width at 16 and the height at 20.
    if (!b.has(0, 24) || !b.startsWith(12, "IHDR")) return std::nullopt;
    // Orientation lives in an eXIf chunk, which must come before the image data.
    int orientation = 1;
    for (std::size_t chunk = 8; b.has(chunk, 8);) {
        std::size_t length = b.be32(chunk);
        if (b.startsWith(chunk + 4, "IDAT") || b.startsWith(chunk + 4, "IEND")) break;
        // A chunk cut short ends the search only: the size is already within reach and is still
        // returned.
        if (!b.has(chunk + 8, length)) break;
        if (b.startsWith(chunk + 4, "eXIf")) {
            orientation = tiffOrientation(b.slice(chunk + 8, length));
            break;
        }
        // The first chunk, IHDR with 13 bytes of data, takes the walk from 8 to 33.
        chunk += 8 + length + 4;  // header, data, CRC
    }
    return make(ImageHeader::Format::Png, b.be32(16), b.be32(20), orientation);
}

std::optional<ImageHeader> readGif(const Bytes& b) {
    if (!b.has(0, 10)) return std::nullopt;
    return make(ImageHeader::Format::Gif, b.le16(6), b.le16(8), 1);
}

// C4, C8 and CC lie in the same range but are not frame headers.
bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// These markers have no length field, so the walk must not read one after them.
bool isStandalone(std::uint8_t marker) { return marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7); }

std::optional<ImageHeader> readJpeg(const Bytes& b) {
    int orientation = 1;
    bool sawExif = false;
    std::size_t pos = 2;
    while (b.has(pos, 1)) {
        if (b.u8(pos) != 0xFF) return std::nullopt;
        while (b.has(pos, 1) && b.u8(pos) == 0xFF) ++pos;  // fill bytes
        if (!b.has(pos, 1)) return std::nullopt;
        std::uint8_t marker = b.u8(pos);
        std::size_t segment = pos + 1;
        if (isStandalone(marker)) {
            pos = segment;
            continue;
        }
        // The image data starts or the image ends before any frame header: no size.
        if (marker == 0xDA || marker == 0xD9 || !b.has(segment, 2)) return std::nullopt;
        std::size_t length = b.be16(segment);
        // The length counts its own two bytes. A smaller value would make length - 2 below wrap
        // around.
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // Length 2, precision 1, height 2, width 2: the height comes first, so the width is
            // read from the later offset.
            if (!b.has(segment, 7)) return std::nullopt;
            return make(ImageHeader::Format::Jpeg, b.be16(segment + 5), b.be16(segment + 3), orientation);
        }
        // Other data may use the same marker, so the payload must start with the Exif identifier,
        // and the first such segment wins.
        if (marker == 0xE1 && !sawExif && b.has(segment, length)) {
            // The explicit length keeps the two zero bytes, at which a plain literal would be cut.
            constexpr std::string_view kExif("Exif\0\0", 6);
            std::string_view payload = b.slice(segment + 2, length - 2);
            if (payload.substr(0, kExif.size()) == kExif) {
                orientation = tiffOrientation(payload.substr(kExif.size()));
                sawExif = true;
            }
        }
        pos = segment + length;
    }
    return std::nullopt;
}

}  // namespace image_header_cpp

std::optional<ImageHeader> ImageHeader::read(std::string_view bytes) {
    image_header_cpp::Bytes b(bytes);
    if (b.startsWith(0, "\x89PNG\r\n\x1a\n")) return image_header_cpp::readPng(b);
    if (b.startsWith(0, "GIF87a") || b.startsWith(0, "GIF89a")) return image_header_cpp::readGif(b);
    if (b.startsWith(0, "\xFF\xD8")) return image_header_cpp::readJpeg(b);
    return std::nullopt;
}

Size ImageHeader::orientedPixelSize() const {
    bool quarterTurn = orientation >= 5 && orientation <= 8;
    return quarterTurn ? Size{double(pixelHeight), double(pixelWidth)} : Size{double(pixelWidth), double(pixelHeight)};
}

}  // namespace vyx::ui
