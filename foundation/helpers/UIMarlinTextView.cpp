/*
 * Adds a placeholder label to the toolkit's text view and keeps its visibility in step with the
 * text. Setters just store values and ask for layout; layoutSubviews creates the label when it is
 * first needed and positions it. Text changes arrive by notification or through setText, and both
 * end in textChanged, which fades the label. The observer can be registered only once a shared_ptr
 * owns the view, so several entry points try it and a flag keeps it to one registration.
 */
#include "foundation/helpers/UIMarlinTextView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Animation.h"

namespace vyx {
namespace ui_marlin_text_view_cpp {

// Also used as the right margin: a view 345 wide gets a label of 345 - 2 * 3 = 339.
constexpr double kPlaceholderLeft = 3;
constexpr double kPlaceholderTop = 8;

}  // namespace ui_marlin_text_view_cpp

std::shared_ptr<UIMarlinTextView> UIMarlinTextView::create(const ui::Rect& frame) {
    auto view = std::make_shared<UIMarlinTextView>(frame);
    view->observeOwnText();
    return view;
}

void UIMarlinTextView::observeOwnText() {
    // With no shared_ptr owning the view yet, this returns without setting the flag, so a later
    // call can still register.
    if (observingText_ || weak_from_this().expired()) return;
    observingText_ = true;
    auto view = self<UIMarlinTextView>();
    // The callback holds a weak pointer so that the registration does not keep the view alive
    // through it.
    std::weak_ptr<UIMarlinTextView> weak = view;
    core::NotificationCenter::defaultCenter().addObserver(
        view, ui::kTextViewTextDidChangeNotification,
        [weak](const core::Notification&) {
            if (auto self = weak.lock()) self->textChanged();
        },
        view);
}

UIMarlinTextView::UIMarlinTextView(const ui::Rect& frame) : TextView(frame) {}

UIMarlinTextView::~UIMarlinTextView() {
    core::NotificationCenter::defaultCenter().removeObserver(this);
}

void UIMarlinTextView::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    observeOwnText();
    setNeedsLayout();
}

void UIMarlinTextView::setPlaceholderColor(const ui::Color& color) {
    placeholderColor_ = color;
    setNeedsLayout();
}

void UIMarlinTextView::setPlaceholderFont(const ui::Font& font) {
    placeholderFont_ = font;
    setNeedsLayout();
}

void UIMarlinTextView::setText(const std::string& text) {
    TextView::setText(text);
    textChanged();
}

void UIMarlinTextView::textChanged() {
    // Before the first layout pass there is no label to fade; layoutSubviews then picks the right
    // alpha from the text.
    if (placeholder_.empty() || !placeholderLabel_) return;
    const double alpha = text().empty() ? 1 : 0;
    ui::animate(kFadeDuration, [this, alpha] { placeholderLabel_->setAlpha(alpha); });
}

void UIMarlinTextView::layoutSubviews() {
    TextView::layoutSubviews();
    if (placeholder_.empty()) return;
    observeOwnText();
    if (!placeholderLabel_) {
        placeholderLabel_ = ui::Label::create({ui_marlin_text_view_cpp::kPlaceholderLeft,
                                               ui_marlin_text_view_cpp::kPlaceholderTop,
                                               bounds().width() - 2 * ui_marlin_text_view_cpp::kPlaceholderLeft, 0});
        placeholderLabel_->setLineBreakMode(ui::LineBreakMode::WordWrapping);
        placeholderLabel_->setNumberOfLines(0);
        placeholderLabel_->setTextAlignment(ui::TextAlignment::Center);
        // Font and colour are read here once, so setting them after the label exists does not
        // restyle it.
        if (placeholderFont_) placeholderLabel_->setFont(*placeholderFont_);
        placeholderLabel_->setBackgroundColor(ui::Color::clear());
        placeholderLabel_->setTextColor(placeholderColor_);
        // Starts hidden, so a label created while the view already has text never flashes up; the
        // last line of this method shows it when the text is empty.
        placeholderLabel_->setAlpha(0);
        placeholderLabel_->setTag(kPlaceholderTag);
        addSubview(placeholderLabel_);
    }
    // Each of these marks the view for layout again only when it changes something, so
    // the passes come to rest.
    if (placeholderLabel_->text() != placeholder_) placeholderLabel_->setText(placeholder_);
    // The label was created with height 0 and gets its real height here, after its text is set.
    placeholderLabel_->sizeToFit();
    if (subviews().front() != placeholderLabel_) sendSubviewToBack(placeholderLabel_);
    // Only ever shows the label. Hiding it is left to textChanged, so a layout pass does not cut a
    // fade-out short.
    if (text().empty()) placeholderLabel_->setAlpha(1);
}

}  // namespace vyx
