/*
 * Shows one picture of a URL list at a time in a window that show() builds, with recognisers on
 * the picture calling showNext, showPrevious and close. Both moves change index_ and redraw
 * through showPicture. A static reference holds the browser from show() until close(), so the
 * caller need not keep it.
 */
#include "platform/kits/PhotoBrowser.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Font.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx::kits {
namespace photo_browser_cpp {

std::shared_ptr<PhotoBrowser>& current() {
    static std::shared_ptr<PhotoBrowser> browser;
    return browser;
}

}  // namespace photo_browser_cpp

std::shared_ptr<PhotoBrowser> PhotoBrowser::create(std::vector<std::string> urls, int startIndex, ui::ViewPtr growFrom) {
    auto browser = std::shared_ptr<PhotoBrowser>(new PhotoBrowser());
    browser->urls_ = std::move(urls);
    // The empty list is handled apart because clamp with an upper bound of -1 is undefined. A
    // start of 5 in a list of one becomes 0.
    browser->index_ = browser->urls_.empty() ? 0 : std::clamp(startIndex, 0, int(browser->urls_.size()) - 1);
    browser->growFrom_ = std::move(growFrom);
    return browser;
}

std::shared_ptr<PhotoBrowser> PhotoBrowser::showing() { return photo_browser_cpp::current(); }

// Does nothing for an empty list or while already showing. After a close it builds a fresh window
// and resumes at the index last shown.
void PhotoBrowser::show() {
    if (urls_.empty() || isShowing()) return;
    auto weak = weakSelf<PhotoBrowser>();
    window_ = ui::Window::create();
    window_->setWindowLevel(ui::kWindowLevelStatusBar);
    window_->setBackgroundColor(ui::Color::black());
    picture_ = ui::ImageView::create(window_->bounds());
    picture_->setContentMode(ui::ContentMode::ScaleAspectFit);
    picture_->setUserInteractionEnabled(true);
    window_->addSubview(picture_);
    indexLabel_ = ui::Label::create({0, 30, window_->bounds().width(), 24});
    indexLabel_->setTextColor(ui::Color::whiteColor());
    indexLabel_->setFont(ui::Font::systemFont(16));
    indexLabel_->setTextAlignment(ui::TextAlignment::Center);
    window_->addSubview(indexLabel_);
    auto tap = ui::TapGestureRecognizer::create();
    // The browser owns the picture that holds this recogniser, so a strong capture would be a
    // cycle that keeps the browser alive.
    tap->addTarget(nullptr, [weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->close();
    });
    picture_->addGestureRecognizer(tap);
    for (unsigned direction : {ui::SwipeDirectionLeft, ui::SwipeDirectionRight}) {
        auto swipe = ui::SwipeGestureRecognizer::create();
        swipe->setDirection(direction);
        swipe->addTarget(nullptr, [weak, direction](ui::GestureRecognizer&) {
            auto self = weak.lock();
            if (!self) return;
            direction == ui::SwipeDirectionLeft ? self->showNext() : self->showPrevious();
        });
        picture_->addGestureRecognizer(swipe);
    }
    showPicture();
    window_->setHidden(false);
    photo_browser_cpp::current() = self<PhotoBrowser>();
}

void PhotoBrowser::showNext() {
    if (index_ + 1 >= int(urls_.size())) return;
    ++index_;
    showPicture();
}

void PhotoBrowser::showPrevious() {
    if (index_ == 0) return;
    --index_;
    showPicture();
}

void PhotoBrowser::showPicture() {
    // Before the first show() there is nothing to draw on; the index still moves and show() draws
    // it.
    if (!picture_) return;
    picture_->setImageWithURL(urls_[std::size_t(index_)]);
    indexLabel_->setText(std::to_string(index_ + 1) + "/" + std::to_string(urls_.size()));
}

void PhotoBrowser::close() {
    if (!isShowing()) return;
    // The static reference may be the last owner, and resetting it below would otherwise destroy
    // the browser inside its own method.
    auto keep = self<PhotoBrowser>();
    auto delegate = delegate_.lock();
    // Asked on every close with the index now shown, which may differ from the one the browser
    // opened at.
    shrankInto_ = delegate ? delegate->photoBrowserViewToShrinkInto(*this, index_) : nullptr;
    window_->setHidden(true);
    if (photo_browser_cpp::current() == keep) photo_browser_cpp::current().reset();
}

}  // namespace vyx::kits
