/*
 * Puts four tab screens into a page container and their titles into the navigation bar, and keeps
 * the two on the same index. A clicked title sets the container's index, and the container reports
 * the page it slides to back to the titles. Both views are made on first use, while the tab
 * screens are made when the source is initialized. The bar's buttons push their screens through a
 * weak reference to this one.
 */
#include "home/HomePageSlideVC.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/BarButtonItems.h"
#include "foundation/slide/GradientTitleStyle.h"
#include "home/RankListVC.h"
#include "home/search/SearchVC.h"
#include "home/tabs/HomePage_FocusVC.h"
#include "home/tabs/HomePage_HotVC.h"
#include "home/tabs/HomePage_LiveVC.h"
#include "home/tabs/HomePage_LobbyVC.h"
#include "platform/core/Registry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePageSlideVC)

namespace home_page_slide_vc_cpp {
constexpr double kTitleRowHeight = 44;
constexpr double kRightItemsWidth = 70;

// Nothing is pushed when the home screen is gone or stands in no navigation controller.
void pushFrom(const std::weak_ptr<HomePageSlideVC>& weak, const ui::ViewControllerPtr& screen) {
    auto self = weak.lock();
    if (auto navigation = self ? self->navigationController() : nullptr) navigation->pushViewController(screen, true);
}
}  // namespace home_page_slide_vc_cpp

const std::shared_ptr<SlideVC>& HomePageSlideVC::slideVC() {
    if (slideVC_) return slideVC_;
    const bool notched = NotchedPhone::isNotchedPhone();
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    // The page height leaves out the bar, and on a notched phone the home indicator too: 812 - 88
    // - 34 = 690, or 667 - 64 = 603 on an ordinary one. It is worked out once, when the container
    // is made.
    const double pageHeight = screen.height() - (notched ? 88 : 64) - (notched ? 34 : 0);
    slideVC_ = SlideVC::create({0, 0, screen.width(), pageHeight});
    addChildViewController(slideVC_);
    view()->addSubview(slideVC_->view());
    slideVC_->setDataSource(weakSelf<HomePageSlideVC>());
    slideVC_->setDelegate(weakSelf<HomePageSlideVC>());
    return slideVC_;
}

const std::shared_ptr<SlideView>& HomePageSlideVC::slideView() {
    using namespace home_page_slide_vc_cpp;
    if (slideView_) return slideView_;
    // The titles leave 70 points to the bar's right side, so a screen 375 wide gives them 305.
    slideView_ = SlideView::create({0, 0, ui::Screen::mainScreen().bounds().width() - kRightItemsWidth, kTitleRowHeight},
                                   {"热门", "关注", "Live", "大厅"});
    applyGradientTitleStyle(*slideView_, 14, 20);
    slideView_->setDelegate(weakSelf<HomePageSlideVC>());
    slideView_->autoAdjust();
    return slideView_;
}

void HomePageSlideVC::initializeUserSource() {
    controllerArray_ = {HomePage_HotVC::create(), HomePage_FocusVC::create(), HomePage_LiveVC::create(),
                        HomePage_LobbyVC::create()};
    // The container takes its page count from controllerArray_, so the array has to be filled
    // before the reload.
    slideVC()->reloadData();
    setNavTitle(slideView());
}

void HomePageSlideVC::initializeNavigationBar() {
    const auto weak = weakSelf<HomePageSlideVC>();
    navigationItem()->setRightBarButtonItems({BarButtonItems::initRightItemWithImage(
        ui::Image::named("homePage_icon_search"), nullptr,
        [weak](ui::Button&) { home_page_slide_vc_cpp::pushFrom(weak, SearchVC::create()); })});
    rankItem_ = BarButtonItems::initRightItemWithImage(ui::Image::named("homePage_icon_rank"), nullptr, [weak](ui::Button&) {
        home_page_slide_vc_cpp::pushFrom(weak, RankListVC::create());
    });
}

int HomePageSlideVC::numberInSlideViewController(SlideVC&) { return static_cast<int>(controllerArray_.size()); }

ui::ViewControllerPtr HomePageSlideVC::slideViewController(SlideVC&, int index) {
    // An index outside the array, or any index before the tabs are made, gets no page.
    if (index < 0 || index >= static_cast<int>(controllerArray_.size())) return nullptr;
    return controllerArray_[index];
}

void HomePageSlideVC::getSlideViewControllerSlideIndex(SlideVC&, int slideIndex) {
    slideView()->setWillShowItemIdx(slideIndex);
}

void HomePageSlideVC::slideView(SlideView&, ui::Button& clickedItem) {
    // Title tags count up from the base tag in tab order, so the third title gives page 2.
    slideVC()->setSelectIndex(clickedItem.tag() - kSlideViewItemBaseTag);
}

}  // namespace vyx
