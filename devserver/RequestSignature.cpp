/*
 * Recomputes what a correctly signed request must carry and reports the first rule a request
 * breaks as text, or nothing when it passes. The parameter check first collects the pairs by key,
 * then tests presence, then the single values, and compares the signature last. The signature is
 * built from trimmed values, for which the helpers decode UTF-8 by hand from either end of the
 * text. The header check is separate and shares only the settings and the digit test.
 */
#include "devserver/RequestSignature.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/crypto/Md5.h"

namespace vyx::devserver {
namespace request_signature_cpp {

// White space and line breaks as the phone platform's character set has them: the
// Unicode space separators, line and paragraph separators, tab to carriage return and NEL.
bool isSpaceOrLineBreak(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The code point of the UTF-8 sequence at the front (length in `size`); a byte that starts
// no well-formed sequence reads as itself with length 1, which is never white space.
char32_t decodeFront(std::string_view text, std::size_t& size) {
    // Plain char may be signed; the cast keeps bytes from 0x80 up positive for the shifts and
    // comparisons below. The text must not be empty, which both loops in trimmed ensure.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size()) {
        size = 1;
        // U+FFFD is not in the white-space list, so trimming stops at a broken byte.
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: for length 3 it is 0x0F. The bytes E3 80 80
    // thus give 3, then 0xC0, then 0x3000, the ideographic space.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            size = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i) & 0x3F);
    }
    size = length;
    return c;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
    std::size_t size = 0;
    while (!text.empty() && isSpaceOrLineBreak(decodeFront(text, size))) text.remove_prefix(size);
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        // Steps back over continuation bytes to the lead byte of the last character, looking at
        // four bytes at most, the longest UTF-8 sequence.
        while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        // The decoded character must end exactly at the end of the text. With a space followed by
        // a stray 0x80, the space is decoded with size 1 and, without this test, the stray byte
        // would be cut instead.
        if (!isSpaceOrLineBreak(decodeFront(text.substr(start), size)) || start + size != text.size()) break;
        text.remove_suffix(size);
    }
    return text;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isRequestNumber(std::string_view text) {
    return text.size() == 16 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace request_signature_cpp

std::string RequestSignature::expected(const Parameters& parameters, std::string_view signingSuffix) {
    // std::map over std::string orders keys by byte value, as the app sorts them.
    std::map<std::string, std::string_view> byKey;
    for (const auto& [key, value] : parameters) {
        // A repeated key would keep its last value here; checkParameters refuses duplicates before
        // it gets this far.
        if (key != "signature") byKey[key] = value;
    }
    std::string text;
    for (const auto& [key, value] : byKey) text += request_signature_cpp::trimmed(value);
    text += signingSuffix;
    // Quotes go after trimming, so a space just inside a quoted value stays in the signed text.
    // Quotes in the suffix are dropped as well.
    std::erase(text, '"');
    return crypto::md5Hex(crypto::md5Hex(text));
}

std::optional<std::string> RequestSignature::checkParameters(const Parameters& parameters, std::string_view service,
                                                             const store::Settings& settings) {
    namespace detail = request_signature_cpp;
    std::map<std::string, std::string> byKey;
    for (const auto& [key, value] : parameters) {
        if (!byKey.emplace(key, value).second) return "parameter " + key + " given twice";
    }
    auto value = [&](const std::string& key) -> const std::string* {
        auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : &it->second;
    };
    // Presence is settled for these keys first, because the checks below dereference value()
    // without testing it. "token" is optional and so is tested for null on its own.
    for (const char* key : {"service", "request_number", "device", "version", "x", "timestamp", "signature"}) {
        if (!value(key)) return std::string("missing ") + key;
    }
    if (*value("service") != service) return "service parameter differs from the address";
    if (!detail::isRequestNumber(*value("request_number"))) return "request_number is not 16 letters and digits";
    if (value("device")->empty()) return "empty device";
    if (*value("version") != "1.1") return "version is not 1.1";
    if (*value("x") != "tamzio") return "x is not tamzio";
    if (const std::string* token = value("token"); token && token->empty()) return "empty token";
    if (!detail::allDigits(*value("timestamp"))) return "timestamp is not whole seconds";
    // Compared last, so a more specific reason wins over a mismatch. All the parameters count,
    // including ones no rule above mentions.
    if (*value("signature") != expected(parameters, settings.signingSuffix)) return "signature does not match";
    return std::nullopt;
}

std::optional<std::string> RequestSignature::checkAuthorization(std::string_view header,
                                                                const store::Settings& settings) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        std::size_t slash = header.find('/', start);
        // A header ending in a slash yields an empty last field, since start may equal the
        // header's length. "T/H/iOS/1.0.0/" therefore splits into five fields, and an empty header
        // into one.
        fields.push_back(header.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (fields.size() != 5 || !fields[4].empty()) return "Authorization is not T/H/iOS/VERSION/";
    std::string_view time = fields[0];
    // The sign is dropped for the digit test only; the hash below covers the time field as it was
    // sent.
    if (time.starts_with('-')) time.remove_prefix(1);
    if (!request_signature_cpp::allDigits(time)) return "Authorization time is not whole milliseconds";
    if (fields[1] != crypto::md5Hex(std::string(fields[0]) + "+" + settings.headerConstant)) {
        return "Authorization hash does not match";
    }
    if (fields[2] != "iOS") return "Authorization platform is not iOS";
    if (fields[3].empty()) return "Authorization has no version";
    return std::nullopt;
}

}  // namespace vyx::devserver
