/*
 * Filters, trims, hashes, measures, encrypts and percent-escapes text, holding no state of its
 * own. The public functions are thin: the inner namespace supplies the character tests and the
 * shared escape loop, and the platform supplies JSON conversion, digests, ciphers and layout. Both
 * escaping functions run the same loop and differ just in the predicate they pass, while shareLink
 * builds on the stricter one. Text is handled as UTF-8 bytes, except that trim and the UTF-8 check
 * go through UTF-16. The cipher settings and display words are looked up anew on each call.
 */
#include "foundation/helpers/StringHelpers.h"

#include <cstddef>

#include "foundation/helpers/ConfiguredWords.h"
#include "platform/core/Text.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Md5.h"
#include "platform/store/Settings.h"
#include "platform/ui/TextLayout.h"

namespace vyx::StringHelpers {
namespace string_helpers_cpp {

// The platform's whitespaceAndNewlineCharacterSet: Unicode's spaces (Zs), the line and
// paragraph separators, tab to carriage return and NEL. All lie in one UTF-16 unit.
bool isWhiteSpaceOrNewline(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

constexpr std::string_view kUrlMarksAndReserved = "-_.!~*'();/?:@&=+$,";

// "%" is not among the marks, so a literal percent sign becomes "%25". That is what lets
// decodeUTF_8 turn the result back into the original text.
bool staysInUrl(unsigned char c) {
    const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return alphanumeric || (c != 0 && kUrlMarksAndReserved.find(static_cast<char>(c)) != std::string_view::npos);
}

// Returns -1 for anything that is not a hexadecimal digit; the caller has to test for it before
// combining two digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Valid UTF-8 survives the trip through UTF-16 unchanged; anything else comes back with
// replacement characters.
bool isUtf8(const std::string& bytes) {
    // Comparing with the input, rather than looking for replacement characters, lets a text that
    // really contains U+FFFD pass.
    return core::text::fromUtf16(core::text::toUtf16(bytes)) == bytes;
}

std::string wordOr(std::string_view key, const char* fallback) {
    std::string word = configuredWord(key);
    // `fallback` must not be null, since a std::string is built from it.
    return word.empty() ? fallback : word;
}

ui::Font fontOrStandard(const std::optional<ui::Font>& font) {
    constexpr double kSystemFontSize = 14;
    return font.value_or(ui::Font::systemFont(kSystemFontSize));
}

// RFC 3986's unreserved characters.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

// Every byte `stays` refuses becomes "%" and two upper-case hexadecimal digits.
std::string percentEscaped(std::string_view text, bool (*stays)(unsigned char)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up is negative and its shifted value could not
        // index kHex. As unsigned, 0xE4 gives the digits 14 and 4, hence "%E4".
        const auto byte = static_cast<unsigned char>(c);
        if (stays(byte)) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        }
    }
    return escaped;
}

}  // namespace string_helpers_cpp

std::string checkValidity(const core::Json& value) {
    return core::json::isValidText(value) ? core::text::textFromJson(value) : "";
}

std::string checkValidityWithReplace(const core::Json& value, const core::Json& replacement) {
    // The replacement does not go through isValidText, so a replacement text of "null" is returned
    // as it stands.
    return core::json::isValidText(value) ? core::text::textFromJson(value) : core::text::textFromJson(replacement);
}

// White space is recognised in UTF-16 units, but the result is cut from the original bytes, so
// malformed UTF-8 is not rewritten on the way. For "  a b  " begin stops at 2 and end at 5, which
// leaves "a b". When everything is white space, begin reaches end and the result is empty.
std::string trim(std::string_view text) {
    const std::u16string units = core::text::toUtf16(text);
    std::size_t begin = 0;
    std::size_t end = units.size();
    while (begin < end && string_helpers_cpp::isWhiteSpaceOrNewline(units[begin])) ++begin;
    while (end > begin && string_helpers_cpp::isWhiteSpaceOrNewline(units[end - 1])) --end;
    // Unit offsets are not byte offsets: with an ideographic space on each side of two CJK
    // characters, units 1 and 3 map to bytes 3 and 9, so six bytes are kept.
    const std::size_t first = core::text::utf16OffsetToUtf8(text, begin);
    const std::size_t last = core::text::utf16OffsetToUtf8(text, end);
    return std::string(text.substr(first, last - first));
}

// Without a zero byte find returns npos, and substr then takes the whole text.
std::string md5Encrypt(std::string_view text) { return crypto::md5Hex(text.substr(0, text.find('\0'))); }

std::string md5To32bit(std::string_view text) { return md5Encrypt(text); }

double calculateTextWidthWithFont(std::string_view text, const std::optional<ui::Font>& font, double maxHeight) {
    // The 0 does not clamp the result; it leaves the measured direction open while maxHeight
    // bounds the other.
    return ui::TextLayout::boundingSize(text, string_helpers_cpp::fontOrStandard(font), {0, maxHeight}).width;
}

double calculateTextHeightWithFont(std::string_view text, const std::optional<ui::Font>& font, double maxWidth) {
    return ui::TextLayout::boundingSize(text, string_helpers_cpp::fontOrStandard(font), {maxWidth, 0}).height;
}

std::string zyq_encryptWithAES(std::string_view text) {
    const auto& settings = store::Settings::current();
    // An empty result cannot be mistaken for encrypted empty text, because padding makes even that
    // one full block, 24 Base64 characters.
    return crypto::aes256CbcEncryptToBase64(text, settings.aesKey, settings.aesIV).value_or("");
}

std::optional<std::string> zyq_decryptWithAES(std::string_view base64) {
    const auto& settings = store::Settings::current();
    // The optional is passed on because an empty string is a legitimate plaintext here.
    return crypto::aes256CbcDecryptFromBase64(base64, settings.aesKey, settings.aesIV);
}

std::string encryptUTF_8(std::string_view text) {
    return string_helpers_cpp::percentEscaped(text, string_helpers_cpp::staysInUrl);
}

std::string escapeQueryValue(std::string_view value) {
    return string_helpers_cpp::percentEscaped(value, string_helpers_cpp::isUnreserved);
}

std::string shareLink(const std::string& url, std::string_view name, std::string_view value) {
    const auto fragment = url.find('#');
    // The fragment is split off before the search for "?", so a question mark inside it does not
    // count as a query: "guard#a?b" gets "?" as separator, not "&".
    const std::string address = url.substr(0, fragment);
    const std::string rest = fragment == std::string::npos ? std::string() : url.substr(fragment);
    const char* separator = address.find('?') == std::string::npos ? "?" : "&";
    // `name` goes in unescaped, so it has to consist of characters that may stand in a query name.
    return address + separator + std::string(name) + "=" + escapeQueryValue(value) + rest;
}

std::optional<std::string> decodeUTF_8(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            // "+" is copied like any other character and does not turn into a space.
            bytes += text[i];
            continue;
        }
        // Both digits must lie inside the text: for "%4", i + 2 is 2 and the size is 2, so it is
        // refused before anything is read past the end.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = string_helpers_cpp::hexDigit(text[i + 1]);
        const int low = string_helpers_cpp::hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%E4" gives 14 * 16 + 4 = 228, the byte 0xE4.
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // The check waits for the complete result because one character may span several escapes:
    // "%E4%B8" alone is refused, "%E4%B8%AD" is one character.
    if (!string_helpers_cpp::isUtf8(bytes)) return std::nullopt;
    return bytes;
}

std::string replaceMoneyName() { return string_helpers_cpp::wordOr("money_name", "金币"); }

std::string replaceUserNum() { return string_helpers_cpp::wordOr("usernumber_name", "靓号"); }

std::string replaceUserEarnings() { return string_helpers_cpp::wordOr("money_name2", "魅力值"); }

}  // namespace vyx::StringHelpers
