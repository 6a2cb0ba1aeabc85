#include "liveroom/chat/ChatTextImageViewAttachment.h"

#include <string_view>

#include "platform/core/RunLoop.h"
#include "platform/ui/ImageView.h"

namespace vyx {
namespace chat_text_image_view_attachment_cpp {

// The path of an address: what follows the host of "scheme://host/...", or the whole text
// when it names no host.
bool hasPath(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return !url.empty();
    return url.find('/', scheme + 3) != std::string_view::npos;
}

}  // namespace chat_text_image_view_attachment_cpp

std::shared_ptr<ui::View> ChatTextImageViewAttachment::content() {
    if (!core::RunLoop::main().isMainThread()) return nullptr;
    if (imageView_) return imageView_;
    auto view = ui::ImageView::create({0, 0, size.width, size.height});
    view->setContentMode(contentMode);
    if (chat_text_image_view_attachment_cpp::hasPath(imageURL)) {
        view->setImageWithURL(imageURL);
    } else if (!imagePath.empty()) {
        view->setImage(ui::Image::fromFile(imagePath));
    } else {
        view->setImageWithURL(imageURL);
    }
    imageView_ = view;
    return imageView_;
}

}  // namespace vyx
