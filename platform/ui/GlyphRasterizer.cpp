/*
 * Loads one font face through FreeType at construction and renders characters from it into masks
 * that are cached by character, pixel size and weight. A request checks the cache under the lock,
 * renders on a miss and stores the result. If no font opens, the reason is kept as text and
 * requests return null.
 */
#include "platform/ui/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <filesystem>
#include <map>
#include <mutex>
#include <tuple>

namespace vyx::ui {
namespace glyph_rasterizer_cpp {

// Where Debian's fonts-wqy-microhei puts the font.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
};

// Enough for every screen's characters at a few sizes; a long session starts over.
constexpr std::size_t kMaxCachedGlyphs = 8192;

}  // namespace glyph_rasterizer_cpp

struct GlyphRasterizer::Impl {
    // Guards the cache and the face together: the face has a single glyph slot that each render
    // overwrites, so two renders must not overlap.
    std::mutex mutex;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::optional<std::string> problem;
    std::map<std::tuple<char32_t, int, bool>, std::shared_ptr<const GlyphMask>> cache;

    Impl() {
        if (FT_Init_FreeType(&library) != 0) {
            problem = "FreeType did not start";
            return;
        }
        for (const char* path : glyph_rasterizer_cpp::kFontPaths) {
            // The first path that exists and opens wins; index 0 picks the first face in the
            // collection file.
            if (std::filesystem::exists(path) && FT_New_Face(library, path, 0, &face) == 0) return;
        }
        face = nullptr;
        problem = "no CJK font: install fonts-wqy-microhei (scripts/setup does)";
    }

    ~Impl() {
        // The face belongs to the library, so it has to go first.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    std::shared_ptr<const GlyphMask> render(char32_t character, int pixelSize, bool bold) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return nullptr;
        // Embedded bitmaps are skipped so that the slot holds an outline, which can be emboldened
        // before it is rendered.
        if (FT_Load_Char(face, FT_ULong(character), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return nullptr;
        if (bold) FT_GlyphSlot_Embolden(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        auto mask = std::make_shared<GlyphMask>();
        mask->width = int(bitmap.width);
        mask->height = int(bitmap.rows);
        mask->left = face->glyph->bitmap_left;
        mask->top = face->glyph->bitmap_top;
        mask->coverage.resize(std::size_t(mask->width) * std::size_t(mask->height));
        for (int row = 0; row < mask->height; ++row) {
            // Rows in FreeType's buffer are pitch bytes apart, which may differ from the width,
            // while the mask packs them tightly. An empty glyph has no rows and gives an empty
            // mask.
            const unsigned char* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
            std::copy(source, source + mask->width, mask->coverage.begin() + std::ptrdiff_t(row) * mask->width);
        }
        return mask;
    }
};

GlyphRasterizer& GlyphRasterizer::shared() {
    static GlyphRasterizer rasterizer;
    return rasterizer;
}

GlyphRasterizer::GlyphRasterizer() : impl_(std::make_unique<Impl>()) {}
GlyphRasterizer::~GlyphRasterizer() = default;

std::optional<std::string> GlyphRasterizer::unavailable() const { return impl_->problem; }

std::shared_ptr<const GlyphMask> GlyphRasterizer::glyph(char32_t character, int pixelSize, bool bold) {
    if (!impl_->face || pixelSize < 1 || pixelSize > 512) return nullptr;
    std::lock_guard lock(impl_->mutex);
    auto key = std::make_tuple(character, pixelSize, bold);
    if (auto found = impl_->cache.find(key); found != impl_->cache.end()) return found->second;
    auto mask = impl_->render(character, pixelSize, bold);
    // At the limit the whole cache is dropped, then the new mask goes in. Masks already handed out
    // live on through their shared_ptr. A failed render is stored as null too, so it is not
    // retried until the cache is cleared.
    if (impl_->cache.size() >= glyph_rasterizer_cpp::kMaxCachedGlyphs) impl_->cache.clear();
    impl_->cache.emplace(key, mask);
    return mask;
}

}  // namespace vyx::ui
