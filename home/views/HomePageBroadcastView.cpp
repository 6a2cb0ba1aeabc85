/*
 * Runs a text carousel between two thin rules and feeds it from titleGroup_. The children are made
 * after construction, layout sizes them from the screen width and the view's own height, and
 * setTitleGroup then supplies the lines. The carousel calls back for a cell's text and for taps,
 * which go on by index to a weakly held delegate.
 */
#include "home/views/HomePageBroadcastView.h"

#include "foundation/helpers/HexString.h"
#include "home/cells/BroadcastItem.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace home_page_broadcast_view_cpp {

constexpr double kHairline = 0.5;
// Clears the picture: 8 margin + 16 width + 8 gap = 32.
constexpr double kCarouselLeft = 32;
constexpr double kSecondsPerLine = 3;

std::shared_ptr<ui::View> hairline() {
    auto line = ui::View::create();
    line->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    return line;
}

}  // namespace home_page_broadcast_view_cpp

// Building waits until the shared_ptr exists, because the carousel's delegate is a weak reference
// to this view. The constructor alone leaves the children null, and setTitleGroup and layout
// dereference them.
std::shared_ptr<HomePageBroadcastView> HomePageBroadcastView::create(const ui::Rect& frame) {
    auto view = std::make_shared<HomePageBroadcastView>(frame);
    view->initializeUserInterface();
    return view;
}

void HomePageBroadcastView::initializeUserInterface() {
    using namespace home_page_broadcast_view_cpp;
    setClipsToBounds(true);
    topView_ = hairline();
    broadcastImageV_ = ui::ImageView::create({8, 8, 16, 16});
    broadcastImageV_->setImage(ui::Image::named("homepage_icon_broadcast"));
    broadcastCycleView_ = kits::CyclingCarousel::create();
    broadcastCycleView_->setOnlyDisplayText(true);
    broadcastCycleView_->setVertical(true);
    broadcastCycleView_->setAutoScrollInterval(kSecondsPerLine);
    broadcastCycleView_->setUserDragEnabled(false);
    broadcastCycleView_->setDelegate(weakSelf<HomePageBroadcastView>());
    buttomView_ = hairline();
    for (const auto& view : {topView_, static_cast<ui::ViewPtr>(broadcastImageV_),
                             static_cast<ui::ViewPtr>(broadcastCycleView_), buttomView_}) {
        addSubview(view);
    }
    layoutIfNeeded();
}

void HomePageBroadcastView::layoutSubviews() {
    using namespace home_page_broadcast_view_cpp;
    BasisView::layoutSubviews();
    const double screenWidth = ui::Screen::mainScreen().bounds().width();
    const double height = bounds().size.height;
    topView_->setFrame({0, 0, screenWidth, kHairline});
    // At 375 wide and 32 high the carousel is 335 wide and 31 high, which leaves 8 at the right.
    // At height 0 its height comes to -1, so the check below skips it and it keeps the size it
    // had.
    const ui::Rect carousel{kCarouselLeft, kHairline, screenWidth - 40, height - 2 * kHairline};
    // Its cells are made for the size they show at; the ticker is given its size once.
    if (carousel.size.height > 0 && broadcastCycleView_->frame().size != carousel.size) {
        broadcastCycleView_->setFrame(carousel);
        broadcastCycleView_->setCustomCellFactory([](ui::Size size) {
            return std::make_shared<BroadcastItem>(ui::Rect{{0, 0}, size});
        });
    }
    buttomView_->setFrame({0, height - kHairline, screenWidth, kHairline});
}

void HomePageBroadcastView::setTitleGroup(std::vector<std::string> titleGroup) {
    // Stored first because setupCustomCell reads titleGroup_ when the carousel asks for a cell's
    // text.
    titleGroup_ = std::move(titleGroup);
    broadcastCycleView_->setTitlesGroup(titleGroup_);
}

void HomePageBroadcastView::didSelectItemAtIndex(kits::CyclingCarousel&, int index) {
    if (auto delegate = delegate_.lock()) delegate->broadcastView(*this, index);
}

void HomePageBroadcastView::setupCustomCell(ui::View& cell, int index, kits::CyclingCarousel&) {
    auto* item = dynamic_cast<BroadcastItem*>(&cell);
    // An index outside the list leaves the cell's text as it was.
    if (item && index >= 0 && index < static_cast<int>(titleGroup_.size())) item->label()->setText(titleGroup_[index]);
}

}  // namespace vyx
