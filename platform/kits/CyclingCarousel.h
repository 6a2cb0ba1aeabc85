#pragma once
// Stands in for the cycling carousel package. In its text-only mode it shows one line of a
// list of texts at a time, moving on to the next line by itself, in a cell that the owner
// may make of its own class and fills per line. In its image mode it shows one picture of a
// list of addresses at a time, with a placeholder until the picture loads (none once the
// placeholder is removed) and page dots under it. A tap is reported with the page's index.
//
//   auto banners = kits::CyclingCarousel::create({}, placeholder);
//   banners->setPageControlDotSize({8, 8});
//   banners->setImageURLStringsGroup({"https://.../1.png", "https://.../2.png"});
//
//   auto ticker = kits::CyclingCarousel::create({32, 0, 335, 31});
//   ticker->setOnlyDisplayText(true);
//   ticker->setCustomCellFactory([](ui::Size size) { return TickerCell::create(size); });
//   ticker->setDelegate(owner);                   // setupCustomCell fills the cell for a line
//   ticker->setTitlesGroup({"first", "second"});
//
// Without a factory a line shows in a plain label. Paging, the automatic pace and dragging:
// Carousel.h.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/Carousel.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"

namespace vyx::kits {

class CyclingCarousel;

class CyclingCarouselDelegate {
public:
    virtual ~CyclingCarouselDelegate() = default;
    virtual void didSelectItemAtIndex(CyclingCarousel& /*carousel*/, int /*index*/) {}
    // Fills a cell made by the custom factory for line `index`.
    virtual void setupCustomCell(ui::View& /*cell*/, int /*index*/, CyclingCarousel& /*carousel*/) {}
};

class CyclingCarousel : public Carousel {
public:
    using CellFactory = std::function<ui::ViewPtr(ui::Size size)>;

    enum class PageControlStyle { Classic, Animated, None };
    enum class PageControlAliment { Right, Center };

    static std::shared_ptr<CyclingCarousel> create(const ui::Rect& frame = {}, ui::ImagePtr placeholderImage = nullptr);
    using Carousel::Carousel;

    void setDelegate(std::weak_ptr<CyclingCarouselDelegate> delegate) { delegate_ = std::move(delegate); }
    bool onlyDisplayText() const { return onlyDisplayText_; }
    void setOnlyDisplayText(bool onlyText) { onlyDisplayText_ = onlyText; }
    void setCustomCellFactory(CellFactory factory);

    const std::vector<std::string>& titlesGroup() const { return titles_; }
    // Starts again from the first line.
    void setTitlesGroup(std::vector<std::string> titles);

    // The cell showing the current line; nothing while there are no lines.
    const ui::ViewPtr& currentCell() const { return cell_; }

    // --- Image mode: setting either list empties the other ---
    const std::vector<std::string>& imageURLStringsGroup() const { return imageURLs_; }
    // Starts again from the first picture.
    void setImageURLStringsGroup(std::vector<std::string> urls);
    const ui::ImagePtr& placeholderImage() const { return placeholderImage_; }
    // nullptr removes the placeholder: a picture shows nothing until it loads.
    void setPlaceholderImage(ui::ImagePtr image);
    // How a picture fills its page (scale to fill unless set).
    ui::ContentMode bannerImageViewContentMode() const { return bannerContentMode_; }
    void setBannerImageViewContentMode(ui::ContentMode mode);
    // The picture view of the current page, when there are pictures.
    std::shared_ptr<ui::ImageView> currentImageView() const;

    // Page dots under the pictures.
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    bool showPageControl() const { return showPageControl_; }
    void setShowPageControl(bool show);
    PageControlStyle pageControlStyle() const { return pageControlStyle_; }
    void setPageControlStyle(PageControlStyle style);
    PageControlAliment pageControlAliment() const { return pageControlAliment_; }
    void setPageControlAliment(PageControlAliment aliment);
    // One dot's size; a negative side counts by its length.
    ui::Size pageControlDotSize() const { return pageControlDotSize_; }
    void setPageControlDotSize(ui::Size size);
    void setCurrentPageDotColor(const ui::Color& color) { pageControl_->setCurrentPageIndicatorTintColor(color); }
    void setPageDotColor(const ui::Color& color) { pageControl_->setPageIndicatorTintColor(color); }
    // Pictures in place of the dots' colours: the current page's, the others'.
    const ui::ImagePtr& currentPageDotImage() const { return currentPageDotImage_; }
    void setCurrentPageDotImage(ui::ImagePtr image) { currentPageDotImage_ = std::move(image); }
    const ui::ImagePtr& pageDotImage() const { return pageDotImage_; }
    void setPageDotImage(ui::ImagePtr image) { pageDotImage_ = std::move(image); }
    bool hidesForSinglePage() const { return pageControl_->hidesForSinglePage(); }
    void setHidesForSinglePage(bool hides);

protected:
    int pageCount() const override { return static_cast<int>(titles_.size() + imageURLs_.size()); }
    int pageIndexAt(ui::Point point) const override;
    void currentIndexChanged() override;
    void pageTapped(int index) override;
    void layoutSubviews() override;

private:
    void fillCell();
    void fillImageCell();
    void placePageControl();

    std::weak_ptr<CyclingCarouselDelegate> delegate_;
    bool onlyDisplayText_ = false;
    CellFactory factory_;
    std::vector<std::string> titles_;
    std::vector<std::string> imageURLs_;
    ui::ViewPtr cell_;
    ui::ImagePtr placeholderImage_;
    std::shared_ptr<ui::PageControl> pageControl_ = ui::PageControl::create();
    bool showPageControl_ = true;
    PageControlStyle pageControlStyle_ = PageControlStyle::Classic;
    PageControlAliment pageControlAliment_ = PageControlAliment::Center;
    ui::Size pageControlDotSize_{10, 10};
    ui::ImagePtr currentPageDotImage_, pageDotImage_;
    ui::ContentMode bannerContentMode_ = ui::ContentMode::ScaleToFill;
};

}  // namespace vyx::kits
