#pragma once
// Draws laid-out text into a canvas, for pictures of the screen: each character's glyph
// from the real font (GlyphRasterizer.h) at the font's size and in its own proportions,
// centred in the box the toolkit's synthetic metrics gave it (TextLayout.h), so a picture
// shows the text where the view tree says it is, each letter in its true shape (a glyph
// wider than its box reaches a little past it); attachments draw their images.
//
//   auto layout = TextLayout::layout(text, bounds.size, label.numberOfLines());
//   TextPainter::draw(canvas, text, *layout, {frame.minX(), frame.minY() + offset});
//
// Threading: as the canvas (one thread at a time per canvas).

#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageCanvas.h"
#include "platform/ui/TextLayout.h"

namespace vyx::ui::TextPainter {

// `origin`: where the layout's top left goes on the canvas, in points.
void draw(ImageCanvas& canvas, const AttributedString& text, const TextLayout& layout, Point origin);

}  // namespace vyx::ui::TextPainter
