/*
 * Computes the frames of items, headers and footers by packing items greedily into lines and
 * stacking lines and sections along the scroll axis. The arithmetic uses main (scrolling) and
 * cross coordinates, and flowRect turns them into x and y, so both directions share one path.
 * Setters only mark the result stale and ask the view for layout; queries have the view prepare
 * first and read the stored sections only if the layout is then prepared.
 */
#include "platform/ui/FlowLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace vyx::ui {
namespace flow_layout_cpp {

// Rounding must not push an item that fits exactly onto the next line.
constexpr double kFitTolerance = 1e-9;

// A negative size would move the running position backwards and make frames overlap, so it counts
// as zero.
Size nonNegative(Size size) {
    return {std::max(0.0, size.width), std::max(0.0, size.height)};
}

}  // namespace flow_layout_cpp

std::shared_ptr<FlowLayout> FlowLayout::create() {
    return std::make_shared<FlowLayout>();
}

void FlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

void FlowLayout::setItemSize(Size size) {
    itemSize_ = size;
    invalidateLayout();
}

void FlowLayout::setMinimumLineSpacing(double spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void FlowLayout::setMinimumInteritemSpacing(double spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void FlowLayout::setSectionInset(const EdgeInsets& insets) {
    sectionInset_ = insets;
    invalidateLayout();
}

void FlowLayout::setHeaderReferenceSize(Size size) {
    headerReferenceSize_ = size;
    invalidateLayout();
}

void FlowLayout::setFooterReferenceSize(Size size) {
    footerReferenceSize_ = size;
    invalidateLayout();
}

// The old frames stay in place; only the flag drops, so several setters in a row do no layout work
// themselves.
void FlowLayout::invalidateLayout() {
    prepared_ = false;
    if (auto view = collectionView()) view->setNeedsLayout();
}

// Preparation goes through the view, and the flag is read afterwards, because callers must answer
// with an empty size or no frame while it is still false.
bool FlowLayout::ensurePrepared() {
    auto view = collectionView();
    if (view) view->prepareLayout();
    return prepared_;
}

Size FlowLayout::collectionViewContentSize() {
    return ensurePrepared() ? contentSize_ : Size{};
}

std::optional<Rect> FlowLayout::frameForItem(const IndexPath& indexPath) {
    // Negative indexes are ruled out before the cast to size_t, which would turn them into huge
    // positions.
    if (!ensurePrepared() || indexPath.section < 0 || indexPath.section >= int(sections_.size())) return std::nullopt;
    const auto& items = sections_[std::size_t(indexPath.section)].items;
    if (indexPath.row < 0 || indexPath.row >= int(items.size())) return std::nullopt;
    return items[std::size_t(indexPath.row)];
}

std::optional<Rect> FlowLayout::frameForSupplementaryView(const std::string& kind, int section) {
    if (!ensurePrepared() || section < 0 || section >= int(sections_.size())) return std::nullopt;
    const auto& s = sections_[std::size_t(section)];
    if (kind == kCollectionElementKindSectionHeader) return s.header;
    if (kind == kCollectionElementKindSectionFooter) return s.footer;
    return std::nullopt;
}

// Main 50, cross 10, main size 44 and cross size 100 give {10, 50, 100, 44} when scrolling
// vertically and {50, 10, 44, 100} horizontally.
Rect FlowLayout::flowRect(double main, double cross, double mainSize, double crossSize) const {
    return scrollDirection_ == CollectionViewScrollDirection::Vertical ? Rect{cross, main, crossSize, mainSize}
                                                                       : Rect{main, cross, mainSize, crossSize};
}

void FlowLayout::prepare(CollectionView& view) {
    bool vertical = scrollDirection_ == CollectionViewScrollDirection::Vertical;
    const EdgeInsets& inset = view.contentInset();
    // Only the content insets across the scroll direction narrow the lines: a width of 375 with 10
    // on each side leaves 355. Insets larger than the view give 0, not a negative extent.
    double cross = std::max(0.0, vertical ? view.bounds().width() - inset.left - inset.right
                                          : view.bounds().height() - inset.top - inset.bottom);
    int sections = view.numberOfSections();
    // The sections must exist before the loop, since layOutSection writes into them by index;
    // assigning also discards the frames of the previous pass.
    sections_.assign(std::size_t(sections), {});
    double main = 0;
    for (int s = 0; s < sections; ++s) layOutSection(view, s, cross, main);
    contentSize_ = vertical ? Size{cross, main} : Size{main, cross};
    prepared_ = true;
}

// Lays section `s` out from `main` on, which it leaves at the section's end.
void FlowLayout::layOutSection(CollectionView& view, int s, double cross, double& main) {
    using flow_layout_cpp::nonNegative;
    bool vertical = scrollDirection_ == CollectionViewScrollDirection::Vertical;
    // A delegate that does not implement the flow layout protocol casts to null, and the layout's
    // own properties then apply.
    auto delegate = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view.delegate());
    // Puts one per-section question to the delegate; no delegate or no answer means the fallback.
    auto ask = [&](auto question, auto fallback) {
        auto answer = delegate ? ((*delegate).*question)(view, *this, s) : std::nullopt;
        return answer.value_or(fallback);
    };
    EdgeInsets inset = ask(&CollectionViewDelegateFlowLayout::insetForSectionAtIndex, sectionInset_);
    double lineSpacing = ask(&CollectionViewDelegateFlowLayout::minimumLineSpacingForSectionAtIndex, minimumLineSpacing_);
    double itemSpacing =
        ask(&CollectionViewDelegateFlowLayout::minimumInteritemSpacingForSectionAtIndex, minimumInteritemSpacing_);
    Size header = nonNegative(ask(&CollectionViewDelegateFlowLayout::referenceSizeForHeaderInSection, headerReferenceSize_));
    Size footer = nonNegative(ask(&CollectionViewDelegateFlowLayout::referenceSizeForFooterInSection, footerReferenceSize_));
    auto mainOf = [vertical](Size size) { return vertical ? size.height : size.width; };
    auto crossOf = [vertical](Size size) { return vertical ? size.width : size.height; };

    Section& section = sections_[std::size_t(s)];
    double start = main;
    if (mainOf(header) > 0) {
        // Headers and footers span the full cross extent from 0. The section inset moves only the
        // items.
        section.header = flowRect(main, 0, mainOf(header), cross);
        main += mainOf(header);
    }
    double crossStart = vertical ? inset.left : inset.top;
    double available = cross - crossStart - (vertical ? inset.right : inset.bottom);
    main += vertical ? inset.top : inset.left;

    int count = view.numberOfItemsInSection(s);
    // All sizes are collected before lines are broken, because a line is closed by looking at the
    // size of the next item.
    std::vector<Size> sizes(std::size_t(count), nonNegative(itemSize_));
    if (delegate)
        for (int i = 0; i < count; ++i)
            if (auto size = delegate->sizeForItemAtIndexPath(view, *this, {s, i})) sizes[std::size_t(i)] = nonNegative(*size);
    section.items.resize(std::size_t(count));
    // Each line takes its first item without a fit test, so an item wider than the line gets one
    // to itself and the loop always advances.
    for (std::size_t first = 0; first < sizes.size();) {
        std::size_t end = first + 1;
        double used = crossOf(sizes[first]);
        while (end < sizes.size() &&
               used + itemSpacing + crossOf(sizes[end]) <= available + flow_layout_cpp::kFitTolerance)
            used += itemSpacing + crossOf(sizes[end++]);
        bool lastLine = end == sizes.size();
        std::size_t items = end - first;
        // Every line but the last spreads its leftover space over the gaps. With 320 available,
        // three items of 100 and a spacing of 5, used is 310 and the gap becomes 5 + 10 / 2 = 10.
        // The last line keeps the minimum spacing, and the test for more than one item avoids
        // dividing by zero.
        double gap = !lastLine && items > 1 ? itemSpacing + (available - used) / double(items - 1) : itemSpacing;
        double lineMain = 0;
        for (std::size_t i = first; i < end; ++i) lineMain = std::max(lineMain, mainOf(sizes[i]));
        double at = crossStart;
        for (std::size_t i = first; i < end; ++i) {
            section.items[i] = flowRect(main + (lineMain - mainOf(sizes[i])) / 2, at, mainOf(sizes[i]), crossOf(sizes[i]));
            at += crossOf(sizes[i]) + gap;
        }
        // Line spacing goes between lines only, so none is left before the closing inset.
        main += lineMain + (lastLine ? 0 : lineSpacing);
        first = end;
    }
    // Both insets count even for a section without items, which therefore still takes up space.
    main += vertical ? inset.bottom : inset.right;
    if (mainOf(footer) > 0) {
        section.footer = flowRect(main, 0, mainOf(footer), cross);
        main += mainOf(footer);
    }
    // The extent runs from before the header to after the footer, insets included.
    section.extent = flowRect(start, 0, main - start, cross);
}

}  // namespace vyx::ui
