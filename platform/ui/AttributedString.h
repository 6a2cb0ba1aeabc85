#pragma once
// Attributed text: UTF-8 text carrying runs of attributes (font, colour, paragraph style,
// attachment) over ranges counted in UTF-16 code units, as the platform counts them.
// Labels, text fields and the chat list build these and hand them to TextLayout.
//
//   AttributedString line("Hi ", {.font = Font::systemFont(14)});
//   line.append(AttributedString::attachment(badge));   // one U+FFFC carrying the badge
//   line.addAttributes({.color = Color::whiteColor()}, {0, 2});
//
// Runs always cover the whole text with no gaps; adjacent runs with equal attributes are
// merged. A range reaching past the end is clamped to the text.
//
// Threading: a plain value; copies may be used on different threads.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace vyx::ui {

class Image;

// A range of UTF-16 code units.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// The platform's values: Left 0, Center 1, Right 2, Justified 3, Natural 4. Justified and
// Natural lay out as Left.
enum class TextAlignment { Left, Center, Right, Justified, Natural };

// How lines break and what the last visible line does when text is cut off (see TextLayout.h).
enum class LineBreakMode { WordWrapping, CharWrapping, Clipping, TruncatingTail };

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Natural;
    double lineSpacing = 0;  // added between two lines of the paragraph
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    // 0 to 1: how eagerly words may be hyphenated. Kept for whoever draws with a real font
    // engine; the metric model of TextLayout.h never hyphenates.
    double hyphenationFactor = 0;
    bool operator==(const ParagraphStyle&) const = default;
};

// An inline box occupying one U+FFFC: width, ascent above the baseline and descent below it
// (positive downwards). It carries a view (held as core::Object so text does not depend on
// views) or an image for whoever draws the line.
struct TextAttachment {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    std::shared_ptr<core::Object> view{};
    std::shared_ptr<const Image> image{};
};

// Unset members mean "no attribute of that kind". Attachments compare by identity. The
// empty initialisers let callers name only what they set: {.font = f, .color = c}.
struct TextAttributes {
    std::optional<Font> font{};
    std::optional<Color> color{};
    std::optional<ParagraphStyle> paragraphStyle{};
    std::shared_ptr<const TextAttachment> attachment{};

    // Members set in `other` replace ours.
    void merge(const TextAttributes& other);
    bool operator==(const TextAttributes&) const = default;
};

class AttributedString {
public:
    struct Run {
        TextRange range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string_view text, const TextAttributes& attributes = {});

    // One object-replacement character (U+FFFC) carrying the attachment.
    static AttributedString attachment(std::shared_ptr<const TextAttachment> attachment);

    std::string string() const;  // UTF-8
    const std::u16string& utf16() const { return text_; }
    std::size_t length() const { return text_.size(); }  // UTF-16 code units
    bool empty() const { return text_.empty(); }

    void append(const AttributedString& other);
    void append(std::string_view text, const TextAttributes& attributes = {});

    // Merges the set members of `attributes` into the range's runs.
    void addAttributes(const TextAttributes& attributes, TextRange range);
    // Replaces every attribute in the range.
    void setAttributes(const TextAttributes& attributes, TextRange range);

    // Attributes at a UTF-16 index (empty past the end); `effectiveRange` receives the run.
    TextAttributes attributesAt(std::size_t index, TextRange* effectiveRange = nullptr) const;
    const std::vector<Run>& runs() const { return runs_; }

    AttributedString substring(TextRange range) const;

    bool operator==(const AttributedString&) const = default;

private:
    void apply(TextRange range, const TextAttributes& attributes, bool merge);
    void coalesce();

    std::u16string text_;
    std::vector<Run> runs_;
};

}  // namespace vyx::ui
