/*
 * Shows a row of full-screen pictures in a window of its own and takes it down when the user drags
 * beyond the last. begin() compares the running build with the recorded one and builds the window;
 * the scroll view's drag callback leads to dismiss(), which writes the record that later begin()
 * calls read.
 */
#include "platform/kits/GuidePagePresenter.h"


#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace vyx::kits {

std::shared_ptr<GuidePagePresenter> GuidePagePresenter::create(std::vector<std::string> imageNames) {
    return std::make_shared<GuidePagePresenter>(std::move(imageNames));
}

GuidePagePresenter::GuidePagePresenter(std::vector<std::string> imageNames) : imageNames_(std::move(imageNames)) {}

bool GuidePagePresenter::thisBuildHasSeenThePages() const {
    const auto recorded = store::UserDefaults::standard().stringForKey(kGuidePagesBuildVersionKey);
    // An older build counts as having seen the pages too: with "2" recorded, build "1" shows
    // nothing. No record means not seen.
    return recorded && core::text::compareVersions(ui::Device::currentDevice().appBuildVersion(), *recorded) <= 0;
}

bool GuidePagePresenter::begin() {
    if (imageNames_.empty() || isShowing() || thisBuildHasSeenThePages()) return false;
    buildWindow();
    window_->setHidden(false);
    return true;
}

void GuidePagePresenter::buildWindow() {
    const ui::Rect bounds = ui::Screen::mainScreen().bounds();
    window_ = ui::Window::create(bounds);
    window_->setWindowLevel(ui::kWindowLevelStatusBar);

    scrollView_ = ui::ScrollView::create(bounds);
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(true);
    scrollView_->setAlwaysBounceHorizontal(true);  // a single page can still be dragged away
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setContentSize({bounds.width() * static_cast<double>(imageNames_.size()), bounds.height()});
    // shared_from_this() needs the presenter to be owned by a shared_ptr already, as create()
    // arranges.
    scrollView_->setDelegate(std::static_pointer_cast<GuidePagePresenter>(shared_from_this()));
    for (size_t i = 0; i < imageNames_.size(); ++i) {
        // On a 375-point screen three pages start at 0, 375 and 750 in content 1125 wide.
        auto page = ui::ImageView::create({bounds.width() * static_cast<double>(i), 0, bounds.width(), bounds.height()});
        page->setImage(ui::Image::named(imageNames_[i]));
        scrollView_->addSubview(page);
    }
    window_->addSubview(scrollView_);
}

void GuidePagePresenter::scrollViewWillEndDragging(ui::ScrollView& scrollView, ui::Point /*velocity*/,
                                                   ui::Point& /*targetContentOffset*/) {
    // With those three pages the maximum offset is 750: resting there keeps the pages, and only an
    // offset beyond it, reached by bouncing, dismisses them.
    if (dismissOnDragPastLastPage_ && scrollView.contentOffset().x > scrollView.maximumContentOffset().x) dismiss();
}

void GuidePagePresenter::dismiss() {
    // Without this check, dismissing a presenter that never showed would record the build as seen.
    if (!isShowing()) return;
    store::UserDefaults::standard().setString(ui::Device::currentDevice().appBuildVersion(),
                                              kGuidePagesBuildVersionKey);
    window_->setHidden(true);
    // The scroll view may be inside its own drag callback: let it finish before it goes.
    core::mainQueue().async([window = std::move(window_), pages = std::move(scrollView_)] {});
}

}  // namespace vyx::kits
