/*
 * Shows a title and an image chosen by control state, and sizes and places them side by side.
 * Setters store values per state, and refreshContent then pushes the current ones into a label and
 * an image view, which are made on first need, and asks for a new layout. The measuring methods
 * read the same current values, and layoutSubviews turns those sizes into frames using the content
 * alignment and the edge insets.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

namespace vyx::ui {
namespace button_cpp {

// How far edge insets move a part: fully towards the aligned edge, half when centred.
double shift(double leading, double trailing, ContentHorizontalAlignment alignment) {
    // With insets 10 leading and 4 trailing, a part moves 10 when aligned left, -4 when aligned
    // right, and (10 - 4) / 2 = 3 otherwise.
    switch (alignment) {
        case ContentHorizontalAlignment::Left: return leading;
        case ContentHorizontalAlignment::Right: return -trailing;
        default: return (leading - trailing) / 2;
    }
}

// Maps top to left and bottom to right, so that shift serves both axes.
ContentHorizontalAlignment asHorizontal(ContentVerticalAlignment alignment) {
    switch (alignment) {
        case ContentVerticalAlignment::Top: return ContentHorizontalAlignment::Left;
        case ContentVerticalAlignment::Bottom: return ContentHorizontalAlignment::Right;
        default: return ContentHorizontalAlignment::Center;
    }
}

}  // namespace button_cpp

std::shared_ptr<Button> Button::create(ButtonType type, const Rect& frame) {
    return std::make_shared<Button>(type, frame);
}

Button::Button(ButtonType type, const Rect& frame) : Control(frame), type_(type) {}

// The state's own entry wins, then the normal state's; nullopt means neither was set, and the
// caller picks its default.
template <class T>
std::optional<T> Button::lookUp(const PerState<T>& values, ControlState state) {
    if (auto it = values.find(state); it != values.end()) return it->second;
    if (auto it = values.find(ControlState::Normal); it != values.end()) return it->second;
    return std::nullopt;
}

// No title removes the state's entry, which brings back the fallback to the normal title. An empty
// string is stored as an entry, so it hides the normal title instead.
void Button::setTitle(std::optional<std::string> title, ControlState state) {
    if (title)
        titles_[state] = std::move(*title);
    else
        titles_.erase(state);
    refreshContent();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
    return lookUp(titles_, state);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, ControlState state) {
    if (title)
        attributedTitles_[state] = std::move(*title);
    else
        attributedTitles_.erase(state);
    refreshContent();
}

std::optional<AttributedString> Button::attributedTitleForState(ControlState state) const {
    return lookUp(attributedTitles_, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    if (color)
        titleColors_[state] = *color;
    else
        titleColors_.erase(state);
    refreshContent();
}

Color Button::titleColorForState(ControlState state) const {
    if (auto color = lookUp(titleColors_, state)) return *color;
    return type_ == ButtonType::System ? tintColor() : Color::whiteColor();
}

void Button::setImage(ImagePtr image, ControlState state) {
    // A null image is erased rather than stored, so a lookup falls through to the normal image.
    if (image)
        images_[state] = std::move(image);
    else
        images_.erase(state);
    refreshContent();
}

ImagePtr Button::imageForState(ControlState state) const {
    return lookUp(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(ImagePtr image, ControlState state) {
    if (image)
        backgroundImages_[state] = std::move(image);
    else
        backgroundImages_.erase(state);
}

ImagePtr Button::backgroundImageForState(ControlState state) const {
    return lookUp(backgroundImages_, state).value_or(nullptr);
}

// Asking for the label creates it and adds it to the button, even when there is no title yet.
std::shared_ptr<Label> Button::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = Label::create();
        titleLabel_->setFont(titleFont_);
    }
    // Made before the button had its shared_ptr (in a constructor), it joins it now.
    if (!titleLabel_->superview()) addSubview(titleLabel_);
    return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
    if (!imageView_) imageView_ = ImageView::create();
    if (!imageView_->superview()) addSubview(imageView_);
    return imageView_;
}

bool Button::isOwnContentView(const View& view) const {
    // Compares addresses as View pointers. A part not made yet is null and matches no view.
    return &view == static_cast<const View*>(titleLabel_.get()) || &view == static_cast<const View*>(imageView_.get());
}

const Font& Button::titleFont() const {
    // Once the label exists, its font counts, because callers can change it through titleLabel().
    return titleLabel_ ? titleLabel_->font() : titleFont_;
}

void Button::setTitleFont(const Font& font) {
    // Remembered as well as applied, so a label made later starts with it.
    titleFont_ = font;
    if (titleLabel_) titleLabel_->setFont(font);
    refreshContent();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentEdgeInsets_ = insets;
    // These insets are part of the button's own size, so the intrinsic size must be recomputed.
    // Title and image insets merely move their part, and a new layout is enough for them.
    refreshContent();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::stateDidChange() {
    // Another state may select other entries for title, colour and image, so all of them are
    // applied again.
    refreshContent();
}

void Button::refreshContent() {
    auto attributed = currentAttributedTitle();
    auto title = currentTitle();
    if (attributed || title) {
        auto label = titleLabel();
        // An attributed title takes precedence over a plain one.
        if (attributed)
            label->setAttributedText(*attributed);
        else
            label->setText(*title);
        label->setTextColor(currentTitleColor());
    } else if (titleLabel_) {
        // The label is emptied, not removed, so references callers hold stay in use.
        titleLabel_->setText("");
    }
    auto image = currentImage();
    // The image view is made for the first image; after that it is also passed null, which clears
    // the old picture.
    if (image || imageView_) imageView()->setImage(image);
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

Size Button::titleSize() const {
    // A title of several lines wraps within the room the content leaves beside the image.
    const int lines = titleLabel_ ? titleLabel_->numberOfLines() : 1;
    Size box;
    // For example, bounds 100 wide with content insets of 10 on both sides and an image 20 wide
    // leave 60 for the text. The floor of 0 covers an image wider than the content.
    if (lines != 1) box.width = std::max(0.0, insetRect(bounds(), contentEdgeInsets_).width() - imageSize().width);
    if (auto attributed = currentAttributedTitle(); attributed && !attributed->empty())
        return TextLayout::boundingSize(*attributed, box, lines);
    if (auto title = currentTitle(); title && !title->empty())
        return TextLayout::boundingSize(*title, titleFont(), box, lines);
    return {};
}

Size Button::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : Size{};
}

// The proposed size is ignored. Widths add up and the taller part sets the height: an image of 20
// x 20 and a title of 40 x 17, with insets of 10 at the sides and 5 above and below, give 80 x 30.
Size Button::sizeThatFits(Size) const {
    Size title = titleSize(), image = imageSize();
    return {image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
            std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
}

Size Button::intrinsicContentSize() const {
    return sizeThatFits({});
}

void Button::layoutSubviews() {
    Rect content = insetRect(bounds(), contentEdgeInsets_);
    Size image = imageSize(), title = titleSize();
    // As the system's does, a picture larger than the content shrinks to fit it, keeping its shape.
    if (content.width() > 0 && content.height() > 0 &&
        (image.width > content.width() || image.height > content.height())) {
        // The smaller ratio fits both sides: an 80 x 20 image in a 40 x 20 content gets min(0.5,
        // 1) = 0.5 and becomes 40 x 10.
        const double fit = std::min(content.width() / image.width, content.height() / image.height);
        image = {image.width * fit, image.height * fit};
    }
    // The image takes its width first and the title gets what remains, down to nothing.
    title.width = std::min(title.width, std::max(0.0, content.width() - image.width));
    double total = image.width + title.width;
    // Image and title are placed as one group, centred unless left or right alignment overrides it
    // below. A group 60 wide in a content 100 wide starts 20 in.
    double x = content.minX() + (content.width() - total) / 2;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Left) x = content.minX();
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = content.maxX() - total;

    // Places one part: vertical position from the alignment, then the shift from its own insets.
    // Insets move the part and leave its size alone.
    auto place = [&](Size size, double left, const EdgeInsets& insets) {
        double y = content.minY() + (content.height() - size.height) / 2;
        if (contentVerticalAlignment() == ContentVerticalAlignment::Top) y = content.minY();
        if (contentVerticalAlignment() == ContentVerticalAlignment::Bottom) y = content.maxY() - size.height;
        auto vertical = button_cpp::asHorizontal(contentVerticalAlignment());
        return Rect{left + button_cpp::shift(insets.left, insets.right, contentHorizontalAlignment()),
                    y + button_cpp::shift(insets.top, insets.bottom, vertical), size.width, size.height};
    };
    if (imageView_) imageView_->setFrame(place(image, x, imageEdgeInsets_));
    // The title starts where the image ends before the image's insets are applied, so moving the
    // image does not drag the title along.
    if (titleLabel_) titleLabel_->setFrame(place(title, x + image.width, titleEdgeInsets_));
}

}  // namespace vyx::ui
