/*
 * Shows two feed lists side by side, with their titles in the navigation bar, and keeps both in
 * step. A page change reaches the titles through getSlideViewControllerSlideIndex(), and a tapped
 * title reaches the pager through slideView(SlideView&, ui::Button&). Pager and title strip are
 * built on first use, so callers go through the accessors rather than the members.
 */
#include "feed/post/FriendDynamicSlideVC.h"

#include "feed/list/FriendDynamic_FocusVC.h"
#include "feed/list/FriendDynamic_SystemVC.h"
#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/BarButtonItems.h"
#include "foundation/session/UserInfo.h"
#include "foundation/slide/GradientTitleStyle.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(FriendDynamicSlideVC)

namespace friend_dynamic_slide_vc_cpp {

// The post page registers itself under this name.
constexpr const char* kPostPageClassName = "CreateNewDynamicVC";

}  // namespace friend_dynamic_slide_vc_cpp

const std::shared_ptr<SlideVC>& FriendDynamicSlideVC::slideVC() {
    if (slideVC_) return slideVC_;
    const auto screen = ui::Screen::mainScreen().bounds();
    // A notched screen 812 high leaves 812 - 88 - 34 = 690, another one 667 high leaves 603.
    const double height = NotchedPhone::isNotchedPhone() ? screen.height() - 88 - 34 : screen.height() - 64;
    slideVC_ = SlideVC::create({0, 0, screen.width(), height});
    addChildViewController(slideVC_);
    view()->addSubview(slideVC_->view());
    slideVC_->setDataSource(weakSelf<FriendDynamicSlideVC>());
    slideVC_->setDelegate(weakSelf<FriendDynamicSlideVC>());
    return slideVC_;
}

const std::shared_ptr<SlideView>& FriendDynamicSlideVC::slideView() {
    if (slideView_) return slideView_;
    // The titles must stay in the order of controllerArray_, because both sides are matched by
    // index alone.
    slideView_ = SlideView::create({0, 0, ui::Screen::mainScreen().bounds().width(), 44}, {"动态", "关注"});
    applyGradientTitleStyle(*slideView_, 14, 20);
    slideView_->setDelegate(weakSelf<FriendDynamicSlideVC>());
    slideView_->autoAdjust();
    return slideView_;
}

void FriendDynamicSlideVC::initializeUserSource() {
    controllerArray_.push_back(FriendDynamic_SystemVC::create());
    controllerArray_.push_back(FriendDynamic_FocusVC::create());
    // Comes after the array is filled, since the pager gets its pages from it through
    // slideViewController().
    slideVC()->reloadData();
    setNavTitle(slideView());
}

void FriendDynamicSlideVC::initializeNavigationBar() {
    // A value that reads as 0 leaves the page without a publish button.
    if (core::text::integerValue(UserInfo::sharedUserInfo()->isachor) == 0) return;
    const auto picture = ui::Image::named("dynamic_icon_release");
    navigationItem()->setRightBarButtonItem(BarButtonItems::initRightItemWithImage(
        picture, picture, [weak = weakSelf<FriendDynamicSlideVC>()](ui::Button&) {
            auto self = weak.lock();
            auto navigation = self ? self->navigationController() : nullptr;
            if (!navigation) return;
            auto page = core::Registry::shared().createAs<ui::ViewController>(friend_dynamic_slide_vc_cpp::kPostPageClassName);
            // An unregistered name yields null, and the tap then does nothing.
            if (page) navigation->pushViewController(page, true);
        }));
}

ui::ViewControllerPtr FriendDynamicSlideVC::slideViewController(SlideVC&, int index) {
    // Checked before the cast, which would turn a negative index into a huge one. With two lists,
    // index 2 gives null.
    if (index < 0 || index >= static_cast<int>(controllerArray_.size())) return nullptr;
    return controllerArray_[static_cast<std::size_t>(index)];
}

void FriendDynamicSlideVC::getSlideViewControllerSlideIndex(SlideVC&, int slideIndex) {
    slideView()->setWillShowItemIdx(slideIndex);
}

void FriendDynamicSlideVC::slideView(SlideView&, ui::Button& clickedItem) {
    // Tags count up from the base, so base + 1 selects page 1.
    slideVC()->setSelectIndex(clickedItem.tag() - kSlideViewItemBaseTag);
}

}  // namespace vyx
