#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Json.h"

// An app-server reply body, read as the server client reads it: the bounded parse must agree
// with the library's own parse wherever the document is within the nesting limit, and must
// never keep a list longer than asked.
namespace app_reply_fuzz {

std::size_t depthOf(const vyx::core::Json& value) {
    std::size_t deepest = 0;
    if (value.is_structured()) {
        for (const auto& element : value) deepest = std::max(deepest, depthOf(element));
        return deepest + 1;
    }
    return 0;
}

bool listsWithin(const vyx::core::Json& value, std::size_t most) {
    if (value.is_array() && value.size() > most) return false;
    if (!value.is_structured()) return true;
    for (const auto& element : value) {
        if (!listsWithin(element, most)) return false;
    }
    return true;
}

}  // namespace app_reply_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fuzz = app_reply_fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr std::size_t kSmallPage = 3;
    const auto cut = vyx::core::json::parse(text, kSmallPage);
    if (!cut.is_discarded() && !fuzz::listsWithin(cut, kSmallPage)) std::abort();

    const auto whole = vyx::core::json::parse(text);
    const auto library = vyx::core::Json::parse(text, nullptr, false);
    const bool withinNesting = !library.is_discarded() && fuzz::depthOf(library) <= vyx::core::json::kMaxNesting;
    if (withinNesting != !whole.is_discarded()) std::abort();
    if (withinNesting && whole != library) std::abort();
    if (cut.is_discarded() != whole.is_discarded()) std::abort();
    return 0;
}
