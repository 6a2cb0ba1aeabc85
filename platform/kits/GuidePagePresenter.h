#pragma once
// Stands in for the guide-page library: full-screen pictures the user pages through on the
// first launch of each new build. The pages live in a window of their own at status-bar
// level, over everything the app shows, and go when the user drags past the last page.
// They are shown only when the app's build version is greater than the one recorded when
// they were last dismissed (or none is recorded); versions compare by their numeric
// components ("1.10" > "1.9", "2" == "2.0"). Dismissing records the current build version
// in the user defaults (kGuidePagesBuildVersionKey).
//
//   guide = kits::GuidePagePresenter::create({"begin1", "begin2", "begin3", "begin4"});
//   guide->setDismissOnDragPastLastPage(true);
//   guide->begin();            // shows the pages, or nothing on a build that saw them
//
// The owner keeps the presenter while it may show; the window is released on the run
// loop's next turn after the dismissal.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace vyx::kits {

inline constexpr const char* kGuidePagesBuildVersionKey = "kGuidePagesBuildVersion";

class GuidePagePresenter : public core::Object, public ui::ScrollViewDelegate {
public:
    static std::shared_ptr<GuidePagePresenter> create(std::vector<std::string> imageNames);
    explicit GuidePagePresenter(std::vector<std::string> imageNames);

    const std::vector<std::string>& imageNames() const { return imageNames_; }
    bool dismissOnDragPastLastPage() const { return dismissOnDragPastLastPage_; }
    void setDismissOnDragPastLastPage(bool dismiss) { dismissOnDragPastLastPage_ = dismiss; }

    // Shows the pages when this build has not seen them; answers whether it did.
    bool begin();
    bool isShowing() const { return window_ && !window_->isHidden(); }
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

    // Hides the pages and records the build version.
    void dismiss();

    void scrollViewWillEndDragging(ui::ScrollView& scrollView, ui::Point velocity,
                                   ui::Point& targetContentOffset) override;

private:
    bool thisBuildHasSeenThePages() const;
    void buildWindow();

    std::vector<std::string> imageNames_;
    bool dismissOnDragPastLastPage_ = false;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ScrollView> scrollView_;
};

}  // namespace vyx::kits
