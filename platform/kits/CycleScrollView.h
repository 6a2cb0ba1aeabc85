#pragma once
// Stands in for the banner carousel package: a view that pages through pictures given by
// their addresses, optionally scrolling by itself at an interval, showing a placeholder
// picture until each loads, and telling its delegate which page was tapped.
//
//   auto banners = kits::CycleScrollView::create(ui::Rect{}, placeholder);
//   banners->setDelegate(weakSelf<kits::CycleScrollViewDelegate>());
//   banners->setImageURLStringsGroup({"https://.../1.png", "https://.../2.png"});
//   banners->simulateTapItemAtIndex(1);                 // a test taps the second page
//
// It keeps what the app sets for tests to read; the pages themselves are not drawn.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace vyx::kits {

class CycleScrollView;

class CycleScrollViewDelegate {
public:
    virtual ~CycleScrollViewDelegate() = default;
    virtual void cycleScrollViewDidSelectItemAtIndex(CycleScrollView& /*view*/, int /*index*/) {}
};

class CycleScrollView : public ui::View {
public:
    static std::shared_ptr<CycleScrollView> create(const ui::Rect& frame, ui::ImagePtr placeholderImage);
    CycleScrollView(const ui::Rect& frame, ui::ImagePtr placeholderImage);

    void setDelegate(std::weak_ptr<CycleScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const ui::ImagePtr& placeholderImage() const { return placeholderImage_; }

    const std::vector<std::string>& imageURLStringsGroup() const { return imageURLStringsGroup_; }
    void setImageURLStringsGroup(std::vector<std::string> urls) { imageURLStringsGroup_ = std::move(urls); }
    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool autoScroll) { autoScroll_ = autoScroll; }
    double autoScrollTimeInterval() const { return autoScrollTimeInterval_; }
    void setAutoScrollTimeInterval(double seconds) { autoScrollTimeInterval_ = seconds; }
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }

    // The user taps the page at `index`; a page the carousel does not have is no tap.
    void simulateTapItemAtIndex(int index);

private:
    std::weak_ptr<CycleScrollViewDelegate> delegate_;
    ui::ImagePtr placeholderImage_;
    std::vector<std::string> imageURLStringsGroup_;
    bool autoScroll_ = true;
    double autoScrollTimeInterval_ = 2;
    bool hidesForSinglePage_ = true;
};

}  // namespace vyx::kits
