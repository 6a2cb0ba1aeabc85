#pragma once
// Stands in for the cycling carousel package in its text-only mode: one line of a list of
// texts at a time, moving on to the next line by itself, in a cell that the owner may make
// of its own class and fills per line; a tap is reported with the line's index.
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
#include "platform/ui/Label.h"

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

    static std::shared_ptr<CyclingCarousel> create(const ui::Rect& frame = {});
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

protected:
    int pageCount() const override { return static_cast<int>(titles_.size()); }
    int pageIndexAt(ui::Point point) const override;
    void currentIndexChanged() override;
    void pageTapped(int index) override;
    void layoutSubviews() override;

private:
    void fillCell();

    std::weak_ptr<CyclingCarouselDelegate> delegate_;
    bool onlyDisplayText_ = false;
    CellFactory factory_;
    std::vector<std::string> titles_;
    ui::ViewPtr cell_;
};

}  // namespace vyx::kits
