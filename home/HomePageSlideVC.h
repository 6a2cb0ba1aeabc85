#pragma once
// A simpler home screen: the hot, followed, latest ("Live") and lobby tabs as pages under a
// standard navigation bar whose title view is the row of tab titles, with one bar button
// that opens search. Nothing in the running app installs it (the home screen is
// HomePageVC); a ranking bar button is made for it and deliberately left out of the bar.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/slide/SlideVC.h"
#include "foundation/slide/SlideView.h"
#include "platform/ui/BarButtonItem.h"

namespace vyx {

class HomePageSlideVC : public BasisVC, public SlideViewDelegate, public SlideVCDataSource, public SlideVCDelegate {
public:
    static std::shared_ptr<HomePageSlideVC> create() { return std::make_shared<HomePageSlideVC>(); }

    // Made on first use: the pages, H − T − B high, a child screen whose view is added.
    const std::shared_ptr<SlideVC>& slideVC();
    // Made on first use: the title row, the navigation bar's title view.
    const std::shared_ptr<SlideView>& slideView();
    // The four tab screens, in tab order; empty until the view loads.
    const std::vector<ui::ViewControllerPtr>& controllerArray() const { return controllerArray_; }
    // The ranking item; made with the bar, never installed.
    const ui::BarButtonItemPtr& rankItem() const { return rankItem_; }

    void initializeUserSource() override;
    void initializeNavigationBar() override;

    int numberInSlideViewController(SlideVC& slideViewController) override;
    ui::ViewControllerPtr slideViewController(SlideVC& slideViewController, int index) override;
    void getSlideViewControllerSlideIndex(SlideVC& slideViewController, int slideIndex) override;
    void slideView(SlideView& slideView, ui::Button& clickedItem) override;

private:
    std::shared_ptr<SlideVC> slideVC_;
    std::shared_ptr<SlideView> slideView_;
    std::vector<ui::ViewControllerPtr> controllerArray_;
    ui::BarButtonItemPtr rankItem_;
};

}  // namespace vyx
