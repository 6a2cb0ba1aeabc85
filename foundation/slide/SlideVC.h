#pragma once
// A container screen that pages its child screens horizontally, one screen width per page,
// and creates each child only when its page is first shown, so a tabbed screen loads only
// its first tab at start. The title bar above it (SlideView) knows nothing of it: the owner
// wires the two.
//
//   auto pages = SlideVC::create({0, 40, width, height - 40});
//   addChildViewController(pages);
//   view()->addSubview(pages->view());
//   pages->setDelegate(weakSelf<HomePageVC>());
//   pages->setDataSource(weakSelf<HomePageVC>());
//   pages->reloadData();
//   // a title tap:      pages->setSelectIndex(item.tag() - 101);
//   // a settled page:   titleBar->setWillShowItemIdx(index);
//
// Pages: page i's child comes from the data source the first time the paging area's offset
// falls on it (offset / screen width, truncated) and lives until the next reloadData. The
// delegate hears the offset on every movement and at the start and end of a drag, and the
// page when a drag's deceleration ends; a jump by setSelectIndex reports no page.
//
// Children get their appearance calls from the container: a child added while the container
// is on screen appears at once; the others appear with the container.
//
// Threading: main thread only.

#include <map>
#include <memory>

#include "foundation/base/BasisVC.h"
#include "platform/ui/ScrollView.h"

namespace vyx {

class SlideVC;

// Both answers optional: no answer is no pages (0) and no child (nullptr).
class SlideVCDataSource {
public:
    virtual ~SlideVCDataSource() = default;
    virtual int numberInSlideViewController(SlideVC& /*slideViewController*/) { return 0; }
    virtual ui::ViewControllerPtr slideViewController(SlideVC& /*slideViewController*/, int /*index*/) {
        return nullptr;
    }
};

class SlideVCDelegate {
public:
    virtual ~SlideVCDelegate() = default;
    // The paging area's current offset.
    virtual void getSlideViewControllerSlideOffset(SlideVC& /*slideViewController*/, ui::Point /*slideOffset*/) {}
    // The page a drag's deceleration settled on.
    virtual void getSlideViewControllerSlideIndex(SlideVC& /*slideViewController*/, int /*slideIndex*/) {}
};

class SlideVC : public BasisVC, public ui::ScrollViewDelegate {
public:
    // initWithViewFrame: the container's view takes `viewFrame` whenever it lays out.
    static std::shared_ptr<SlideVC> create(const ui::Rect& viewFrame);
    explicit SlideVC(const ui::Rect& viewFrame) : cFrame_(viewFrame) {}

    const ui::Rect& cFrame() const { return cFrame_; }
    // The paging area, made on first use.
    const std::shared_ptr<ui::ScrollView>& scrollView();
    // The children made so far, by page.
    const std::map<int, ui::ViewControllerPtr>& displayVcs() const { return displayVcs_; }
    int selectIndex() const { return selectIndex_; }

    std::shared_ptr<SlideVCDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<SlideVCDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    std::shared_ptr<SlideVCDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SlideVCDelegate> delegate) { delegate_ = std::move(delegate); }

    // Drops every child and shows the page under the current offset afresh.
    void reloadData();
    // Jumps, without animation, to the page.
    void setSelectIndex(int selectIndex);

    void initializeUserInterface() override;

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

protected:
    void loadView() override;

private:
    void layoutPages();
    int pageCount();
    int pageAt(ui::Point offset) const;
    void showPage(int index);
    void reportOffset();

    ui::Rect cFrame_;
    std::shared_ptr<ui::ScrollView> scrollView_;
    std::map<int, ui::ViewControllerPtr> displayVcs_;
    int selectIndex_ = 0;
    std::weak_ptr<SlideVCDataSource> dataSource_;
    std::weak_ptr<SlideVCDelegate> delegate_;
};

}  // namespace vyx
