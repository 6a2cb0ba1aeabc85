#pragma once
// Stands in for the paged banner carousel package: the current page full size in the middle
// of the strip, its neighbours beside it dimmed, the pages coming from a data source that
// gives their count, their common size and a view per page (reusing the views of pages that
// left), and a tap reported with the page's index.
//
//   auto banners = kits::PagedCarousel::create({0, 0, 375, 130});
//   banners->setDataSource(header);               // numberOfPages, sizeForPage, cellForPage
//   banners->setMinimumPageAlpha(0.1);
//   banners->reloadData();
//
// Paging, endless wrapping and the automatic pace: Carousel.h.
//
// Threading: main thread only.

#include <map>
#include <memory>
#include <vector>

#include "platform/kits/Carousel.h"

namespace vyx::kits {

class PagedCarousel;

class PagedCarouselDataSource {
public:
    virtual ~PagedCarouselDataSource() = default;
    virtual int numberOfPagesInCarousel(PagedCarousel& carousel) = 0;
    virtual ui::Size sizeForPageInCarousel(PagedCarousel& carousel) = 0;
    // The page's view: one from dequeueReusableCell, or a new one.
    virtual ui::ViewPtr cellForPageAtIndex(PagedCarousel& carousel, int index) = 0;
};

class PagedCarouselDelegate {
public:
    virtual ~PagedCarouselDelegate() = default;
    virtual void didSelectPage(PagedCarousel& /*carousel*/, int /*index*/) {}
};

class PagedCarousel : public Carousel {
public:
    static std::shared_ptr<PagedCarousel> create(const ui::Rect& frame = {});
    using Carousel::Carousel;

    void setDataSource(std::weak_ptr<PagedCarouselDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    void setDelegate(std::weak_ptr<PagedCarouselDelegate> delegate) { delegate_ = std::move(delegate); }
    double minimumPageAlpha() const { return minimumPageAlpha_; }
    void setMinimumPageAlpha(double alpha);

    // Asks the data source again: count, size and the pages on screen.
    void reloadData();
    // A page view that left the screen, or nothing.
    ui::ViewPtr dequeueReusableCell();

    int numberOfPages() const { return pageCount_; }
    ui::Size pageSize() const { return pageSize_; }
    // The views on screen by page index: the current page and its neighbours.
    const std::map<int, ui::ViewPtr>& visiblePages() const { return visible_; }

protected:
    int pageCount() const override { return pageCount_; }
    int pageIndexAt(ui::Point point) const override;
    void currentIndexChanged() override;
    void pageTapped(int index) override;
    void layoutSubviews() override;

private:
    void showPages();
    std::vector<int> neighbourhood() const;

    std::weak_ptr<PagedCarouselDataSource> dataSource_;
    std::weak_ptr<PagedCarouselDelegate> delegate_;
    double minimumPageAlpha_ = 1;
    int pageCount_ = 0;
    ui::Size pageSize_;
    std::map<int, ui::ViewPtr> visible_;
    std::vector<ui::ViewPtr> reusable_;
};

}  // namespace vyx::kits
