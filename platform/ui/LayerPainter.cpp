/*
 * Walks a layer's sublayers depth first and draws each onto the canvas as an upright box.
 * paintSublayers() gets the box from boxOf(), paints background and contents into it, then calls
 * itself with the box's corner as the new origin. The layer passed in is not drawn itself.
 */
#include "platform/ui/LayerPainter.h"

#include <cmath>

namespace vyx::ui {
namespace layer_painter_cpp {

// The rectangle is transformed about its centre, then moved into place. A 100 x 50 layer at (60,
// 45), scaled by 2 with origin (0, 0), gives (-40, -5, 200, 100).
Rect boxOf(const Layer& layer, Point origin) {
    const auto& t = layer.transform();
    Size size = layer.bounds().size;
    AffineTransform linear{t.m11, t.m12, t.m21, t.m22, 0, 0};
    Rect turned = linear.apply(Rect(-size.width / 2, -size.height / 2, size.width, size.height));
    return turned.offsetBy(origin.x + layer.position().x + t.m41, origin.y + layer.position().y + t.m42);
}

// The mask's picture in the colour: each pixel the colour at the mask pixel's coverage.
std::shared_ptr<Image> tinted(const Image& mask, const Color& color) {
    std::vector<std::uint8_t> rgba(mask.pixels().size());
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = std::uint8_t(std::lround(color.red * 255));
        rgba[i + 1] = std::uint8_t(std::lround(color.green * 255));
        rgba[i + 2] = std::uint8_t(std::lround(color.blue * 255));
        // Only the mask's alpha counts: 200 under a colour alpha of 0.5 becomes 100.
        rgba[i + 3] = std::uint8_t(std::lround(mask.pixels()[i + 3] * color.alpha));
    }
    return Image::fromPixels(mask.pixelWidth(), mask.pixelHeight(), std::move(rgba), mask.scale());
}

void paintBackground(ImageCanvas& canvas, const Layer& layer, const Rect& box) {
    const Color& color = layer.backgroundColor();
    if (color.isClear()) return;
    const auto& mask = layer.maskLayer();
    if (!mask) return canvas.fillRect(box, color);
    // A mask without pixels leaves the background undrawn.
    if (mask->contents() && mask->contents()->hasPixels()) canvas.drawImage(*tinted(*mask->contents(), color), box);
}

}  // namespace layer_painter_cpp

void paintSublayers(ImageCanvas& canvas, const Layer& layer, Point origin) {
    namespace detail = layer_painter_cpp;
    for (const auto& sublayer : layer.sublayers()) {
        if (sublayer->opacity() < 0.01) continue;
        Rect box = detail::boxOf(*sublayer, origin);
        canvas.save();
        // Nested opacities multiply, 0.5 inside 0.5 giving 0.25; restore() keeps this from
        // reaching the next sibling.
        canvas.multiplyOpacity(sublayer->opacity());
        detail::paintBackground(canvas, *sublayer, box);
        if (const auto& contents = sublayer->contents()) canvas.drawImage(*contents, box);
        paintSublayers(canvas, *sublayer, box.origin);
        canvas.restore();
    }
}

}  // namespace vyx::ui
