/*
 * Pages child controllers in a horizontal scroll area and asks the data source for each one when
 * the offset lands on its page. Drags, setSelectIndex and reloadData all lead to
 * scrollViewDidScroll, which adds a missing page through showPage and then reports the offset.
 * displayVcs_ records the pages already made, so a page is asked for once between reloads. The
 * data source has to be set before reloadData, or the page count is 0.
 */
#include "foundation/slide/SlideVC.h"

#include <functional>

#include "platform/kits/FullscreenPopGesture.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace slide_vc_cpp {

// The container's view: each layout pass puts the container and its pages in place.
class ContainerView : public ui::View {
public:
    ContainerView(const ui::Rect& frame, std::function<void()> onLayout)
        : ui::View(frame), onLayout_(std::move(onLayout)) {}

protected:
    void layoutSubviews() override { onLayout_(); }

private:
    std::function<void()> onLayout_;
};

double screenWidth() {
    return ui::Screen::mainScreen().bounds().width();
}

}  // namespace slide_vc_cpp

std::shared_ptr<SlideVC> SlideVC::create(const ui::Rect& viewFrame) {
    return std::make_shared<SlideVC>(viewFrame);
}

void SlideVC::loadView() {
    // The controller owns this view and the view owns the closure, so a strong capture would keep
    // both alive for good.
    setView(std::make_shared<slide_vc_cpp::ContainerView>(cFrame_, [weak = weakSelf<SlideVC>()] {
        if (auto self = weak.lock()) self->layoutPages();
    }));
}

const std::shared_ptr<ui::ScrollView>& SlideVC::scrollView() {
    if (!scrollView_) {
        scrollView_ = ui::ScrollView::create();
        scrollView_->setPagingEnabled(true);
        scrollView_->setBounces(false);
        scrollView_->setShowsHorizontalScrollIndicator(false);
        scrollView_->setShowsVerticalScrollIndicator(false);
        scrollView_->setBackgroundColor(ui::Color::whiteColor());
        scrollView_->setDelegate(weakSelf<SlideVC>());
    }
    return scrollView_;
}

void SlideVC::initializeUserInterface() {
    BasisVC::initializeUserInterface();
    view()->addSubview(scrollView());
    kits::FullscreenPopGesture::handOver(scrollView());
}

int SlideVC::pageCount() {
    auto dataSource = dataSource_.lock();
    return dataSource ? dataSource->numberInSlideViewController(*this) : 0;
}

// With a width of 375, offset 374 is still page 0 and 375 is page 1. Dragging back from 750 to 749
// already counts as page 1.
int SlideVC::pageAt(ui::Point offset) const {
    return int(offset.x / slide_vc_cpp::screenWidth());
}

// Puts the view back to cFrame_ on each pass, so a frame set from outside does not last. Five
// pages on a 375-point screen give a content width of 1875.
void SlideVC::layoutPages() {
    view()->setFrame(cFrame_);
    scrollView()->setFrame(view()->bounds());
    scrollView()->setContentSize({slide_vc_cpp::screenWidth() * pageCount(), view()->bounds().height()});
}

void SlideVC::reloadData() {
    displayVcs_.clear();
    // A copy, because the loop takes children out of the controller's own list.
    auto children = childViewControllers();
    for (const auto& child : children) {
        child->willMoveToParentViewController(nullptr);
        if (child->appearanceState() != ui::AppearanceState::Disappeared) {
            child->beginAppearanceTransition(false, false);
            child->endAppearanceTransition();
        }
        if (const auto& childView = child->viewIfLoaded()) childView->removeFromSuperview();
        child->removeFromParentViewController();
    }
    layoutPages();
    // The offset may not have changed, so no scroll event can be relied on; the direct call makes
    // the page under it again.
    scrollViewDidScroll(*scrollView());
}

// The index is kept as given, without a range check, and drags do not update it. The page itself
// is made by the scroll callback that the new offset sets off.
void SlideVC::setSelectIndex(int selectIndex) {
    selectIndex_ = selectIndex;
    scrollView()->setContentOffset({selectIndex * slide_vc_cpp::screenWidth(), 0}, false);
}

void SlideVC::showPage(int index) {
    // Offsets outside the pages (a jump past the last one) have no child to ask for.
    if (displayVcs_.count(index) || index < 0 || index >= pageCount()) return;
    auto dataSource = dataSource_.lock();
    auto child = dataSource ? dataSource->slideViewController(*this, index) : nullptr;
    // A controller that is already a child here is refused, so a data source cannot put one
    // controller on two pages.
    if (!child || child->parentViewController().get() == this) return;
    addChildViewController(child);
    displayVcs_[index] = child;
    child->didMoveToParentViewController(self<SlideVC>());
    double width = slide_vc_cpp::screenWidth();
    child->view()->setFrame({width * index, 0, width, view()->bounds().height()});
    scrollView()->addSubview(child->view());
    // The platform gives a child whose view joins a screen on show its appearance calls.
    auto state = appearanceState();
    // The end call follows at once only if the container has fully appeared; while it is still
    // appearing, the child gets just the begin call.
    if (state == ui::AppearanceState::Appearing || state == ui::AppearanceState::Appeared)
        child->beginAppearanceTransition(true, false);
    if (state == ui::AppearanceState::Appeared) child->endAppearanceTransition();
}

void SlideVC::reportOffset() {
    if (auto delegate = delegate_.lock()) delegate->getSlideViewControllerSlideOffset(*this, scrollView()->contentOffset());
}

void SlideVC::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The page is made before the offset is reported, so a delegate that looks in displayVcs finds
    // the child there.
    showPage(pageAt(scrollView.contentOffset()));
    reportOffset();
}

void SlideVC::scrollViewWillBeginDragging(ui::ScrollView&) {
    reportOffset();
}

void SlideVC::scrollViewDidEndDragging(ui::ScrollView&, bool) {
    reportOffset();
}

void SlideVC::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    if (auto delegate = delegate_.lock())
        delegate->getSlideViewControllerSlideIndex(*this, pageAt(scrollView.contentOffset()));
}

}  // namespace vyx
