#pragma once
// The inline badge of a chat line: a box of `size` in the line's text whose image view is made
// when a label first shows it. The picture comes from `imageURL` when that address has a
// path, else from the local file `imagePath`, else from `imageURL` as it is (which may load
// nothing and leave an empty box of the badge's size).
//
//   auto badge = ChatTextImageViewAttachment::create();
//   badge->size = {26, 11};
//   badge->imagePath = levelFile;
//   line.append(kits::attachmentStringWithContent(badge, badge->size, font));
//
// Threading: the image view is made on the main thread only; anywhere else content()
// answers nothing.

#include <memory>
#include <string>

#include "platform/kits/RichTextLabel.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace vyx {

namespace ui {
class ImageView;
}  // namespace ui

class ChatTextImageViewAttachment : public kits::RichTextAttachmentContent {
public:
    static std::shared_ptr<ChatTextImageViewAttachment> create() {
        return std::make_shared<ChatTextImageViewAttachment>();
    }

    std::string imagePath;
    std::string imageURL;
    ui::Size size;
    ui::ContentMode contentMode = ui::ContentMode::ScaleAspectFit;

    // The image view, made on first use; the same view afterwards.
    std::shared_ptr<ui::View> content() override;
    // Replaces the view.
    void setContent(std::shared_ptr<ui::View> view) { imageView_ = std::move(view); }

private:
    std::shared_ptr<ui::View> imageView_;
};

}  // namespace vyx
