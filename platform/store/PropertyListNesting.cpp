#include "platform/store/PropertyListNesting.h"

#include <vector>

namespace vyx::store {
namespace property_list_nesting_cpp {

enum class Container { None, Dict, Array };

// The container a tag name (the text right after "<" or "</") names.
Container containerNamed(std::string_view name) {
    const auto named = [name](std::string_view word) {
        if (name.substr(0, word.size()) != word) return false;
        if (name.size() == word.size()) return true;
        const char next = name[word.size()];
        return next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' || next == '\n';
    };
    if (named("dict")) return Container::Dict;
    if (named("array")) return Container::Array;
    return Container::None;
}

// Where the tag starting at `at` ends (the index of its ">"), quoted attribute values skipped;
// npos when it does not end.
std::size_t tagEnd(std::string_view xml, std::size_t at) {
    char quote = 0;
    for (std::size_t i = at; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// The index just past the end of markup that XML skips (comment, CDATA, processing
// instruction, declaration) starting at `at`; npos when unterminated; `at` when there is none.
std::size_t pastSkipped(std::string_view xml, std::size_t at) {
    const std::string_view rest = xml.substr(at);
    const auto through = [&](std::string_view open, std::string_view close) -> std::size_t {
        const auto end = xml.find(close, at + open.size());
        return end == std::string_view::npos ? end : end + close.size();
    };
    if (rest.substr(0, 4) == "<!--") return through("<!--", "-->");
    if (rest.substr(0, 9) == "<![CDATA[") return through("<![CDATA[", "]]>");
    if (rest.substr(0, 2) == "<?") return through("<?", "?>");
    if (rest.substr(0, 2) == "<!") {
        const auto end = tagEnd(xml, at);
        return end == std::string_view::npos ? end : end + 1;
    }
    return at;
}

}  // namespace property_list_nesting_cpp

bool xmlNestingWithin(std::string_view xml, std::size_t maxDepth) {
    namespace detail = property_list_nesting_cpp;
    using detail::Container;
    std::vector<Container> open;
    std::size_t at = xml.find('<');
    while (at != std::string_view::npos) {
        const std::size_t skipped = detail::pastSkipped(xml, at);
        if (skipped == std::string_view::npos) return false;
        if (skipped != at) {
            at = xml.find('<', skipped);
            continue;
        }
        const std::size_t end = detail::tagEnd(xml, at);
        if (end == std::string_view::npos) return false;
        const bool closing = end > at + 1 && xml[at + 1] == '/';
        const Container kind = detail::containerNamed(xml.substr(at + (closing ? 2 : 1)));
        if (closing) {
            if (kind != Container::None) {
                if (open.empty() || open.back() != kind) return false;
                open.pop_back();
            }
        } else if (kind != Container::None) {
            // An empty "<dict/>" is a level too, even though nothing is nested in it.
            if (open.size() + 1 > maxDepth) return false;
            if (xml[end - 1] != '/') open.push_back(kind);
        }
        at = xml.find('<', end + 1);
    }
    return true;
}

}  // namespace vyx::store
