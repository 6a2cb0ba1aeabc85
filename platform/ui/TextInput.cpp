#include "platform/ui/TextInput.h"

#include "platform/core/Text.h"

namespace vyx::ui {

std::string replaceUtf16Range(std::string_view text, TextRange range, std::string_view replacement) {
    std::size_t begin = core::text::utf16OffsetToUtf8(text, range.location);
    std::size_t end = core::text::utf16OffsetToUtf8(text, range.location + range.length);
    if (end < begin) end = begin;
    std::string result(text.substr(0, begin));
    result += replacement;
    result += text.substr(end);
    return result;
}

TextRange lastCharacterRange(std::string_view text) {
    std::size_t length = core::text::utf16Length(text);
    if (length == 0) return {};
    // The last unit may be the second half of a surrogate pair; the offset moves back to its start.
    std::size_t start = core::text::utf8OffsetToUtf16(text, core::text::utf16OffsetToUtf8(text, length - 1));
    return {start, length - start};
}

}  // namespace vyx::ui
