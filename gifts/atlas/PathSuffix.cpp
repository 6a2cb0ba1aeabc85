/*
 * Both functions cut the text at the dot extensionDot finds; its npos makes substr take
 * everything.
 */
#include "gifts/atlas/PathSuffix.h"

namespace vyx::PathSuffix {
namespace path_suffix_cpp {

// Where the extension's "." lies, or npos without an extension.
std::size_t extensionDot(std::string_view text) {
    const std::size_t slash = text.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = text.rfind('.');
    // The dot must lie past the start of the last component: in "a.b/c" it is at 1 and the
    // component starts at 4.
    return dot == std::string_view::npos || dot <= start ? std::string_view::npos : dot;
}

}  // namespace path_suffix_cpp

std::string stringByDeletingPathExtension(std::string_view text) {
    return std::string(text.substr(0, path_suffix_cpp::extensionDot(text)));
}

std::string stringByDeletingPathSuffix(std::string_view text, std::string_view suffix) {
    const std::size_t dot = path_suffix_cpp::extensionDot(text);
    const std::string_view stem = text.substr(0, dot);
    // Length is compared first, as a shorter stem would wrap the unsigned subtraction.
    if (suffix.empty() || stem.size() < suffix.size() || stem.substr(stem.size() - suffix.size()) != suffix)
        return std::string(text);
    std::string out(stem.substr(0, stem.size() - suffix.size()));
    if (dot != std::string_view::npos) out += text.substr(dot);
    return out;
}

}  // namespace vyx::PathSuffix
