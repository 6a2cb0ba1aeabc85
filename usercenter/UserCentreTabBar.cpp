/*
 * Builds a SlideView and fixes its look before the page receives it; the page still has to set the
 * delegate.
 */
#include "usercenter/UserCentreTabBar.h"

#include <utility>

#include "foundation/helpers/HexString.h"
#include "foundation/slide/GradientTitleStyle.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::shared_ptr<SlideView> makeUserCentreTabBar(std::vector<std::string> titles) {
    // The screen's width is read once, when the bar is created.
    auto bar = SlideView::create({0, 0, ui::Screen::mainScreen().bounds().width(), kUserCentreTabBarHeight},
                                 std::move(titles));
    applyGradientTitleStyle(*bar, 13, 18);
    bar->setEnableAutoSlide(false);
    bar->setBackgroundColor(HexString::colorWithHexString("fafafa"));
    return bar;
}

}  // namespace vyx
