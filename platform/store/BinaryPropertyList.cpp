/*
 * Turns the bytes of a binary property list into a JSON tree by following object references from
 * the root. The trailer is checked first, because the widths, object count and table position it
 * gives are what later bounds checks rely on. object() then picks a reader by marker, and
 * containers call back into it one level deeper for their items. The budgets and the marks of open
 * containers are shared across that recursion, so one reader serves one parse. A failure anywhere
 * makes the whole result empty instead of giving a partial tree.
 */
#include "platform/store/BinaryPropertyList.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Text.h"

namespace vyx::store {
namespace binary_property_list_cpp {

constexpr std::string_view kSignature = "bplist00";
constexpr std::size_t kTrailerSize = 32;

// Object markers: the high four bits say the kind, the low four a size or a count.
enum Kind : std::uint8_t {
    kSimple = 0x0,  // null, false, true, fill
    kInteger = 0x1,
    kReal = 0x2,
    kDate = 0x3,
    kData = 0x4,
    kAsciiText = 0x5,
    kUtf16Text = 0x6,
    kUid = 0x8,
    kArray = 0xA,
    kSet = 0xC,
    kDictionary = 0xD,
};

// Keeps a view of the bytes, not a copy, so they must outlive the reader. top() may be called only
// after readTrailer() has answered true.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool readTrailer() {
        if (bytes_.size() < kSignature.size() + kTrailerSize || bytes_.substr(0, kSignature.size()) != kSignature)
            return false;
        const std::size_t trailer = bytes_.size() - kTrailerSize;
        // Within the trailer, bytes 6 and 7 hold the two widths, and three eight-byte numbers
        // start at 8, 16 and 24.
        offsetSize_ = std::uint8_t(bytes_[trailer + 6]);
        refSize_ = std::uint8_t(bytes_[trailer + 7]);
        objectCount_ = number(trailer + 8, 8);
        topObject_ = number(trailer + 16, 8);
        tableOffset_ = number(trailer + 24, 8);
        // Checked before the tests below: a zero width would divide by zero, and number() holds at
        // most eight bytes.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
        if (tableOffset_ < kSignature.size() || tableOffset_ > trailer) return false;
        // Dividing the room between table and trailer avoids the overflow that multiplying count
        // by width could cause: 12 bytes of four-byte offsets allow 3 objects. It also bounds the
        // size of onPath_ by the size of the input.
        if (objectCount_ < 1 || objectCount_ > (trailer - tableOffset_) / offsetSize_) return false;
        if (topObject_ >= objectCount_) return false;
        onPath_.assign(objectCount_, false);
        return true;
    }

    std::optional<core::Json> top() { return object(topObject_, 0); }

private:
    // A big-endian unsigned number of `width` (1 to 8) bytes; the caller checks the bounds.
    std::uint64_t number(std::size_t at, std::size_t width) const {
        std::uint64_t value = 0;
        // The cast to an unsigned byte stops values above 0x7F from being sign-extended. The bytes
        // 01 2C give 1 * 256 + 44 = 300.
        for (std::size_t i = 0; i < width; ++i) value = (value << 8) | std::uint8_t(bytes_[at + i]);
        return value;
    }

    // Whether `length` bytes from `at` end before the offset table starts. Subtracting instead of
    // adding keeps a huge length from wrapping round and passing.
    bool fits(std::size_t at, std::uint64_t length) const { return at <= tableOffset_ && length <= tableOffset_ - at; }

    // A marker's count: its low four bits, or the integer object after it when they are all set.
    bool count(std::size_t& at, std::uint8_t low, std::uint64_t& out) const {
        // `at` stays put for a short count, and otherwise moves past the integer so that the
        // caller finds the payload there. After marker 5F, the bytes 10 14 give width 1 and count
        // 20, and `at` advances by 2.
        if (low != 0xF) {
            out = low;
            return true;
        }
        if (!fits(at, 1)) return false;
        const std::uint8_t marker = std::uint8_t(bytes_[at]);
        const std::size_t width = std::size_t(1) << (marker & 0xF);
        if (marker >> 4 != kInteger || width > 8 || !fits(at + 1, width)) return false;
        out = number(at + 1, width);
        at += 1 + width;
        return true;
    }

    // Charges one value and its stored text bytes against the limits. textBytes_ does not exceed
    // its limit, so the subtraction cannot wrap. Callers check the bounds and charge before they
    // copy text.
    bool spend(std::uint64_t textBytes) {
        if (++values_ > BinaryPropertyList::kMaxValues) return false;
        if (textBytes > BinaryPropertyList::kMaxTextBytes - textBytes_) return false;
        textBytes_ += textBytes;
        return true;
    }

    std::optional<std::uint64_t> reference(std::size_t at) const {
        const std::uint64_t ref = number(at, refSize_);
        // Keeps accepted numbers valid as indexes into both the offset table and onPath_.
        if (ref >= objectCount_) return std::nullopt;
        return ref;
    }

    // `ref` must be below objectCount_, which readTrailer() ensures for the root and reference()
    // for the rest. The root has depth 0, so depth 64 is still read and 65 fails.
    std::optional<core::Json> object(std::uint64_t ref, std::size_t depth) {
        if (depth > BinaryPropertyList::kMaxDepth || onPath_[ref]) return std::nullopt;
        const std::uint64_t offset = number(tableOffset_ + ref * offsetSize_, offsetSize_);
        if (offset < kSignature.size() || offset >= tableOffset_) return std::nullopt;
        std::size_t at = std::size_t(offset);
        const std::uint8_t marker = std::uint8_t(bytes_[at++]);
        const std::uint8_t low = marker & 0xF;
        switch (marker >> 4) {
            case kSimple: {
                if (!spend(0)) return std::nullopt;
                if (low == 0x8 || low == 0x9) return core::Json(low == 0x9);
                if (low == 0x0) return core::Json();
                return std::nullopt;
            }
            case kInteger: return integer(at, low);
            case kReal: return real(at, low);
            case kDate:
            // The payload is not looked at, so its length is not checked either.
            case kUid: {
                if (!spend(0)) return std::nullopt;
                return core::Json();
            }
            case kData:
            case kAsciiText:
            case kUtf16Text: return text(marker >> 4, at, low);
            case kArray:
            case kSet: {
                // Marked only while its items are being read: meeting it again below itself is a
                // cycle, but two siblings may share one object.
                onPath_[ref] = true;
                auto array = this->array(at, low, depth);
                onPath_[ref] = false;
                // The items were still read, so a malformed or oversized set fails the parse
                // instead of becoming null.
                if (array && marker >> 4 == kSet) return core::Json();
                return array;
            }
            case kDictionary: {
                onPath_[ref] = true;
                auto dictionary = this->dictionary(at, low, depth);
                onPath_[ref] = false;
                return dictionary;
            }
            default: return std::nullopt;
        }
    }

    std::optional<core::Json> integer(std::size_t at, std::uint8_t low) {
        // 16-byte integers carry unsigned values past 63 bits in their low half.
        if (low > 4 || !spend(0)) return std::nullopt;
        const std::size_t width = std::size_t(1) << low;
        if (!fits(at, width)) return std::nullopt;
        // Widths below eight are zero-extended: one byte FF reads as 255, while eight of them read
        // as -1 after the signed cast.
        const std::size_t skip = width > 8 ? width - 8 : 0;
        return core::Json(static_cast<std::int64_t>(number(at + skip, width - skip)));
    }

    std::optional<core::Json> real(std::size_t at, std::uint8_t low) {
        // The low bits are the power of two of the size: 2 means a four-byte float, 3 an
        // eight-byte double.
        if ((low != 2 && low != 3) || !fits(at, std::size_t(1) << low) || !spend(0)) return std::nullopt;
        if (low == 2) {
            const auto bits = static_cast<std::uint32_t>(number(at, 4));
            float value;
            // number() has already put the bytes in host order, so copying the bits yields the
            // value without breaking aliasing rules.
            std::memcpy(&value, &bits, sizeof value);
            return core::Json(double(value));
        }
        const std::uint64_t bits = number(at, 8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return core::Json(value);
    }

    std::optional<core::Json> text(std::uint8_t kind, std::size_t at, std::uint8_t low) {
        std::uint64_t length = 0;
        if (!count(at, low, length)) return std::nullopt;
        const std::uint64_t unit = kind == kUtf16Text ? 2 : 1;
        // The first test keeps length * unit from overflowing, which the two tests after it depend
        // on.
        if (length > tableOffset_ / unit || !fits(at, length * unit) || !spend(length * unit)) return std::nullopt;
        const std::string_view raw = bytes_.substr(at, std::size_t(length * unit));
        if (kind == kData) return core::Json::binary(std::vector<std::uint8_t>(raw.begin(), raw.end()));
        // One-byte texts are widened unit by unit and share the UTF-16 conversion, so the byte E9
        // becomes U+00E9 and is not taken as UTF-8.
        std::u16string units(std::size_t(length), u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = kind == kUtf16Text ? char16_t(number(at + 2 * i, 2)) : char16_t(std::uint8_t(raw[i]));
        return core::Json(core::text::fromUtf16(units));
    }

    // The `count` references that start at `at`.
    std::optional<std::vector<std::uint64_t>> references(std::size_t at, std::uint64_t count) const {
        // Checked before the reserve below, so a false count cannot ask for more memory than the
        // input's size justifies.
        if (count > tableOffset_ / refSize_ || !fits(at, count * refSize_)) return std::nullopt;
        std::vector<std::uint64_t> refs;
        refs.reserve(std::size_t(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            auto ref = reference(at + std::size_t(i) * refSize_);
            if (!ref) return std::nullopt;
            refs.push_back(*ref);
        }
        return refs;
    }

    std::optional<core::Json> array(std::size_t at, std::uint8_t low, std::size_t depth) {
        std::uint64_t size = 0;
        if (!count(at, low, size) || !spend(0)) return std::nullopt;
        // All references are checked before the first item is read. A size of 0 gives an empty
        // array.
        auto refs = references(at, size);
        if (!refs) return std::nullopt;
        core::Json array = core::Json::array();
        for (auto ref : *refs) {
            auto item = object(ref, depth + 1);
            if (!item) return std::nullopt;
            array.push_back(std::move(*item));
        }
        return array;
    }

    std::optional<core::Json> dictionary(std::size_t at, std::uint8_t low, std::size_t depth) {
        std::uint64_t size = 0;
        // The limit on size keeps the doubling below from overflowing.
        if (!count(at, low, size) || !spend(0) || size > tableOffset_ / 2) return std::nullopt;
        auto refs = references(at, size * 2);
        if (!refs) return std::nullopt;
        core::Json dictionary = core::Json::object();
        // All keys come first, then all values: with two pairs the references are key 0, key 1,
        // value 0, value 1, so the value of key i is at size + i. A repeated key keeps its last
        // value.
        for (std::size_t i = 0; i < size; ++i) {
            auto key = object((*refs)[i], depth + 1);
            if (!key || !key->is_string()) return std::nullopt;
            auto value = object((*refs)[size + i], depth + 1);
            if (!value) return std::nullopt;
            dictionary[key->get<std::string>()] = std::move(*value);
        }
        return dictionary;
    }

    std::string_view bytes_;
    std::uint8_t offsetSize_ = 0, refSize_ = 0;
    std::uint64_t objectCount_ = 0, topObject_ = 0, tableOffset_ = 0;
    std::vector<bool> onPath_;  // containers being read, to refuse cycles
    std::size_t values_ = 0;
    std::uint64_t textBytes_ = 0;
};

}  // namespace binary_property_list_cpp

bool BinaryPropertyList::isBinary(std::string_view bytes) {
    // Input shorter than the signature yields a shorter view, which compares unequal.
    return bytes.substr(0, binary_property_list_cpp::kSignature.size()) == binary_property_list_cpp::kSignature;
}

std::optional<core::Json> BinaryPropertyList::parse(std::string_view bytes) {
    binary_property_list_cpp::Reader reader(bytes);
    if (!reader.readTrailer()) return std::nullopt;
    return reader.top();
}

}  // namespace vyx::store
