#pragma once
// The home screen: the root screen while a user is logged in. Under its own top bar (the
// user, search and go-live) a row of five tab titles ("热门", "关注", "最新", "大厅", "动态")
// with a ranking button steps together with the tabs' pages below: a tap on a title jumps to
// its page, a swipe that settles on a page selects its title. Each tab loads when its page
// is first shown. Building the screen pops up the spending reminder.
//
// The app delegate makes a new one by class name at launch with a stored login and on every
// login (the foundation does not include the home screens):
//
//   auto home = core::Registry::shared().createAs<ui::ViewController>("HomePageVC");
//
// While shown, it hides the navigation bar and is the navigation controller's delegate; a
// screen pushed over it gets the bar back. The screens it opens that live in other parts of
// the app (the me screen "UserVC", the anchor screen "AnchorTerVC", anchor verification
// "UserActionAnchorAuth", the feed tab "FriendDynamic_SystemVC") are made by class name:
// while a name is unknown the action opens nothing and the feed tab is an empty page.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/slide/SlideVC.h"
#include "foundation/slide/SlideView.h"
#include "home/views/HomePageNavigationView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

inline constexpr const char* kUserCenterClassName = "UserVC";
inline constexpr const char* kAnchorScreenClassName = "AnchorTerVC";
inline constexpr const char* kAnchorAuthClassName = "UserActionAnchorAuth";
inline constexpr const char* kFeedTabClassName = "FriendDynamic_SystemVC";

class HomePageVC : public BasisVC,
                   public HomePageNavigationViewDelegate,
                   public ui::NavigationControllerDelegate,
                   public SlideViewDelegate,
                   public SlideVCDataSource,
                   public SlideVCDelegate {
public:
    static std::shared_ptr<HomePageVC> create() { return std::make_shared<HomePageVC>(); }

    const std::shared_ptr<HomePageNavigationView>& navigationView();
    const std::shared_ptr<SlideView>& slideView();
    // Made on first use: sized below the title row, a child screen whose view is added.
    const std::shared_ptr<SlideVC>& slideVC();
    const std::shared_ptr<ui::Button>& rankBtn();
    // The five tab screens, in tab order; empty until the screen is built.
    const std::vector<ui::ViewControllerPtr>& controllerArray() const { return controllerArray_; }

    void initializeUserInterface() override;
    // Becomes the navigation controller's delegate.
    void initializeNavigationBar() override;

    // --- The top bar ---
    // The me screen, moved in from the left.
    void gotoTheUserCenterEvents() override;
    // Certified anchors on a phone that can stream go to the anchor screen; others are
    // pointed to anchor verification.
    void gotoStartLiveStearmEvents() override;
    void gotoSearchEvents() override;
    // The ranking button: the all-rankings page on the anchors' popularity.
    void gotoRankListVc();

    // --- Stepping titles and pages together ---
    void willShowViewController(ui::NavigationController& navigationController,
                                const ui::ViewControllerPtr& viewController, bool animated) override;
    int numberInSlideViewController(SlideVC& slideViewController) override;
    ui::ViewControllerPtr slideViewController(SlideVC& slideViewController, int index) override;
    void getSlideViewControllerSlideIndex(SlideVC& slideViewController, int slideIndex) override;
    void slideView(SlideView& slideView, ui::Button& clickedItem) override;

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void pushNamed(const char* className);

    std::shared_ptr<HomePageNavigationView> navigationView_;
    std::shared_ptr<SlideView> slideView_;
    std::shared_ptr<SlideVC> slideVC_;
    std::shared_ptr<ui::Button> rankBtn_;
    std::vector<ui::ViewControllerPtr> controllerArray_;
};

}  // namespace vyx
