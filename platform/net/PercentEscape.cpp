/*
 * Appends to what out already holds and works byte by byte, so a UTF-8 character of three bytes
 * becomes three escapes.
 */
#include "platform/net/PercentEscape.h"

#include <cctype>

namespace vyx::net {

void appendPercentEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        // std::isalnum must not get a negative value, and the shift below needs 0 to 255 to stay
        // inside kHex.
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            // High half first: a slash, 0x2F, gives "%2F".
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
}

}  // namespace vyx::net
