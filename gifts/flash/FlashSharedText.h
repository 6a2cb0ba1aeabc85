#pragma once
// A text of a Flash-style file held once and shared by every copy: an animation's name by
// each of its layers, a texture's name and a mark by every frame a key frame expands into.
// Copying one copies a pointer, so a long name repeated in many layers or frames costs its
// bytes once.
//
//   FlashSharedText name(std::string(8192, 'a'));
//   FlashSharedText copy = name;   // the same bytes, not new ones
//   if (copy == "gift") play();
//
// Threading: immutable; copies may be used from any thread.

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace vyx {

class FlashSharedText {
public:
    FlashSharedText() = default;
    FlashSharedText(std::string text)
        : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    FlashSharedText(const char* text) : FlashSharedText(std::string(text)) {}

    const std::string& str() const {
        static const std::string none;
        return text_ ? *text_ : none;
    }
    operator const std::string&() const { return str(); }
    bool empty() const { return !text_; }
    // Whether both copies hold the very same bytes.
    bool sharesWith(const FlashSharedText& other) const { return text_ == other.text_; }

    friend bool operator==(const FlashSharedText& text, std::string_view other) { return text.str() == other; }
    friend std::ostream& operator<<(std::ostream& out, const FlashSharedText& text) { return out << text.str(); }

private:
    std::shared_ptr<const std::string> text_;
};

}  // namespace vyx
