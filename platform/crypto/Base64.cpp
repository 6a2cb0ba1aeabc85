/*
 * Converts between bytes and Base64 text by regrouping bits: encoding cuts three bytes into four
 * 6-bit letters, and decoding collects letters until a whole byte is ready. Both directions rest
 * on one alphabet string, from which the decoding table is built at compile time, so the two
 * cannot drift apart. Decoding reports no errors, so a caller that needs strict input has to check
 * the result.
 */
#include "platform/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace vyx::crypto::base64_detail_cpp {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;

// Inverts the alphabet: 'A' gets 0, 'B' gets 1, '/' gets 63. The other 192 entries keep the
// marker, since 0 is itself a real value.
constexpr std::array<int8_t, 256> makeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = kNotInAlphabet;
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr auto kDecodeTable = makeDecodeTable();

}  // namespace vyx::crypto::base64_detail_cpp

namespace vyx::crypto {

std::string base64Encode(std::string_view bytes) {
    using base64_detail_cpp::kAlphabet;
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts stop a byte above 0x7F from being sign-extended over its neighbours.
        // "foo" becomes 0x666F6F, which splits into 25, 38, 61, 47, or "Zm9v".
        const uint32_t group = uint32_t(uint8_t(bytes[i])) << 16 |
                               uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += kAlphabet[(group >> 6) & 0x3F];
        out += kAlphabet[group & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    // One leftover byte has 8 bits and needs two letters and "=="; two have 16 bits and need three
    // letters and "=".
    if (rest > 0) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(group >> 18) & 0x3F];
        out += kAlphabet[(group >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string base64Decode(std::string_view text) {
    using base64_detail_cpp::kDecodeTable;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        if (c == '=') break;
        // The cast keeps the index within 0 to 255 where char is signed.
        const int8_t value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value == base64_detail_cpp::kNotInAlphabet) continue;
        // bits is not cleared between bytes: old ones shift out of the top of the unsigned value,
        // and the mask below picks out the eight that count. Over four letters bitCount goes 6, 12
        // to 4, 10 to 2, 8 to 0, giving three bytes.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    // Leftover bits (fewer than 8) are padding of the last group.
    return out;
}

}  // namespace vyx::crypto
