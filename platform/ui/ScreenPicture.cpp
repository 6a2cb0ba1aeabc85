/*
 * Paints the visible windows into an image by walking their view trees. drawScreen lays out each
 * window and hands it to drawTree, which draws a view's background, content, sublayers, subviews
 * and border in that order and calls itself for the subviews. drawContent picks what to paint from
 * the view's class and sends it to drawText or drawImage. The canvas state is shared by the whole
 * walk, so each clip or opacity change sits between a save and its restore.
 */
#include "platform/ui/ScreenPicture.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageCanvas.h"
#include "platform/ui/LayerPainter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextPainter.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace vyx::ui {
namespace screen_picture_cpp {

constexpr double kPlaceholderGray = 0.7;
constexpr double kDefaultBarGray = 0.97;
constexpr const char* kSecureBullet = "\u2022";
constexpr double kStandInGray = 0.6;
constexpr double kStandInRadius = 4;
constexpr double kStandInLabelSize = 9;

// Where an image of `image` size goes in `box` for a content mode.
Rect contentRect(ContentMode mode, Size image, const Rect& box) {
    // An empty image gives an empty rectangle, which drawImage skips, and the divisions below are
    // kept from a zero size.
    if (image.width <= 0 || image.height <= 0) return {};
    double w = image.width, h = image.height;
    if (mode == ContentMode::ScaleToFill || mode == ContentMode::Redraw) return box;
    if (mode == ContentMode::ScaleAspectFit || mode == ContentMode::ScaleAspectFill) {
        double fx = box.width() / w, fy = box.height() / h;
        // A 200 by 100 image in a 100 by 100 box has factors 0.5 and 1. Fit takes 0.5 and gives
        // 100 by 50; fill takes 1 and keeps 200 by 100, overflowing the box by 50 on each side.
        double f = mode == ContentMode::ScaleAspectFit ? std::min(fx, fy) : std::max(fx, fy);
        w *= f;
        h *= f;
    }
    // Starts centred on both axes; the two switches then move only the axis that the mode pins to
    // an edge, and a corner mode matches in both.
    double x = box.minX() + (box.width() - w) / 2, y = box.minY() + (box.height() - h) / 2;
    switch (mode) {
        case ContentMode::Top: case ContentMode::TopLeft: case ContentMode::TopRight: y = box.minY(); break;
        case ContentMode::Bottom: case ContentMode::BottomLeft: case ContentMode::BottomRight:
            y = box.maxY() - h;
            break;
        default: break;
    }
    switch (mode) {
        case ContentMode::Left: case ContentMode::TopLeft: case ContentMode::BottomLeft: x = box.minX(); break;
        case ContentMode::Right: case ContentMode::TopRight: case ContentMode::BottomRight: x = box.maxX() - w; break;
        default: break;
    }
    return {x, y, w, h};
}

// Text laid out in `box`; `centred` text keeps within its height and centres vertically, as a
// label's does.
void drawText(ImageCanvas& canvas, const AttributedString& text, const Rect& box, int lines, bool centred);

// A named asset has no pixels here: a thin grey rounded box, labelled with the name as far as
// it fits, shows where it is and how large.
void drawStandIn(ImageCanvas& canvas, const Image& image, const Rect& box) {
    const Color grey = Color::white(kStandInGray);
    // The corner radius shrinks with low boxes: one 8 high gets 2 instead of 4.
    canvas.strokeRoundedRect(box, std::min(kStandInRadius, box.height() / 4), 1, grey);
    // The name takes 40% of the height within 1 to 9 points: 8 for a box 20 high, 9 for one 40
    // high.
    const double size = std::clamp(box.height() * 0.4, 1.0, kStandInLabelSize);
    TextAttributes attributes{.font = Font::systemFont(size), .color = grey,
                              .paragraphStyle = ParagraphStyle{.alignment = TextAlignment::Center,
                                                               .lineBreakMode = LineBreakMode::TruncatingTail}};
    drawText(canvas, AttributedString(image.name(), attributes), box.insetBy(1, 0), 1, true);
}

void drawImage(ImageCanvas& canvas, const ImagePtr& image, ContentMode mode, const Rect& box) {
    if (!image) return;
    Rect target = contentRect(mode, image->size(), box);
    if (target.isEmpty()) return;
    if (image->hasPixels()) canvas.drawImage(*image, target);
    else if (!image->name().empty()) drawStandIn(canvas, *image, target);
}

void drawText(ImageCanvas& canvas, const AttributedString& text, const Rect& box, int lines, bool centred) {
    if (text.empty()) return;
    // Only centred text passes the box's height on to the layout; the clip below cuts off what
    // overflows in either case.
    auto layout = TextLayout::layout(text, {box.width(), centred ? box.height() : 0}, lines);
    // Text 20 high in a box 44 high starts 12 below its top.
    double top = centred ? box.minY() + (box.height() - layout->usedSize().height) / 2 : box.minY();
    canvas.save();
    canvas.clipToRoundedRect(box, 0);
    TextPainter::draw(canvas, text, *layout, {box.minX(), top});
    canvas.restore();
}

// Typed text comes first, as bullets in a secure field; an empty field shows its attributed
// placeholder if it has one, otherwise the plain one in grey.
AttributedString fieldText(const TextField& field) {
    TextAttributes attributes{.font = field.font(), .color = field.textColor(),
                              .paragraphStyle = ParagraphStyle{.alignment = field.textAlignment(),
                                                               .lineBreakMode = LineBreakMode::TruncatingTail}};
    if (!field.text().empty()) {
        if (!field.isSecureTextEntry()) return field.attributedText();
        std::string bullets;
        // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a three-byte
        // character adds one bullet, not three.
        for (unsigned char byte : field.text())
            if ((byte & 0xC0) != 0x80) bullets += kSecureBullet;  // one a character
        return AttributedString(bullets, attributes);
    }
    if (field.attributedPlaceholder()) return *field.attributedPlaceholder();
    attributes.color = Color::white(kPlaceholderGray);
    return AttributedString(field.placeholder(), attributes);
}

// A navigation bar's tint reaches up behind the status bar to the top of its window.
void drawBarBackground(ImageCanvas& canvas, const NavigationBar& bar, const Rect& rect, double windowTop) {
    // For a window at 0 and a bar from 20 to 64, the filled area runs from 0 to 64.
    Rect area(rect.minX(), windowTop, rect.width(), rect.maxY() - windowTop);
    canvas.fillRect(area, bar.barTintColor().value_or(Color::white(kDefaultBarGray)));
}

void drawContent(ImageCanvas& canvas, const View& view, const Rect& rect) {
    // The first matching class decides, so a subclass of one of these is drawn as its base; other
    // views add nothing here.
    if (auto label = dynamic_cast<const Label*>(&view)) {
        drawText(canvas, label->attributedText(), rect, label->numberOfLines(), true);
    } else if (auto imageView = dynamic_cast<const ImageView*>(&view)) {
        drawImage(canvas, imageView->image(), view.contentMode(), rect);
    } else if (auto button = dynamic_cast<const Button*>(&view)) {
        drawImage(canvas, button->currentBackgroundImage(), ContentMode::ScaleToFill, rect);
    } else if (auto field = dynamic_cast<const TextField*>(&view)) {
        drawText(canvas, fieldText(*field), rect, 1, true);
    } else if (auto textView = dynamic_cast<const TextView*>(&view)) {
        // The text rectangle is relative to the view, so the view's place on the screen is added
        // to it.
        const Rect text = textView->textRect();
        drawText(canvas, textView->attributedText(),
                 {rect.minX() + text.minX(), rect.minY() + text.minY(), text.width(), text.height()}, 0, false);
    }
}

// `toScreen` moves a rectangle from the window's coordinates to the screen's.
void drawTree(ImageCanvas& canvas, const View& view, const View& window, Point toScreen) {
    // Returning here leaves out the whole subtree, not just this view.
    if (view.isHidden() || view.alpha() < 0.01) return;
    Rect rect = view.convertRectTo(view.bounds(), &window).offsetBy(toScreen.x, toScreen.y);
    const Layer& layer = *view.layer();
    double radius = layer.cornerRadius();
    // This outer save lasts until the end of the function, so the opacity and the mask also hold
    // for the subviews and the border.
    canvas.save();
    canvas.multiplyOpacity(view.alpha());
    if (const auto& mask = layer.mask()) {
        // The mask is given in the view's own coordinates, where bounds may not start at 0. With
        // bounds from 10 drawn at 30, a mask at 10 moves by 20 and lands at 30.
        Rect shape = mask->rect.offsetBy(rect.minX() - view.bounds().minX(), rect.minY() - view.bounds().minY());
        canvas.clipToRoundedRect(shape, mask->radii.width, mask->corners);
    }
    if (!view.backgroundColor().isClear()) {
        // A save of its own keeps the rounded clip to the background; content drawn later may
        // still reach outside the corners.
        canvas.save();
        canvas.clipToRoundedRect(rect, radius);
        if (const auto& pattern = view.backgroundColor().patternImage) canvas.fillPattern(rect, *pattern);
        else canvas.fill(view.backgroundColor());
        canvas.restore();
    }
    // Painted after the view's own background and before its subviews, so the tint covers the one
    // and stays behind the other.
    if (auto bar = dynamic_cast<const NavigationBar*>(&view)) drawBarBackground(canvas, *bar, rect, window.frame().minY());
    drawContent(canvas, view, rect);
    paintSublayers(canvas, layer, {rect.minX() - view.bounds().minX(), rect.minY() - view.bounds().minY()});
    // The clip to bounds is set for the subviews and undone before the border, which is drawn over
    // them and is not cut by it.
    canvas.save();
    if (view.clipsToBounds()) canvas.clipToRoundedRect(rect, radius);
    // Subviews are painted in list order, so a later one covers an earlier one where they overlap.
    for (const auto& subview : view.subviews()) drawTree(canvas, *subview, window, toScreen);
    canvas.restore();
    if (layer.borderWidth() > 0) canvas.strokeRoundedRect(rect, radius, layer.borderWidth(), layer.borderColor());
    canvas.restore();
}

}  // namespace screen_picture_cpp

std::shared_ptr<Image> drawScreen() {
    Screen screen = Screen::mainScreen();
    ImageCanvas canvas(screen.bounds().size, screen.scale(), true);
    for (const auto& window : Application::sharedApplication().windows()) {
        if (window->isHidden()) continue;
        // Pending layout is done first, because drawTree reads the frames as they are.
        window->layoutIfNeeded();
        // Takes the window's bounds origin off its frame origin: a window at y = 20 with bounds
        // from 0 moves its views down by 20.
        Point toScreen{window->frame().minX() - window->bounds().minX(),
                       window->frame().minY() - window->bounds().minY()};
        screen_picture_cpp::drawTree(canvas, *window, *window, toScreen);
    }
    return canvas.makeImage();
}

}  // namespace vyx::ui
