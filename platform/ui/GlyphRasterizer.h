#pragma once
// Turns characters into coverage masks with a real CJK font (WenQuanYi Micro Hei through
// FreeType), for pictures of the screen. Where a glyph goes and how wide it is stays the
// toolkit's business (TextLayout.h): callers fit the mask into the box the layout gave.
//
//   auto glyph = GlyphRasterizer::shared().glyph(U'登', 34, false);   // 17 pt at scale 2
//   if (glyph) canvas.fillMask(x + glyph->left, baseline - glyph->top, ...);
//
// Bold weights are emboldened from the regular face. Glyphs are kept once made.
//
// Threading: any thread; the font and its cache are locked.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vyx::ui {

struct GlyphMask {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the mask's left edge, in pixels
    int top = 0;   // from the baseline up to the mask's top edge, in pixels
    std::vector<std::uint8_t> coverage;  // width x height, row by row
};

class GlyphRasterizer {
public:
    static GlyphRasterizer& shared();
    ~GlyphRasterizer();

    // Why no font could be loaded; nothing when one is.
    std::optional<std::string> unavailable() const;
    // nullptr without a font or for a size outside 1 to 512 pixels; a character the font
    // lacks gives the font's missing-glyph box.
    std::shared_ptr<const GlyphMask> glyph(char32_t character, int pixelSize, bool bold);

private:
    GlyphRasterizer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::ui
