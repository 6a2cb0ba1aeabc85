/*
 * Shows the current page and its direct neighbours, taking views from a data source and keeping
 * those that leave for reuse. reloadData reads the count and size and pools every view; an index
 * change leads to showPages, which swaps views in and out, and layoutSubviews then places them by
 * their distance from the current page.
 */
#include "platform/kits/PagedCarousel.h"

#include <algorithm>

namespace vyx::kits {

std::shared_ptr<PagedCarousel> PagedCarousel::create(const ui::Rect& frame) {
    auto carousel = std::make_shared<PagedCarousel>(frame);
    carousel->installGestures();
    return carousel;
}

void PagedCarousel::setMinimumPageAlpha(double alpha) {
    minimumPageAlpha_ = alpha;
    setNeedsLayout();
}

// A data source that is gone, or a negative count, gives zero pages.
void PagedCarousel::reloadData() {
    auto source = dataSource_.lock();
    pageCount_ = source ? std::max(0, source->numberOfPagesInCarousel(*this)) : 0;
    pageSize_ = source ? source->sizeForPageInCarousel(*this) : ui::Size{};
    for (auto& [index, view] : visible_) {
        view->removeFromSuperview();
        reusable_.push_back(view);
    }
    visible_.clear();
    pagesReloaded();
}

// The view still carries its old page's content, so the data source must fill it again; frame and
// alpha are set by the next layout.
ui::ViewPtr PagedCarousel::dequeueReusableCell() {
    if (reusable_.empty()) return nullptr;
    auto view = reusable_.back();
    reusable_.pop_back();
    return view;
}

// With five pages at index 0 this gives 0, 1, 4 when endless and 0, 1 otherwise. With two endless
// pages both steps land on 1, and the duplicate is dropped.
std::vector<int> PagedCarousel::neighbourhood() const {
    std::vector<int> indexes;
    if (pageCount_ == 0) return indexes;
    const int current = currentIndex();
    indexes.push_back(current);
    for (int step : {1, -1}) {
        int index = current + step;
        // Adding the count first keeps -1 from staying negative under %.
        if (isEndless()) index = (index + pageCount_) % pageCount_;
        if (index >= 0 && index < pageCount_ && std::find(indexes.begin(), indexes.end(), index) == indexes.end()) {
            indexes.push_back(index);
        }
    }
    return indexes;
}

void PagedCarousel::currentIndexChanged() { showPages(); }

void PagedCarousel::showPages() {
    const auto wanted = neighbourhood();
    // Leaving views are pooled before new ones are requested, so the data source can dequeue them
    // in this same pass.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::find(wanted.begin(), wanted.end(), it->first) != wanted.end()) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        reusable_.push_back(it->second);
        it = visible_.erase(it);
    }
    auto source = dataSource_.lock();
    for (int index : wanted) {
        if (visible_.count(index) || !source) continue;
        if (auto view = source->cellForPageAtIndex(*this, index)) {
            addSubview(view);
            visible_[index] = view;
        }
    }
    setNeedsLayout();
}

void PagedCarousel::layoutSubviews() {
    Carousel::layoutSubviews();
    const ui::Size size = bounds().size;
    const ui::Point centre{(size.width - pageSize_.width) / 2, (size.height - pageSize_.height) / 2};
    const int current = currentIndex();
    for (auto& [index, view] : visible_) {
        // A neighbour sits one page before or after the current one, wrapped or not.
        int offset = index - current;
        // Turns a wrapped neighbour into one step: of five pages, page 4 seen from page 0 goes
        // from 4 to -1, and page 0 seen from page 4 from -4 to 1.
        if (offset > 1) offset -= pageCount_;
        if (offset < -1) offset += pageCount_;
        const ui::Point origin = isVertical() ? ui::Point{centre.x, centre.y + offset * pageSize_.height}
                                              : ui::Point{centre.x + offset * pageSize_.width, centre.y};
        view->setFrame({origin, pageSize_});
        view->setAlpha(offset == 0 ? 1 : minimumPageAlpha_);
    }
}

int PagedCarousel::pageIndexAt(ui::Point point) const {
    for (const auto& [index, view] : visible_) {
        if (view->frame().contains(point)) return index;
    }
    return -1;
}

void PagedCarousel::pageTapped(int index) {
    if (auto delegate = delegate_.lock()) delegate->didSelectPage(*this, index);
}

}  // namespace vyx::kits
