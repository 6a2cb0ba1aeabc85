// Cost of laying out one chat line (a level badge, a medal badge and 30 characters of mixed
// CJK and Latin text) in the chat bubble's width: once for a line never seen before, and
// again for a line the layout cache already holds.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace vyx::bench::text_layout_bench_cpp {

constexpr ui::Size kBubble{245, 0};

std::shared_ptr<ui::TextAttachment> badge(double width, double height, const ui::Font& font) {
    auto attachment = std::make_shared<ui::TextAttachment>();
    attachment->width = width;
    attachment->ascent = (font.ascender() + font.descender()) / 2 + height / 2;
    attachment->descent = height - attachment->ascent;
    return attachment;
}

// Serial numbers make every line distinct; the text is 30 UTF-16 units.
ui::AttributedString chatLine(int serial) {
    const ui::Font font = ui::Font::systemFont(14, ui::FontWeight::Medium);
    char number[8];
    std::snprintf(number, sizeof number, "%04d", serial % 10000);
    ui::TextAttributes text;
    text.font = font;
    text.color = ui::Color::whiteColor();
    text.paragraphStyle = ui::ParagraphStyle{ui::TextAlignment::Left, 4, ui::LineBreakMode::WordWrapping};
    ui::AttributedString line = ui::AttributedString::attachment(badge(26, 11, font));
    line.append(" ");
    line.append(ui::AttributedString::attachment(badge(14, 14, font)));
    line.append(" ");
    line.append(std::string("用户") + number + ": 今天的直播真精彩，主播加油哦 nice!!!", text);
    return line;
}

void ChatLineLayoutNewLine(benchmark::State& state) {
    // More distinct lines than the cache holds, walked in order, so every layout is a miss.
    std::vector<ui::AttributedString> lines;
    for (int i = 0; i < 4096; ++i) lines.push_back(chatLine(i));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::TextLayout::layout(lines[next], kBubble));
        next = (next + 1) % lines.size();
    }
}
BENCHMARK(ChatLineLayoutNewLine);

void ChatLineLayoutCached(benchmark::State& state) {
    const ui::AttributedString line = chatLine(7);
    ui::TextLayout::layout(line, kBubble);
    for (auto _ : state) benchmark::DoNotOptimize(ui::TextLayout::layout(line, kBubble));
}
BENCHMARK(ChatLineLayoutCached);

}  // namespace vyx::bench::text_layout_bench_cpp
