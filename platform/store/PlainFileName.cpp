/*
 * Refuses a name that holds a path step, a separator or a control byte.
 */
#include "platform/store/PlainFileName.h"

namespace vyx::store {

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Where char is signed, UTF-8 bytes are negative and would pass as below 0x20.
        auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}  // namespace vyx::store
