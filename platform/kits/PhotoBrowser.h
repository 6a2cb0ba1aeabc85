#pragma once
// Stands in for the photo-browser package: full pictures by URL shown one at a time in a
// window of its own above the app, growing out of the view that was tapped. A swipe left or
// right moves to the next or previous picture (a "k/n" line at the top says which); a tap closes the browser, which first asks
// its delegate for the view to shrink back into at the picture shown (none: it just fades).
//
//   auto browser = kits::PhotoBrowser::create(urls, 2, tappedItem);
//   browser->setDelegate(cell);           // weak
//   browser->show();
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace vyx::kits {

class PhotoBrowser;

class PhotoBrowserDelegate {
public:
    virtual ~PhotoBrowserDelegate() = default;
    // The view to shrink into when the browser closes at picture `index`; none: no shrink.
    virtual ui::ViewPtr photoBrowserViewToShrinkInto(PhotoBrowser&, int /*index*/) { return nullptr; }
};

class PhotoBrowser : public core::Object {
public:
    static std::shared_ptr<PhotoBrowser> create(std::vector<std::string> urls, int startIndex, ui::ViewPtr growFrom);

    void setDelegate(std::weak_ptr<PhotoBrowserDelegate> delegate) { delegate_ = std::move(delegate); }
    void show();
    // The user's swipes: move one picture on or back, within the list.
    void showNext();
    void showPrevious();
    // The user's tap.
    void close();

    const std::vector<std::string>& urls() const { return urls_; }
    int currentIndex() const { return index_; }
    bool isShowing() const { return window_ && !window_->isHidden(); }
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    const ui::ViewPtr& growFromView() const { return growFrom_; }
    // The view it shrank into when it closed; none before or when the delegate gave none.
    const ui::ViewPtr& shrankInto() const { return shrankInto_; }

    // The browser on screen, if any (it keeps itself alive while it shows).
    static std::shared_ptr<PhotoBrowser> showing();

private:
    void showPicture();

    std::vector<std::string> urls_;
    int index_ = 0;
    ui::ViewPtr growFrom_;
    ui::ViewPtr shrankInto_;
    std::weak_ptr<PhotoBrowserDelegate> delegate_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ImageView> picture_;
    std::shared_ptr<ui::Label> indexLabel_;
};

}  // namespace vyx::kits
