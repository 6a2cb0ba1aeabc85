#pragma once
// A header whose name or value holds a line break would let its text become headers of its
// own on the wire, so both transports refuse such a request before it leaves.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vyx::net {

// The name of the first header holding a line break, if any.
inline std::optional<std::string> headerWithLineBreak(const std::vector<std::pair<std::string, std::string>>& headers) {
    for (const auto& [name, value] : headers) {
        if (name.find_first_of("\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
            return name;
        }
    }
    return std::nullopt;
}

}  // namespace vyx::net
