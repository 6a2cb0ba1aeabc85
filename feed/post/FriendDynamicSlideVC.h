#pragma once
// The root of a feed tab: two pages, "动态" (everybody's posts) and "关注" (posts of the
// users one follows), chosen by their titles in the navigation bar or by swiping, and for a
// certified anchor a button that opens the post page.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/slide/SlideVC.h"
#include "foundation/slide/SlideView.h"

namespace vyx {

class FriendDynamicSlideVC : public BasisVC, public SlideViewDelegate, public SlideVCDataSource, public SlideVCDelegate {
public:
    static std::shared_ptr<FriendDynamicSlideVC> create() { return std::make_shared<FriendDynamicSlideVC>(); }

    const std::vector<ui::ViewControllerPtr>& controllerArray() const { return controllerArray_; }
    const std::shared_ptr<SlideVC>& slideVC();
    const std::shared_ptr<SlideView>& slideView();

    void initializeUserSource() override;
    void initializeNavigationBar() override;

    int numberInSlideViewController(SlideVC&) override { return static_cast<int>(controllerArray_.size()); }
    ui::ViewControllerPtr slideViewController(SlideVC&, int index) override;
    void getSlideViewControllerSlideIndex(SlideVC&, int slideIndex) override;
    void slideView(SlideView&, ui::Button& clickedItem) override;

private:
    std::vector<ui::ViewControllerPtr> controllerArray_;
    std::shared_ptr<SlideVC> slideVC_;
    std::shared_ptr<SlideView> slideView_;
};

}  // namespace vyx
