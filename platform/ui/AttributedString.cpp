/*
 * Keeps a UTF-16 text together with a sorted list of attribute runs that covers it without gaps.
 * Changes to a range go through apply, which cuts the runs at the range's edges, and appending
 * shifts the new runs behind the old ones; both end in coalesce, which joins equal neighbours
 * again. Lookups and substrings rely on that order and need no clean-up of their own.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>
#include <utility>

#include "platform/core/Text.h"

namespace vyx::ui {

namespace attributed_string_cpp {

// Limiting the location first keeps length - location from wrapping below zero. With a text of 5
// units, {4, 99} becomes {4, 1} and {9, 1} becomes {5, 0}.
TextRange clamp(TextRange range, std::size_t length) {
    std::size_t location = std::min(range.location, length);
    return {location, std::min(range.length, length - location)};
}

}  // namespace attributed_string_cpp

// Unset members of the other set are skipped, so merging can add or change an attribute but not
// remove one.
void TextAttributes::merge(const TextAttributes& other) {
    if (other.font) font = other.font;
    if (other.color) color = other.color;
    if (other.paragraphStyle) paragraphStyle = other.paragraphStyle;
    if (other.attachment) attachment = other.attachment;
}

AttributedString::AttributedString(std::string_view text, const TextAttributes& attributes)
    : text_(core::text::toUtf16(text)) {
    // An empty text gets no run at all, and its attributes are dropped, so no run has length zero.
    if (!text_.empty()) runs_.push_back({{0, text_.size()}, attributes});
}

AttributedString AttributedString::attachment(std::shared_ptr<const TextAttachment> attachment) {
    AttributedString result;
    result.text_.assign(1, u'\uFFFC');
    TextAttributes attributes;
    attributes.attachment = std::move(attachment);
    result.runs_.push_back({{0, 1}, std::move(attributes)});
    return result;
}

std::string AttributedString::string() const { return core::text::fromUtf16(text_); }

void AttributedString::append(const AttributedString& other) {
    // Taken before the text grows: it is the index at which the other text's first run has to
    // start.
    std::size_t offset = text_.size();
    text_ += other.text_;
    for (const Run& run : other.runs_) {
        runs_.push_back({{run.range.location + offset, run.range.length}, run.attributes});
    }
    coalesce();
}

void AttributedString::append(std::string_view text, const TextAttributes& attributes) {
    append(AttributedString(text, attributes));
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
    apply(range, attributes, true);
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
    apply(range, attributes, false);
}

void AttributedString::apply(TextRange range, const TextAttributes& attributes, bool merge) {
    range = attributed_string_cpp::clamp(range, text_.size());
    if (range.length == 0) return;
    std::vector<Run> result;
    // A single range has two edges, so it can add at most two runs.
    result.reserve(runs_.size() + 2);
    for (const Run& run : runs_) {
        std::size_t start = run.range.location;
        std::size_t end = run.range.end();
        std::size_t from = std::max(start, range.location);
        std::size_t to = std::min(end, range.end());
        // The run lies wholly outside the range and is kept as it is.
        if (from >= to) {
            result.push_back(run);
            continue;
        }
        // A run can fall into three parts: changing {1, 2} inside a run {0, 6} gives {0, 1}, {1,
        // 2} and {3, 3}, with the outer two keeping their attributes.
        if (start < from) result.push_back({{start, from - start}, run.attributes});
        TextAttributes changed = attributes;
        if (merge) {
            changed = run.attributes;
            changed.merge(attributes);
        }
        result.push_back({{from, to - from}, std::move(changed)});
        if (to < end) result.push_back({{to, end - to}, run.attributes});
    }
    runs_ = std::move(result);
    coalesce();
}

void AttributedString::coalesce() {
    std::vector<Run> result;
    result.reserve(runs_.size());
    for (Run& run : runs_) {
        if (run.range.length == 0) continue;
        // Growing the length alone is enough because the runs are in order and touch. Attachments
        // compare by pointer, so neighbouring characters carrying the same attachment object and
        // otherwise equal attributes share one run.
        if (!result.empty() && result.back().attributes == run.attributes) {
            result.back().range.length += run.range.length;
        } else {
            result.push_back(std::move(run));
        }
    }
    runs_ = std::move(result);
}

TextAttributes AttributedString::attributesAt(std::size_t index, TextRange* effectiveRange) const {
    // Finds the first run that ends after the index. An index equal to a run's end belongs to the
    // next run: with {0, 2} and {2, 4}, index 2 finds the second.
    auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                               [](std::size_t i, const Run& run) { return i < run.range.end(); });
    if (it == runs_.end()) {
        if (effectiveRange) *effectiveRange = {text_.size(), 0};
        return {};
    }
    if (effectiveRange) *effectiveRange = it->range;
    return it->attributes;
}

AttributedString AttributedString::substring(TextRange range) const {
    range = attributed_string_cpp::clamp(range, text_.size());
    AttributedString result;
    result.text_ = text_.substr(range.location, range.length);
    for (const Run& run : runs_) {
        std::size_t from = std::max(run.range.location, range.location);
        std::size_t to = std::min(run.range.end(), range.end());
        // Runs are rebased to the new start: cutting {3, 2} out of a run {2, 3} gives {0, 2}.
        // Neighbours differed before the cut and still do, so nothing needs joining.
        if (from < to) result.runs_.push_back({{from - range.location, to - from}, run.attributes});
    }
    return result;
}

}  // namespace vyx::ui
