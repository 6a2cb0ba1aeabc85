/*
 * Lays out attributed text as positioned lines, estimating character widths from simple classes,
 * and caches the results. A request is turned into a byte key and looked up; on a miss a
 * TextLayouter builds paragraphs of glyphs, breaks them into line drafts, picks the visible lines
 * and places them. Drafts point into the layouter's paragraphs and glyphs point at its fonts, so
 * all paragraphs must exist before line breaking starts. The finished layout is const and shared
 * between the cache and its callers.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/SharedInstances.h"

namespace vyx::ui {

namespace text_layout_cpp {

constexpr double kUnlimited = std::numeric_limits<double>::infinity();
// Absorbs floating-point rounding, so content that exactly fills the box still counts as fitting.
constexpr double kEpsilon = 1e-6;
constexpr char32_t kEllipsis = 0x2026;
constexpr char32_t kZeroWidthJoiner = 0x200D;
// Once more layouts than this are stored, the least recently used one is dropped.
constexpr std::size_t kCacheCapacity = 1024;

bool inRange(char32_t c, char32_t from, char32_t to) { return c >= from && c <= to; }

bool isWide(char32_t c) {
    return inRange(c, 0x1100, 0x115F) || inRange(c, 0x2E80, 0xA4CF) || inRange(c, 0xAC00, 0xD7A3) ||
           inRange(c, 0xF900, 0xFAFF) || inRange(c, 0xFE30, 0xFE4F) || inRange(c, 0xFF00, 0xFF60) ||
           inRange(c, 0xFFE0, 0xFFE6) || inRange(c, 0x20000, 0x3FFFD) || inRange(c, 0x2600, 0x27BF) ||
           inRange(c, 0x1F000, 0x1FAFF);
}

// The last range also lies inside a wide range of isWide, so buildParagraphs tests for zero width
// before it gives a character any advance.
bool isZeroWidth(char32_t c) {
    return inRange(c, 0x0300, 0x036F) || inRange(c, 0x200B, 0x200D) || inRange(c, 0xFE00, 0xFE0F) ||
           inRange(c, 0x1F3FB, 0x1F3FF);
}

bool isParagraphBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

// Gives the width as a fraction of the font size. The first match wins, so "l" gets 0.25 before
// the letter default of 0.5 is reached.
double emAdvance(char32_t c) {
    if (isWide(c) || c == kEllipsis) return 1.0;
    if (c == ' ') return 0.25;
    // The bound keeps the cast to char within ASCII. The test for zero is needed because strchr
    // also finds the string's terminator.
    if (c < 0x80 && std::strchr("il.,:;'!|", static_cast<char>(c)) && c != 0) return 0.25;
    if (c >= '0' && c <= '9') return 0.55;
    if (c >= 'A' && c <= 'Z') return 0.65;
    return 0.5;
}

double weightFactor(const Font& font) {
    switch (font.weight) {
        case FontWeight::Semibold:
        case FontWeight::Bold:
        case FontWeight::Heavy:
            return 1.05;
        default:
            return 1.0;
    }
}

// A bold "A" at size 20 comes to 0.65 * 20 * 1.05 = 13.65 points.
double advance(char32_t c, const Font& font) { return emAdvance(c) * font.size * weightFactor(font); }

// Zero, negative, infinite and NaN sides all mean that the side sets no limit.
double limitOf(double side) { return std::isfinite(side) && side > 0 ? side : kUnlimited; }

double ceilPoints(double value) { return std::ceil(value - kEpsilon); }

// One code point of UTF-16 at text[i]; a lone surrogate stands for itself.
std::pair<char32_t, std::size_t> decodeAt(const std::u16string& text, std::size_t i) {
    char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        // Each half carries ten bits. For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600,
        // and the 2 tells the caller to skip both units.
        return {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    }
    return {unit, 1};
}

// A character with the zero-width characters that cling to it.
struct Glyph {
    std::size_t location = 0;
    std::size_t length = 0;
    char32_t character = 0;
    double advance = 0;
    double ascent = 0;
    double descent = 0;
    // Points at a font owned by the TextLayouter, so a glyph must not outlive it.
    const Font* font = nullptr;
    bool space = false;
    bool wide = false;
    bool attachment = false;
};

struct Paragraph {
    std::vector<Glyph> glyphs;
    ParagraphStyle style;
    std::size_t start = 0;       // UTF-16 index of the first character
    const Font* font = nullptr;  // for an empty paragraph's height
};

// A half-open span of glyphs, from first up to but not including last. The two are equal for an
// empty paragraph.
struct LineDraft {
    const Paragraph* paragraph = nullptr;
    std::size_t first = 0;  // glyph indexes in the paragraph
    std::size_t last = 0;
};

}  // namespace text_layout_cpp

// Turns attributed text into a TextLayout: paragraphs of glyphs, greedy line breaking,
// the visible lines, truncation, alignment and stacking.
class TextLayouter {
public:
    // Keeps a reference to the text, which must therefore outlive run(). A line count of zero or
    // less is stored as 0 and means no limit.
    TextLayouter(const AttributedString& text, Size box, int numberOfLines)
        : text_(text),
          maxWidth_(text_layout_cpp::limitOf(box.width)),
          maxHeight_(text_layout_cpp::limitOf(box.height)),
          numberOfLines_(numberOfLines > 0 ? static_cast<std::size_t>(numberOfLines) : 0) {}

    std::shared_ptr<const TextLayout> run() {
        buildParagraphs();
        std::vector<text_layout_cpp::LineDraft> drafts;
        // The drafts keep pointers to elements of paragraphs_, so the vector must not grow from
        // here on.
        for (const auto& paragraph : paragraphs_) breakLines(paragraph, drafts);
        auto layout = std::make_shared<TextLayout>();
        placeLines(drafts, *layout);
        return layout;
    }

private:
    using Glyph = text_layout_cpp::Glyph;
    using Paragraph = text_layout_cpp::Paragraph;
    using LineDraft = text_layout_cpp::LineDraft;

    // Copies the run's font into the list and returns the copy's address, which stays valid as
    // further fonts are added.
    const Font* fontOf(const TextAttributes& attributes) {
        if (!attributes.font) return &defaultFont_;
        fonts_.push_back(*attributes.font);
        return &fonts_.back();
    }

    void buildParagraphs() {
        const std::u16string& s = text_.utf16();
        const auto& runs = text_.runs();
        std::size_t runIndex = 0;
        // The starting value matches no real run, so the first run with attributes always sets the
        // font.
        std::size_t fontRun = runs.size();  // the run `font` was taken from
        const Font* font = &defaultFont_;
        Paragraph paragraph;
        bool paragraphOpen = false;
        bool joinNext = false;
        for (std::size_t i = 0; i < s.size();) {
            while (runIndex < runs.size() && runs[runIndex].range.end() <= i) ++runIndex;
            const TextAttributes* attributes = runIndex < runs.size() ? &runs[runIndex].attributes : nullptr;
            if (attributes && fontRun != runIndex) {
                font = fontOf(*attributes);
                fontRun = runIndex;
            }
            if (!paragraphOpen) {
                paragraph = Paragraph{};
                // The style comes from the run at the paragraph's first character; a different
                // style later in the same paragraph has no effect.
                paragraph.style = attributes && attributes->paragraphStyle ? *attributes->paragraphStyle
                                                                           : ParagraphStyle{};
                paragraph.font = font;
                paragraph.start = i;
                paragraphOpen = true;
            }
            auto [c, units] = text_layout_cpp::decodeAt(s, i);
            if (text_layout_cpp::isParagraphBreak(c)) {
                // A carriage return followed by a line feed is one break, not two.
                if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++units;
                paragraphs_.push_back(std::move(paragraph));
                // The next paragraph opens only when another character follows. So "a\n" gives one
                // paragraph, while "a\n\nb" gives three, the middle one empty.
                paragraphOpen = false;
                joinNext = false;
                i += units;
                continue;
            }
            // A character clings if it has no width itself or follows a zero-width joiner, so an
            // emoji sequence built with joiners becomes one glyph with the width of its first
            // character.
            bool clings = text_layout_cpp::isZeroWidth(c) || joinNext;
            joinNext = c == text_layout_cpp::kZeroWidthJoiner;
            // Only the length grows, which keeps line breaks from splitting the cluster. At a
            // paragraph's start there is nothing to cling to, so the character gets its own glyph
            // with no advance.
            if (clings && !paragraph.glyphs.empty()) {
                paragraph.glyphs.back().length += units;
                i += units;
                continue;
            }
            Glyph glyph;
            glyph.location = i;
            glyph.length = units;
            glyph.character = c;
            glyph.font = font;
            const TextAttachment* attachment = attributes ? attributes->attachment.get() : nullptr;
            // An attachment replaces the text metrics only on the object replacement character;
            // other characters in the same run are measured as text.
            if (attachment && c == 0xFFFC) {
                glyph.attachment = true;
                glyph.advance = attachment->width;
                glyph.ascent = attachment->ascent;
                glyph.descent = attachment->descent;
            } else {
                glyph.advance = clings ? 0 : text_layout_cpp::advance(c, *font);
                glyph.ascent = font->ascender();
                // The sign is flipped because a line's height is the sum of ascent and descent.
                glyph.descent = -font->descender();
                glyph.space = c == ' ';
                glyph.wide = text_layout_cpp::isWide(c);
            }
            paragraph.glyphs.push_back(glyph);
            i += units;
        }
        if (paragraphOpen) paragraphs_.push_back(std::move(paragraph));
    }

    // Needs j above 0, since it looks at the glyph before. In "ab 你c" word wrapping may break
    // before "你", which follows a space, and before "c", which follows a wide character.
    static bool canBreakBefore(const std::vector<Glyph>& glyphs, std::size_t j, LineBreakMode mode) {
        const Glyph& g = glyphs[j];
        if (g.space) return false;  // spaces hang at the end of the line
        if (mode == LineBreakMode::CharWrapping) return true;
        const Glyph& previous = glyphs[j - 1];
        return previous.space || g.wide || g.attachment || previous.wide || previous.attachment;
    }

    // Fills each line greedily and goes back to the last allowed break on overflow. With a regular
    // font of size 10 and a width of 20, "aa bb" reaches 17.5 at the first "b" and 22.5 at the
    // second, so the lines are "aa " and "bb".
    void breakLines(const Paragraph& paragraph, std::vector<LineDraft>& drafts) const {
        const auto& glyphs = paragraph.glyphs;
        if (glyphs.empty()) {
            // An empty paragraph still produces a line, so blank lines keep their height.
            drafts.push_back({&paragraph, 0, 0});
            return;
        }
        std::size_t start = 0;
        while (start < glyphs.size()) {
            double width = 0;
            double pendingSpaces = 0;
            std::size_t lastBreak = start;
            std::size_t end = glyphs.size();
            for (std::size_t j = start; j < glyphs.size(); ++j) {
                const Glyph& g = glyphs[j];
                if (j > start && canBreakBefore(glyphs, j, paragraph.style.lineBreakMode)) lastBreak = j;
                if (g.space) {
                    // Spaces count only once a visible glyph follows them, so trailing spaces
                    // never push a line over the limit.
                    pendingSpaces += g.advance;
                    continue;
                }
                double next = width + pendingSpaces + g.advance;
                // The first glyph is accepted even if it is wider than the box. Without this the
                // line could be empty and the outer loop would never advance.
                if (j > start && next > maxWidth_ + text_layout_cpp::kEpsilon) {
                    // A word too long for the line has no earlier break and is cut before the
                    // glyph that overflows.
                    end = lastBreak > start ? lastBreak : j;
                    break;
                }
                width = next;
                pendingSpaces = 0;
            }
            drafts.push_back({&paragraph, start, end});
            start = end;
        }
    }

    struct Metrics {
        double width = 0, ascent = 0, descent = 0;
    };

    // Width without hanging spaces; ascent and descent over every glyph.
    static Metrics measure(const Paragraph& paragraph, std::size_t first, std::size_t last) {
        Metrics m;
        double running = 0;
        for (std::size_t j = first; j < last; ++j) {
            const Glyph& g = paragraph.glyphs[j];
            running += g.advance;
            // Spaces between visible glyphs are included through the running total, while those at
            // the end leave the width as it was.
            if (!g.space) m.width = running;
            m.ascent = std::max(m.ascent, g.ascent);
            m.descent = std::max(m.descent, g.descent);
        }
        // An empty range has no glyphs to measure, so the paragraph's font supplies the height.
        if (first == last) {
            m.ascent = paragraph.font->ascender();
            m.descent = -paragraph.font->descender();
        }
        return m;
    }

    struct PlacedLine {
        LineDraft draft;
        Metrics metrics;
        const Font* ellipsisFont = nullptr;  // set when truncated
    };

    // The last shown line takes as much of the rest of its paragraph as fits before "…".
    PlacedLine truncate(const LineDraft& draft) const {
        const Paragraph& paragraph = *draft.paragraph;
        const auto& glyphs = paragraph.glyphs;
        std::size_t kept = draft.first;
        double running = 0;
        double width = 0;
        // Runs to the end of the paragraph rather than of the draft, because the ellipsis may
        // follow part of a word that wrapping had moved to the next line.
        for (std::size_t j = draft.first; j < glyphs.size(); ++j) {
            running += glyphs[j].advance;
            // A space leaves the width unchanged. At size 10 and width 30, "aaa bbb" keeps "aaa "
            // at 15 plus 10 for the ellipsis; the next "b" would need 22.5 + 10 and stops the
            // loop.
            double candidate = glyphs[j].space ? width : running;
            if (candidate + text_layout_cpp::advance(text_layout_cpp::kEllipsis, *glyphs[j].font) >
                maxWidth_ + text_layout_cpp::kEpsilon) {
                break;
            }
            width = candidate;
            kept = j + 1;
        }
        // The ellipsis takes the font of the last kept glyph, else that of the line's first glyph,
        // else the paragraph's.
        const Font* font = kept > draft.first ? glyphs[kept - 1].font
                           : draft.first < glyphs.size() ? glyphs[draft.first].font
                                                         : paragraph.font;
        PlacedLine line{{draft.paragraph, draft.first, kept}, measure(paragraph, draft.first, kept), font};
        // When no glyph fits, measure has returned the height of an empty paragraph; clearing it
        // lets the ellipsis alone decide the line's size.
        if (kept == draft.first) line.metrics = {};
        line.metrics.width += text_layout_cpp::advance(text_layout_cpp::kEllipsis, *font);
        line.metrics.ascent = std::max(line.metrics.ascent, font->ascender());
        line.metrics.descent = std::max(line.metrics.descent, -font->descender());
        return line;
    }

    std::vector<PlacedLine> visibleLines(const std::vector<LineDraft>& drafts, bool& truncated) const {
        std::vector<PlacedLine> shown;
        double bottom = 0;
        for (const LineDraft& draft : drafts) {
            Metrics m = measure(*draft.paragraph, draft.first, draft.last);
            // The gap above a line comes from the style of the paragraph before it, matching the
            // spacing that placeLines adds.
            double top = shown.empty() ? 0 : bottom + shown.back().draft.paragraph->style.lineSpacing;
            // The first line is shown even when it is taller than the box, so shown is not empty
            // when back() is used below.
            bool fits = shown.empty() ||
                        ((numberOfLines_ == 0 || shown.size() < numberOfLines_) &&
                         top + m.ascent + m.descent <= maxHeight_ + text_layout_cpp::kEpsilon);
            if (!fits) break;
            shown.push_back({draft, m, nullptr});
            bottom = top + m.ascent + m.descent;
        }
        // Leaving out lines marks the layout as truncated in every break mode, but only
        // TruncatingTail adds an ellipsis.
        truncated = shown.size() < drafts.size();
        if (truncated && shown.back().draft.paragraph->style.lineBreakMode == LineBreakMode::TruncatingTail) {
            shown.back() = truncate(shown.back().draft);
        }
        return shown;
    }

    void placeLines(const std::vector<LineDraft>& drafts, TextLayout& layout) const {
        // Empty text has no paragraphs and so no drafts; the layout keeps its initial values.
        if (drafts.empty()) return;
        std::vector<PlacedLine> shown = visibleLines(drafts, layout.truncated_);
        double widest = 0;
        for (const auto& line : shown) widest = std::max(widest, line.metrics.width);
        // Without a width limit, lines are aligned against the widest one: next to a line of 50, a
        // centred line of 30 starts at 10.
        double alignWidth = std::isfinite(maxWidth_) ? maxWidth_ : widest;
        double y = 0;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const PlacedLine& placed = shown[k];
            const Paragraph& paragraph = *placed.draft.paragraph;
            const auto& glyphs = paragraph.glyphs;
            TextLayout::Line line;
            line.width = placed.metrics.width;
            line.height = placed.metrics.ascent + placed.metrics.descent;
            line.y = y;
            line.baseline = y + placed.metrics.ascent;
            line.truncated = placed.ellipsisFont != nullptr;
            switch (paragraph.style.alignment) {
                case TextAlignment::Center: line.x = (alignWidth - line.width) / 2; break;
                case TextAlignment::Right: line.x = alignWidth - line.width; break;
                default: line.x = 0; break;
            }
            if (placed.draft.first < placed.draft.last) {
                std::size_t from = glyphs[placed.draft.first].location;
                const Glyph& lastGlyph = glyphs[placed.draft.last - 1];
                // The last glyph's length is added so that the range includes any characters
                // clinging to it.
                line.range = {from, lastGlyph.location + lastGlyph.length - from};
            } else {
                // A line without glyphs gets an empty range at the place in the text where it
                // would have begun.
                line.range = {placed.draft.first < glyphs.size() ? glyphs[placed.draft.first].location
                                                                 : paragraph.start,
                              0};
            }
            double x = line.x;
            for (std::size_t j = placed.draft.first; j < placed.draft.last; ++j) {
                const Glyph& g = glyphs[j];
                if (g.attachment) {
                    // The rectangle starts at the attachment's ascent above the baseline and
                    // reaches down by its descent.
                    layout.attachments_.push_back(
                        {g.location, Rect(x, line.baseline - g.ascent, g.advance, g.ascent + g.descent)});
                }
                line.glyphs.push_back({g.location, g.length, g.character, x, g.advance});
                x += g.advance;
            }
            if (placed.ellipsisFont) {
                double advance = text_layout_cpp::advance(text_layout_cpp::kEllipsis, *placed.ellipsisFont);
                // The ellipsis has no character of its own in the text, so it gets zero length and
                // the location of a character whose font it uses.
                std::size_t fontAt = placed.draft.last > placed.draft.first ? glyphs[placed.draft.last - 1].location
                                     : placed.draft.first < glyphs.size()   ? glyphs[placed.draft.first].location
                                                                            : paragraph.start;
                // Placed back from the end of the measured width, which excludes hanging spaces.
                // In the "aaa " example it starts at 25 - 10 = 15, directly after the last letter.
                line.glyphs.push_back({fontAt, 0, text_layout_cpp::kEllipsis, line.x + line.width - advance, advance});
            }
            layout.lines_.push_back(line);
            y += line.height;
            // Spacing goes only between shown lines, so the used height ends at the bottom of the
            // last one.
            if (k + 1 < shown.size()) y += paragraph.style.lineSpacing;
        }
        layout.usedSize_ = {widest, y};
    }

    const AttributedString& text_;
    double maxWidth_;
    double maxHeight_;
    std::size_t numberOfLines_;
    Font defaultFont_ = Font::systemFont(12);
    std::list<Font> fonts_;  // stable addresses for the glyphs
    std::vector<Paragraph> paragraphs_;
};

namespace text_layout_cpp {

void appendBytes(std::string& key, const void* data, std::size_t size) {
    key.append(static_cast<const char*>(data), size);
}

// Copies the raw bytes of a value, which suits plain numbers and enums. Strings must be added as a
// length followed by their characters.
template <class T>
void appendValue(std::string& key, const T& value) {
    appendBytes(key, &value, sizeof value);
}

// Everything that changes the layout, and nothing else (colours and payloads are left out).
std::string cacheKey(const AttributedString& text, Size box, int numberOfLines) {
    std::string key;
    const std::u16string& s = text.utf16();
    key.reserve(s.size() * 2 + text.runs().size() * 64 + 32);
    appendValue(key, box.width);
    appendValue(key, box.height);
    appendValue(key, numberOfLines);
    // The length goes before the characters so that the end of the text cannot be confused with
    // the start of the run data.
    appendValue(key, s.size());
    appendBytes(key, s.data(), s.size() * sizeof(char16_t));
    for (const auto& run : text.runs()) {
        const TextAttributes& a = run.attributes;
        appendValue(key, run.range.location);
        appendValue(key, run.range.length);
        if (a.font) {
            // The letter marks which optional part follows, so a run without a font cannot produce
            // the same bytes as one with a font.
            key += 'F';
            appendValue(key, a.font->name.size());
            key += a.font->name;
            appendValue(key, a.font->size);
            appendValue(key, a.font->weight);
        }
        if (a.paragraphStyle) {
            key += 'P';
            appendValue(key, a.paragraphStyle->alignment);
            appendValue(key, a.paragraphStyle->lineSpacing);
            appendValue(key, a.paragraphStyle->lineBreakMode);
        }
        if (a.attachment) {
            key += 'A';
            appendValue(key, a.attachment->width);
            appendValue(key, a.attachment->ascent);
            appendValue(key, a.attachment->descent);
        }
        key += ';';
    }
    return key;
}

class LayoutCache {
public:
    static LayoutCache& shared() {
        static LayoutCache cache;
        // Passes core::enrolShared a callback that empties the cache. Both statics are initialised
        // once, even when threads make the first call together.
        static LayoutCache& enrolled = core::enrolShared(cache, [](LayoutCache& shared) { shared.clear(); });
        return enrolled;
    }

    std::shared_ptr<const TextLayout> find(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        // Moves the entry to the front as the most recently used. Splicing relinks the node
        // without copying it, so the iterator in the index stays valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->second;
    }

    // Keeps the first layout stored under a key when two threads race to make it.
    std::shared_ptr<const TextLayout> insert(std::string key, std::shared_ptr<const TextLayout> layout) {
        std::lock_guard lock(mutex_);
        if (auto it = index_.find(key); it != index_.end()) return it->second->second;
        entries_.emplace_front(std::move(key), std::move(layout));
        // The index key must view the string inside the list node, since the parameter has been
        // moved from; the entry is therefore added to the list first.
        index_.emplace(entries_.front().first, entries_.begin());
        if (entries_.size() > kCacheCapacity) {
            // The index entry goes first because its key views the string that pop_back destroys.
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second;
    }

    void clear() {
        std::lock_guard lock(mutex_);
        // The index is emptied before the list for the same reason as in insert: its keys view the
        // list's strings.
        index_.clear();
        entries_.clear();
    }

private:
    using Entry = std::pair<std::string, std::shared_ptr<const TextLayout>>;
    std::mutex mutex_;
    std::list<Entry> entries_;
    // Keys view the strings held by the list's nodes, which never move.
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

}  // namespace text_layout_cpp

std::shared_ptr<const TextLayout> TextLayout::layout(const AttributedString& text, Size box, int numberOfLines) {
    auto& cache = text_layout_cpp::LayoutCache::shared();
    std::string key = text_layout_cpp::cacheKey(text, box, numberOfLines);
    if (auto cached = cache.find(key)) return cached;
    // The layout is computed without holding the cache's lock, so two threads may both do the
    // work; insert then gives both the layout stored first.
    return cache.insert(std::move(key), TextLayouter(text, box, numberOfLines).run());
}

std::shared_ptr<const TextLayout> TextLayout::layout(std::string_view text, const Font& font, Size box,
                                                     int numberOfLines, LineBreakMode mode,
                                                     TextAlignment alignment) {
    // Wraps plain text in a single set of attributes with no extra line spacing, so both forms
    // share the same path and cache.
    TextAttributes attributes;
    attributes.font = font;
    attributes.paragraphStyle = ParagraphStyle{alignment, 0, mode};
    return layout(AttributedString(text, attributes), box, numberOfLines);
}

Size TextLayout::boundingSize(const AttributedString& text, Size box, int numberOfLines) {
    return layout(text, box, numberOfLines)->boundingSize();
}

Size TextLayout::boundingSize(std::string_view text, const Font& font, Size box, int numberOfLines,
                              LineBreakMode mode) {
    return layout(text, font, box, numberOfLines, mode)->boundingSize();
}

Size TextLayout::boundingSize() const {
    // Rounds up to whole points so that a view of this size has room for the text: 30.2 by 14.3
    // becomes 31 by 15.
    return {text_layout_cpp::ceilPoints(usedSize_.width), text_layout_cpp::ceilPoints(usedSize_.height)};
}

}  // namespace vyx::ui
