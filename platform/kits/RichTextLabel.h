#pragma once
// Stands in for the rich-text label the chat uses: it shows attributed text with inline
// attachments synchronously, with as many lines as the text needs, wrapped at the label's
// width (its preferred maximum layout width when it has no width yet) and centred
// vertically in its bounds. Each attachment's view becomes a subview of the label at the
// attachment's box from ui::TextLayout, on the label's layout pass.
//
//   auto label = kits::RichTextLabel::create();
//   label->setPreferredMaxLayoutWidth(245);
//   label->setAttributedText(line);   // badges carry views (RichTextAttachmentContent)
//
// An attachment's `view` is either a ui::View, placed as it is, or a RichTextAttachmentContent,
// asked for its view when the label first places it. Views of attachments that leave the
// text are removed from the label.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"

namespace vyx::kits {

// An attachment whose view is made on demand, by whoever shows the text.
class RichTextAttachmentContent : public core::Object {
public:
    // The view to show; nullptr shows nothing.
    virtual std::shared_ptr<ui::View> content() = 0;
};

// One U+FFFC carrying `content` (a ui::View or a RichTextAttachmentContent) in a box of
// `size`, centred on the middle of `font`'s glyphs: with the font's ascender a and
// descender d (negative), the box reaches (a + d) / 2 + height / 2 above the baseline and the
// rest below it; a box that would then hang below nothing sits on the baseline instead.
ui::AttributedString attachmentStringWithContent(std::shared_ptr<core::Object> content, ui::Size size,
                                                 const ui::Font& font);

class RichTextLabel : public ui::Label {
public:
    static std::shared_ptr<RichTextLabel> create(const ui::Rect& frame = {});
    explicit RichTextLabel(const ui::Rect& frame = {});

    // The attachment views placed on the last layout pass, in text order.
    const std::vector<std::shared_ptr<ui::View>>& attachmentViews() const { return attachmentViews_; }

protected:
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<ui::View>> attachmentViews_;
};

}  // namespace vyx::kits
