/*
 * Writes bytes as hex text through a 16-character table, high half first, so 0x0B becomes "0b".
 */
#include "platform/crypto/Hex.h"

namespace vyx::crypto {

std::string hexLower(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Read as unsigned, so the shift gives 0 to 15; a negative value would index outside the
    // table.
    for (unsigned char byte : bytes) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0F];
    }
    return hex;
}

}  // namespace vyx::crypto
