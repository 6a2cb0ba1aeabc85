#pragma once
// Shows an image (named, from a file or bytes, or fetched from an address), or steps
// through animation images. Image views take no touches unless told to; their natural size
// is the image's.
//
//   avatar->setImageWithURL(user.avatar, Image::named("img_default-1"));
//
// Remote images: the placeholder shows at once; the image the loader brings (see
// RemoteImageLoader.h) replaces it on the main thread, unless another address or image was
// set meanwhile (a reused cell keeps only its latest picture). A failed load keeps the
// placeholder. The completion runs in both cases with what was loaded (nullptr on failure),
// unless the view went while its picture still waited for its turn to download: that load
// is dropped.
//
// Animation images: startAnimating runs through them, animationDuration per cycle (0: a
// thirtieth of a second per image), animationRepeatCount cycles (0: without end) on the run
// loop's clock, then stops by itself.
//
// Threading: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace vyx::ui {

class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(const Rect& frame = {});
    // Sized to the image, at the origin.
    static std::shared_ptr<ImageView> createWithImage(ImagePtr image);
    explicit ImageView(const Rect& frame = {});

    const ImagePtr& image() const { return image_; }
    // Also forgets a remote address being loaded.
    void setImage(ImagePtr image);

    void setImageWithURL(const std::string& url, ImagePtr placeholder = nullptr,
                         std::function<void(ImagePtr)> completion = {});
    const std::string& imageURL() const { return imageURL_; }

    const std::vector<ImagePtr>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<ImagePtr> images) { animationImages_ = std::move(images); }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;

private:
    void show(ImagePtr image);

    ImagePtr image_;
    std::string imageURL_;
    std::vector<ImagePtr> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    std::uint64_t animationRun_ = 0;  // which run a pending stop belongs to
};

}  // namespace vyx::ui
