#pragma once
// Measures and lays out plain and attributed text in a box, for labels, text fields, the
// chat list and anything else that sizes text. The metrics come from the synthetic,
// deterministic model below, simple enough to work out by hand; pictures of the screen draw
// a real font's glyphs into the boxes it gives (TextPainter.h), and a real toolkit would plug
// its font engine in behind the same interface.
//
//   auto layout = TextLayout::layout(line, {245, 0});       // 245 wide, any height
//   Size bubble = layout->boundingSize();                    // each side rounded up
//   for (auto& a : layout->attachments()) place(a.location, a.rect);
//
// Metric model (sizes in points, `em` = the font's size):
// - Advance widths in em: characters of East Asian wide or full-width forms (Hangul Jamo
//   U+1100-115F, U+2E80-A4CF (CJK, kana, bopomofo, Yi, U+3000 ideographic space),
//   Hangul syllables U+AC00-D7A3, U+F900-FAFF, U+FE30-FE4F, U+FF00-FF60, U+FFE0-FFE6,
//   U+20000-3FFFD), emoji (U+2600-27BF, U+1F000-1FAFF) and the ellipsis U+2026: 1.0;
//   space U+0020: 0.25; narrow "il.,:;'!|": 0.25; digits: 0.55; A-Z: 0.65; everything
//   else: 0.5. Combining marks U+0300-036F, zero-width joiner/space U+200B-200D, variation
//   selectors U+FE00-FE0F, skin tones U+1F3FB-1F3FF and any character right after a
//   zero-width joiner take no width and never split from the character before them.
// - Semibold, Bold and Heavy fonts are 5% wider (every advance x 1.05). Named fonts share the
//   system font's metrics with the weight their name ends in ("-Medium", "-Semibold" or
//   "-DemiBold", "-Bold", "-Heavy" or "-Black"; Regular otherwise): "DIN-Bold" is bold.
// - Font ascender 0.95 em, descender -0.25 em, so a line is 1.2 em high (see Font.h).
// - An attachment (U+FFFC carrying a TextAttachment) is as wide as its `width` and reaches
//   `ascent` above and `descent` below the baseline.
// - Text without a font attribute uses the system font at 12 points.
// Lines:
// - Paragraphs end at "\n", "\r", "\r\n", U+2028 and U+2029; a break at the very end of the
//   text adds no empty line. The paragraph style of a paragraph's first character applies
//   to the whole paragraph.
// - A line may break after a run of spaces, before or after a wide character or attachment
//   (so CJK wraps by character and Latin by word), and, in CharWrapping, between any two
//   characters. A word longer than the line breaks between characters.
// - Spaces at the end of a line hang: they stay on that line but do not count in its width.
// - A line's ascent and descent are the largest of its characters' (fonts' ascender and
//   -descender, attachments' ascent and descent); its height is their sum. Lines stack, each
//   but the last followed by its paragraph's lineSpacing.
// - Lines are shown up to `numberOfLines` (0 = no limit) and while their bottom lies within
//   the box's height; the first line is always shown. When text is left over, the last
//   shown line of a TruncatingTail paragraph keeps as many characters of the rest of its
//   paragraph as fit with "…" (in the font of the last kept character) and is marked
//   truncated; other modes just end there.
// - Alignment moves each line within the box's width, or within the widest line when the
//   width is unlimited. Justified and Natural lay out as Left.
// - The used size is the widest line by the stacked height; boundingSize() rounds each side
//   up to a whole point (values within 1e-6 above an integer count as that integer, so
//   float noise in sums does not add a point).
// - A box side that is 0, negative or not finite means "no limit".
//
// Measuring the same content again costs a lookup: the last 1024 layouts are kept in an LRU
// cache keyed by the text, everything in its attributes that affects layout, the box and the line
// limit (colours and the attachments' payloads are not part of the key).
//
// Threading: every function may be called from any thread; the cache is locked and a
// layout is immutable once made.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace vyx::ui {

class TextLayout {
public:
    struct Line {
        TextRange range;  // UTF-16 range of the source shown on the line, hanging spaces included
        double x = 0;     // left edge after alignment
        double y = 0;     // top
        double width = 0;     // hanging spaces excluded, ellipsis included
        double height = 0;    // ascent + descent
        double baseline = 0;  // y of the baseline from the top of the layout
        bool truncated = false;  // ends in "…"
        // Where each shown character sits, for drawing: a character (with the ones that
        // cling to it) from x to x + advance, left to right; a truncated line ends with the
        // ellipsis "…", in the font of the character at its `location`.
        struct Glyph {
            std::size_t location = 0;  // UTF-16 index into the source
            std::size_t length = 0;    // UTF-16 units; 0 for the ellipsis
            char32_t character = 0;    // the first code point (U+FFFC for an attachment)
            double x = 0;              // from the left of the layout
            double advance = 0;
        };
        std::vector<Glyph> glyphs;
    };
    // An attachment shown in the layout: its U+FFFC's index and its box, from the top left
    // of the layout. Look the attachment itself up with attributesAt(location).
    struct AttachmentPlacement {
        std::size_t location = 0;
        Rect rect;
    };

    // `box`: the available width and height (0 = no limit). `numberOfLines`: 0 = no limit.
    static std::shared_ptr<const TextLayout> layout(const AttributedString& text, Size box,
                                                    int numberOfLines = 0);
    // Plain text in one font, alignment and line-break mode.
    static std::shared_ptr<const TextLayout> layout(std::string_view text, const Font& font, Size box,
                                                    int numberOfLines = 0,
                                                    LineBreakMode mode = LineBreakMode::WordWrapping,
                                                    TextAlignment alignment = TextAlignment::Natural);

    // The rounded-up size, as boundingRect and sizeThatFits report it.
    static Size boundingSize(const AttributedString& text, Size box, int numberOfLines = 0);
    static Size boundingSize(std::string_view text, const Font& font, Size box, int numberOfLines = 0,
                             LineBreakMode mode = LineBreakMode::WordWrapping);

    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<AttachmentPlacement>& attachments() const { return attachments_; }
    Size usedSize() const { return usedSize_; }
    Size boundingSize() const;
    // True when some text is not shown (cut off by the line limit or the height).
    bool isTruncated() const { return truncated_; }

private:
    friend class TextLayouter;
    std::vector<Line> lines_;
    std::vector<AttachmentPlacement> attachments_;
    Size usedSize_;
    bool truncated_ = false;
};

}  // namespace vyx::ui
