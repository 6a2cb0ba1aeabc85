#pragma once
// The row of page dots. A tap to the right of the middle goes to the next page, to the
// left to the previous one, and sends ValueChanged when the page changed; setting the
// current page from code sends nothing.
//
// Threading: main thread only.

#include <optional>

#include "platform/ui/Control.h"

namespace vyx::ui {

class PageControl : public Control {
public:
    static std::shared_ptr<PageControl> create(const Rect& frame = {});
    explicit PageControl(const Rect& frame = {});

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);  // clamped to the pages
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    // False when there is nothing to show: no pages, or one page and hidesForSinglePage.
    bool showsDots() const;
    const std::optional<Color>& pageIndicatorTintColor() const { return pageTint_; }
    void setPageIndicatorTintColor(std::optional<Color> color) { pageTint_ = std::move(color); }
    const std::optional<Color>& currentPageIndicatorTintColor() const { return currentPageTint_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color) { currentPageTint_ = std::move(color); }

protected:
    void endTracking(const Touch& touch) override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> pageTint_, currentPageTint_;
};

}  // namespace vyx::ui
