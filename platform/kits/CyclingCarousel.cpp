#include "platform/kits/CyclingCarousel.h"

namespace vyx::kits {

std::shared_ptr<CyclingCarousel> CyclingCarousel::create(const ui::Rect& frame) {
    auto carousel = std::make_shared<CyclingCarousel>(frame);
    carousel->installGestures();
    return carousel;
}

void CyclingCarousel::setCustomCellFactory(CellFactory factory) {
    factory_ = std::move(factory);
    if (cell_) cell_->removeFromSuperview();
    cell_.reset();
    fillCell();
}

void CyclingCarousel::setTitlesGroup(std::vector<std::string> titles) {
    titles_ = std::move(titles);
    scrollToIndex(0);
    pagesReloaded();
}

void CyclingCarousel::currentIndexChanged() { fillCell(); }

void CyclingCarousel::fillCell() {
    if (titles_.empty()) {
        if (cell_) cell_->removeFromSuperview();
        cell_.reset();
        return;
    }
    if (!cell_) {
        cell_ = factory_ ? factory_(bounds().size) : ui::Label::create(bounds());
        if (!cell_) return;
        addSubview(cell_);
    }
    const int index = currentIndex();
    if (factory_) {
        if (auto delegate = delegate_.lock()) delegate->setupCustomCell(*cell_, index, *this);
    } else if (auto label = std::dynamic_pointer_cast<ui::Label>(cell_)) {
        label->setText(titles_[index]);
    }
}

void CyclingCarousel::layoutSubviews() {
    Carousel::layoutSubviews();
    if (cell_) cell_->setFrame(bounds());
}

int CyclingCarousel::pageIndexAt(ui::Point point) const {
    return cell_ && bounds().contains(point) ? currentIndex() : -1;
}

void CyclingCarousel::pageTapped(int index) {
    if (auto delegate = delegate_.lock()) delegate->didSelectItemAtIndex(*this, index);
}

}  // namespace vyx::kits
