/*
 * Shows one page at a time in a single reused cell, a text line or a picture, with page dots in
 * front of it. Setting either list clears the other and drops the cell, because the two modes need
 * different views. A change of index refills the cell and then places the dots. The delegate fills
 * custom text cells and hears about taps, and it is held weakly, so both calls are skipped once it
 * is gone.
 */
#include "platform/kits/CyclingCarousel.h"

#include <algorithm>
#include <cmath>

namespace vyx::kits {
namespace cycling_carousel_cpp {

constexpr double kDotGap = 8;
constexpr double kDotsBottomInset = 10;

}  // namespace cycling_carousel_cpp

// Use this rather than the inherited constructor: it puts the page control into the view tree, and
// cells are later inserted below that control.
std::shared_ptr<CyclingCarousel> CyclingCarousel::create(const ui::Rect& frame, ui::ImagePtr placeholderImage) {
    auto carousel = std::make_shared<CyclingCarousel>(frame);
    carousel->placeholderImage_ = std::move(placeholderImage);
    carousel->pageControl_->setUserInteractionEnabled(false);
    carousel->addSubview(carousel->pageControl_);
    carousel->installGestures();
    carousel->placePageControl();
    return carousel;
}

void CyclingCarousel::setCustomCellFactory(CellFactory factory) {
    factory_ = std::move(factory);
    // fillCell makes a cell only when there is none, so the old one must go before the new factory
    // is used.
    if (cell_) cell_->removeFromSuperview();
    cell_.reset();
    fillCell();
}

void CyclingCarousel::setTitlesGroup(std::vector<std::string> titles) {
    titles_ = std::move(titles);
    imageURLs_.clear();
    if (cell_) cell_->removeFromSuperview();
    cell_.reset();
    scrollToIndex(0);
    pagesReloaded();
}

void CyclingCarousel::setImageURLStringsGroup(std::vector<std::string> urls) {
    imageURLs_ = std::move(urls);
    titles_.clear();
    // fillImageCell keeps whatever cell exists, so a leftover text label would stay on screen and
    // never take a picture.
    if (cell_) cell_->removeFromSuperview();
    cell_.reset();
    scrollToIndex(0);
    pagesReloaded();
}

void CyclingCarousel::setPlaceholderImage(ui::ImagePtr image) {
    placeholderImage_ = std::move(image);
    // Sets the current picture again at once, so the new placeholder does not wait for the next
    // page.
    fillCell();
}

void CyclingCarousel::setBannerImageViewContentMode(ui::ContentMode mode) {
    bannerContentMode_ = mode;
    if (auto picture = currentImageView()) picture->setContentMode(mode);
}

std::shared_ptr<ui::ImageView> CyclingCarousel::currentImageView() const {
    // A custom text cell may itself be an image view, so the address list decides the mode before
    // the cast.
    return imageURLs_.empty() ? nullptr : std::dynamic_pointer_cast<ui::ImageView>(cell_);
}

void CyclingCarousel::setShowPageControl(bool show) {
    showPageControl_ = show;
    placePageControl();
}

void CyclingCarousel::setPageControlStyle(PageControlStyle style) {
    pageControlStyle_ = style;
    placePageControl();
}

void CyclingCarousel::setPageControlAliment(PageControlAliment aliment) {
    pageControlAliment_ = aliment;
    placePageControl();
}

void CyclingCarousel::setPageControlDotSize(ui::Size size) {
    pageControlDotSize_ = size;
    placePageControl();
}

void CyclingCarousel::setHidesForSinglePage(bool hides) {
    pageControl_->setHidesForSinglePage(hides);
    placePageControl();
}

void CyclingCarousel::currentIndexChanged() {
    fillCell();
    placePageControl();
}

// The dots sit along the bottom edge, centred or at the right, only in image mode.
void CyclingCarousel::placePageControl() {
    namespace here = cycling_carousel_cpp;
    // Titles are not counted, so text mode gives the control zero pages.
    const int pages = static_cast<int>(imageURLs_.size());
    pageControl_->setNumberOfPages(pages);
    pageControl_->setCurrentPage(currentIndex());
    pageControl_->setHidden(!showPageControl_ || pageControlStyle_ == PageControlStyle::None || !pageControl_->showsDots());
    const double dotWidth = std::abs(pageControlDotSize_.width);
    const double dotHeight = std::abs(pageControlDotSize_.height);
    // There is one gap fewer than dots, and max keeps zero pages from giving a negative width.
    // Three dots 8 wide take 3 * 8 + 2 * 8 = 40; in a carousel 150 wide they start at 55 when
    // centred and at 100 when right-aligned.
    const double width = pages * dotWidth + std::max(0, pages - 1) * here::kDotGap;
    const ui::Size area = bounds().size;
    const double x = pageControlAliment_ == PageControlAliment::Center ? (area.width - width) / 2
                                                                       : area.width - width - here::kDotsBottomInset;
    pageControl_->setFrame({x, area.height - dotHeight - here::kDotsBottomInset, width, dotHeight});
}

void CyclingCarousel::fillCell() {
    if (!imageURLs_.empty()) return fillImageCell();
    if (titles_.empty()) {
        if (cell_) cell_->removeFromSuperview();
        cell_.reset();
        return;
    }
    if (!cell_) {
        // A factory may return null; nothing is shown then, and the next fill tries again.
        cell_ = factory_ ? factory_(bounds().size) : ui::Label::create(bounds());
        if (!cell_) return;
        insertSubviewBelow(cell_, pageControl_);
    }
    const int index = currentIndex();
    if (factory_) {
        // The text is not written into a custom cell, so without a delegate it stays as the
        // factory made it.
        if (auto delegate = delegate_.lock()) delegate->setupCustomCell(*cell_, index, *this);
    } else if (auto label = std::dynamic_pointer_cast<ui::Label>(cell_)) {
        label->setText(titles_[index]);
    }
}

void CyclingCarousel::fillImageCell() {
    if (!cell_) {
        cell_ = ui::ImageView::create(bounds());
        // The mode is kept outside the cell because a new list brings a new picture view.
        cell_->setContentMode(bannerContentMode_);
        insertSubviewBelow(cell_, pageControl_);
    }
    if (auto picture = currentImageView()) picture->setImageWithURL(imageURLs_[currentIndex()], placeholderImage_);
}

void CyclingCarousel::layoutSubviews() {
    Carousel::layoutSubviews();
    if (cell_) cell_->setFrame(bounds());
    placePageControl();
}

int CyclingCarousel::pageIndexAt(ui::Point point) const {
    // The one cell covers the whole carousel, so a point inside it means the current page; -1
    // means no page was hit.
    return cell_ && bounds().contains(point) ? currentIndex() : -1;
}

void CyclingCarousel::pageTapped(int index) {
    if (auto delegate = delegate_.lock()) delegate->didSelectItemAtIndex(*this, index);
}

}  // namespace vyx::kits
