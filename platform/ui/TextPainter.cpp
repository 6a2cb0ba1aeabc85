#include "platform/ui/TextPainter.h"

#include <cmath>

#include "platform/ui/GlyphRasterizer.h"

namespace vyx::ui::TextPainter {
namespace text_painter_cpp {

constexpr char32_t kAttachmentCharacter = 0xFFFC;

bool invisible(char32_t c) { return c <= 0x20 || c == 0x7F || c == 0x3000 || c == kAttachmentCharacter; }

bool bold(const Font& font) { return font.weight >= FontWeight::Semibold; }

// The glyph at the font's own size and proportions, centred in the box the layout gave it:
// the synthetic advances keep layout predictable, and a glyph wider than its box reaches a
// little into its neighbours' rather than shrinking out of line.
void drawGlyph(ImageCanvas& canvas, char32_t c, const TextAttributes& attributes, double cellLeft,
               double cellAdvance, double baseline, double scale) {
    Font font = attributes.font.value_or(Font::systemFont(12));
    auto glyph = GlyphRasterizer::shared().glyph(c, static_cast<int>(std::lround(font.size * scale)), bold(font));
    if (!glyph || glyph->coverage.empty()) return;
    int x = static_cast<int>(std::lround(cellLeft * scale + (cellAdvance * scale - glyph->width) / 2));
    int y = static_cast<int>(std::lround(baseline * scale)) - glyph->top;
    canvas.fillMask(x, y, glyph->width, glyph->height, glyph->coverage.data(),
                    attributes.color.value_or(Color::black()));
}

}  // namespace text_painter_cpp

void draw(ImageCanvas& canvas, const AttributedString& text, const TextLayout& layout, Point origin) {
    using namespace text_painter_cpp;
    const double scale = canvas.scale();
    const std::size_t last = text.length() > 0 ? text.length() - 1 : 0;
    for (const auto& line : layout.lines()) {
        for (const auto& glyph : line.glyphs) {
            if (invisible(glyph.character)) continue;
            // An ellipsis may stand at the end of the text: it takes the last character's font.
            TextAttributes attributes = text.attributesAt(std::min(glyph.location, last));
            drawGlyph(canvas, glyph.character, attributes, origin.x + glyph.x, glyph.advance,
                      origin.y + line.baseline, scale);
        }
    }
    for (const auto& placement : layout.attachments()) {
        auto attachment = text.attributesAt(placement.location).attachment;
        if (!attachment || !attachment->image) continue;
        canvas.drawImage(*attachment->image, placement.rect.offsetBy(origin.x, origin.y));
    }
}

}  // namespace vyx::ui::TextPainter
