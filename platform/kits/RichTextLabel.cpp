/*
 * Shows views inline in text by reserving a box for each in the string and moving the view onto
 * that box during layout. attachmentStringWithContent sizes the box around the font;
 * layoutSubviews lays the text out again, places the views and detaches those no longer used. The
 * views placed by one pass are remembered as the basis for the next pass's clean-up.
 */
#include "platform/kits/RichTextLabel.h"

#include <algorithm>

#include "platform/ui/TextLayout.h"

namespace vyx::kits {
namespace rich_text_label_cpp {

std::shared_ptr<ui::View> viewOf(const std::shared_ptr<core::Object>& payload) {
    if (auto view = std::dynamic_pointer_cast<ui::View>(payload)) return view;
    // content() is called on every layout pass, so an implementation should keep its view; a new
    // one each time would replace the last.
    if (auto content = std::dynamic_pointer_cast<RichTextAttachmentContent>(payload)) return content->content();
    return nullptr;
}

}  // namespace rich_text_label_cpp

ui::AttributedString attachmentStringWithContent(std::shared_ptr<core::Object> content, ui::Size size,
                                                 const ui::Font& font) {
    auto attachment = std::make_shared<ui::TextAttachment>();
    attachment->width = size.width;
    attachment->ascent = (font.ascender() + font.descender()) / 2 + size.height / 2;
    attachment->descent = size.height - attachment->ascent;
    // A box too small to reach the baseline is lifted onto it, keeping ascent plus descent equal
    // to the height.
    if (attachment->descent < 0) {
        attachment->descent = 0;
        attachment->ascent = size.height;
    }
    attachment->view = std::move(content);
    return ui::AttributedString::attachment(std::move(attachment));
}

std::shared_ptr<RichTextLabel> RichTextLabel::create(const ui::Rect& frame) {
    return std::make_shared<RichTextLabel>(frame);
}

RichTextLabel::RichTextLabel(const ui::Rect& frame) : ui::Label(frame) {
    setNumberOfLines(0);
}

void RichTextLabel::layoutSubviews() {
    ui::Label::layoutSubviews();
    const auto text = attributedText();
    const double width = bounds().width() > 0 ? bounds().width() : preferredMaxLayoutWidth();
    const auto layout = ui::TextLayout::layout(text, {width, 0});
    // Text taller than the label gives a negative top, so it overflows equally above and below: 60
    // points of text in 20 gives -20.
    const double top = (bounds().height() - layout->usedSize().height) / 2;

    std::vector<std::shared_ptr<ui::View>> placed;
    for (const auto& placement : layout->attachments()) {
        const auto attachment = text.attributesAt(placement.location).attachment;
        auto view = attachment ? rich_text_label_cpp::viewOf(attachment->view) : nullptr;
        if (!view) continue;
        view->setFrame(placement.rect.offsetBy(0, top));
        if (view->superview().get() != this) addSubview(view);
        placed.push_back(std::move(view));
    }
    for (const auto& old : attachmentViews_) {
        // A view that has since moved to another parent is left alone, since removing it would
        // take it from its new owner.
        if (std::find(placed.begin(), placed.end(), old) == placed.end() && old->superview().get() == this) {
            old->removeFromSuperview();
        }
    }
    attachmentViews_ = std::move(placed);
}

}  // namespace vyx::kits
