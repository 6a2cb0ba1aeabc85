/*
 * Shows an image given directly or fetched by URL, and keeps the state of a frame animation. Late
 * callbacks hold the view weakly and compare a stored value, the URL or the run number, to tell
 * whether they still apply.
 */
#include "platform/ui/ImageView.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/RemoteImageLoader.h"

namespace vyx::ui {

std::shared_ptr<ImageView> ImageView::create(const Rect& frame) {
    return std::make_shared<ImageView>(frame);
}

std::shared_ptr<ImageView> ImageView::createWithImage(ImagePtr image) {
    auto view = create(Rect{Point{}, image ? image->size() : Size{}});
    view->setImage(std::move(image));
    return view;
}

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void ImageView::setImage(ImagePtr image) {
    // A load still under way no longer matches, so it cannot replace this image.
    imageURL_.clear();
    show(std::move(image));
}

void ImageView::show(ImagePtr image) {
    image_ = std::move(image);
    invalidateIntrinsicContentSize();
}

void ImageView::setImageWithURL(const std::string& url, ImagePtr placeholder, std::function<void(ImagePtr)> completion) {
    imageURL_ = url;
    // show() and not setImage(), which would clear the URL just stored.
    show(std::move(placeholder));
    auto weak = weakSelf<ImageView>();
    RemoteImageLoader::shared()->loadFor(weak, url, [weak, url, completion = std::move(completion)](ImagePtr image) {
        auto self = weak.lock();
        // A failed load leaves the placeholder; completion runs even if the view is gone or has
        // moved on.
        if (self && image && self->imageURL_ == url) self->show(image);
        if (completion) completion(image);
    });
}

void ImageView::startAnimating() {
    if (animationImages_.empty()) return;
    animating_ = true;
    // A restart or stop changes the number, so an older timer does nothing.
    std::uint64_t run = ++animationRun_;
    if (animationRepeatCount_ <= 0) return;
    // Without a duration, 15 images take 0.5 s a cycle.
    double cycle = animationDuration_ > 0 ? animationDuration_ : animationImages_.size() / 30.0;
    core::RunLoop::main().after(cycle * animationRepeatCount_, [weak = weakSelf<ImageView>(), run] {
        auto self = weak.lock();
        if (self && self->animationRun_ == run) self->animating_ = false;
    });
}

void ImageView::stopAnimating() {
    animating_ = false;
    ++animationRun_;
}

Size ImageView::sizeThatFits(Size) const {
    return image_ ? image_->size() : Size{};
}

Size ImageView::intrinsicContentSize() const {
    return image_ ? image_->size() : Size{kNoIntrinsicMetric, kNoIntrinsicMetric};
}

}  // namespace vyx::ui
