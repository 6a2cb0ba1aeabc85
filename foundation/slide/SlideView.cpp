/*
 * Lays titles out as buttons in a scrolling strip, marks the chosen one with its own font, colour
 * and underline, and slides it towards the middle. setSlideArray stores the titles and builds the
 * buttons; a tap or setWillShowItemIdx then leads to select, which tells the delegate, restyles
 * the old and new buttons, moves the line and schedules slideToCentre. alongBtn_ is the button
 * styled as selected, while lastClickedBtn_ is the last one reported to the delegate. Building
 * selects nothing, so an owner that wants a first choice calls autoAdjust or setWillShowItemIdx.
 */
#include "foundation/slide/SlideView.h"

#include <algorithm>

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/core/Queues.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace slide_view_cpp {

constexpr double kItemGap = 8;       // before each button
constexpr double kItemPadding = 10;  // added to the title's width

std::string titleOf(const ui::Button& button) {
    return button.titleForState(ui::ControlState::Normal).value_or("");
}

}  // namespace slide_view_cpp

std::shared_ptr<SlideView> SlideView::create(const ui::Rect& frame, std::vector<std::string> titles) {
    // The titles come after construction because building the buttons calls shared_from_this,
    // which needs a shared_ptr that already owns the bar.
    auto bar = create(frame);
    bar->setSlideArray(std::move(titles));
    return bar;
}

std::shared_ptr<SlideView> SlideView::create(const ui::Rect& frame) {
    return std::make_shared<SlideView>(frame);
}

SlideView::SlideView(const ui::Rect& frame) : BasisView(frame) {}

void SlideView::setSlideArray(std::vector<std::string> titles) {
    slideDataSource_ = std::move(titles);
    // Each new set of titles starts from the default fonts, so custom fonts have to be set after
    // this call; the colours are kept.
    otherItemFont_ = defaultOtherItemFont();
    selectItemFont_ = defaultSelectItemFont();
    initializeUserInterface();
}

const std::shared_ptr<ui::ScrollView>& SlideView::basisSlideView() {
    if (!basisSlideView_) {
        basisSlideView_ = ui::ScrollView::create({0, 0, bounds().width(), bounds().height()});
        basisSlideView_->setPagingEnabled(false);
        basisSlideView_->setShowsHorizontalScrollIndicator(false);
        basisSlideView_->setShowsVerticalScrollIndicator(false);
        basisSlideView_->setBackgroundColor(ui::Color::clear());
    }
    return basisSlideView_;
}

const std::shared_ptr<ui::View>& SlideView::moveLineView() {
    if (!moveLineView_) {
        // The x of 0 and the width of 60 hold only until the first selection, which fits the line
        // to its button.
        moveLineView_ = ui::View::create({0, basisSlideView()->bounds().height() - 3, 60, 2});
        moveLineView_->setBackgroundColor(moveLineBackgroundColor_);
        moveLineView_->setHidden(isHiddenMoveLine_);
    }
    return moveLineView_;
}

const std::shared_ptr<ui::View>& SlideView::grayView() {
    if (!grayView_) {
        grayView_ = ui::View::create(
            {0, bounds().height() - 0.5, ui::Screen::mainScreen().bounds().width(), 0.5});
        grayView_->setBackgroundColor(separateLineColor_.value_or(HexString::colorWithHexString("f2f2f2")));
        grayView_->setHidden(!enableSeparateLine_);
    }
    return grayView_;
}

double SlideView::titleWidth(const std::string& title, const ui::Font& font) const {
    return StringHelpers::calculateTextWidthWithFont(title, font, bounds().height());
}

void SlideView::initializeUserInterface() {
    using namespace slide_view_cpp;
    addSubview(grayView());
    addSubview(basisSlideView());
    // Added before the buttons, so the line lies beneath them.
    basisSlideView()->addSubview(moveLineView());

    for (const auto& old : items_) old->removeFromSuperview();
    items_.clear();
    // Both may point at buttons just removed. If alongBtn_ stayed, updateContentSize would still
    // add the old title's widening and the next selection would restyle a button no longer in the
    // bar.
    alongBtn_ = nullptr;
    lastClickedBtn_ = nullptr;

    double height = bounds().height();
    // x is the right end of the content so far. Two titles 28 points wide give buttons at 8 and
    // 54, each 38 wide, and x ends at 46 + 46 = 92.
    double x = 0;
    for (std::size_t i = 0; i < slideDataSource_.size(); ++i) {
        const auto& title = slideDataSource_[i];
        double width = titleWidth(title, otherItemFont_);
        auto button = ui::Button::create(ui::ButtonType::Custom, {x + kItemGap, 0, width + kItemPadding, height});
        button->setTitle(title, ui::ControlState::Normal);
        button->setTitleColor(otherItemTextColor_, ui::ControlState::Normal);
        button->setTitleColor(selectItemTextColor_, ui::ControlState::Selected);
        button->setTitleFont(otherItemFont_);
        button->setTag(kSlideViewItemBaseTag + int(i));
        // The button holds this handler, so a strong capture of the button would keep it alive
        // through itself.
        button->addTarget(shared_from_this(), [weak = weakSelf<SlideView>(), item = std::weak_ptr<ui::Button>(button)](
                                                  ui::Control&) {
            auto self = weak.lock();
            auto tapped = item.lock();
            if (self && tapped) self->select(tapped);
        }, ui::ControlEvent::TouchUpInside);
        basisSlideView()->addSubview(button);
        items_.push_back(button);
        x += kItemGap + width + kItemPadding;
    }
    unselectedContentWidth_ = x;
    updateContentSize();
}

// Chooses the first title just as a tap would, so the delegate hears of it; with no titles nothing
// happens.
void SlideView::autoAdjust() {
    setWillShowItemIdx(0);
}

void SlideView::setWillShowItemIdx(int index) {
    if (index < 0 || std::size_t(index) >= items_.size()) return;
    select(items_[std::size_t(index)]);
}

// Expects a button from items_. Neighbours keep their places: a title that widens grows to the
// right only.
void SlideView::select(const std::shared_ptr<ui::Button>& button) {
    using namespace slide_view_cpp;
    if (button == lastClickedBtn_) return;
    if (auto delegate = delegate_.lock()) {
        // Called before any restyling, so during the call the previous title is still the selected
        // one.
        delegate->slideView(*this, *button);
        // Recorded only when a delegate was told, so a title chosen before a delegate is set is
        // still reported when chosen again.
        lastClickedBtn_ = button;
    }
    const std::string title = slide_view_cpp::titleOf(*button);
    // The same button can come through twice when no delegate recorded the first choice; its
    // selected state is then left as it is.
    if (button != alongBtn_) {
        if (alongBtn_) {
            alongBtn_->setSelected(false);
            alongBtn_->setTitleFont(otherItemFont_);
            auto frame = alongBtn_->frame();
            frame.size.width = titleWidth(slide_view_cpp::titleOf(*alongBtn_),
                                          otherItemFont_) + kItemPadding;
            alongBtn_->setFrame(frame);
        }
        button->setSelected(true);
    }
    alongBtn_ = button;
    button->setTitleFont(selectItemFont_);

    double selectedWidth = titleWidth(title, selectItemFont_);
    auto frame = button->frame();
    frame.size.width = selectedWidth + kItemPadding;
    button->setFrame(frame);
    updateContentSize();

    // Runs after the button has its new width, because the line is centred on it. A button at 8
    // that is 50 wide has its middle at 33, so a 13-point line spans 26.5 to 39.5. With no fixed
    // width the line is as wide as the title without its padding.
    auto line = moveLineView()->frame();
    line.size.width = moveLineWidth_ > 0 ? moveLineWidth_ : selectedWidth;
    moveLineView()->setFrame(line);
    moveLineView()->setCenter({button->frame().midX(), bounds().height() - 2});

    if (enableAutoSlide_) {
        // The bar or the button may be gone when the delay ends, for example after new titles;
        // then nothing slides.
        core::mainQueue().after(kAutoSlideDelay, [weak = weakSelf<SlideView>(), item = std::weak_ptr<ui::Button>(button)] {
            auto self = weak.lock();
            auto selected = item.lock();
            if (self && selected) self->slideToCentre(selected);
        });
    }
}

void SlideView::slideToCentre(const std::shared_ptr<ui::Button>& button) {
    const auto& area = basisSlideView();
    double contentWidth = area->contentSize().width;
    double barWidth = bounds().width();
    if (contentWidth <= barWidth) return;
    // The offset is kept within the content. With 600 points of content in a 375-point bar, a
    // button centred at 300 gives 112.5, one at 100 gives 0, and one at 550 gives 362.5, cut to
    // 225. The return above keeps that upper limit positive.
    double offset = std::min(std::max(button->frame().midX() - barWidth / 2, 0.0), contentWidth - barWidth);
    ui::animate(kAutoSlideDuration, [&] { area->setContentOffset({offset, 0}); });
}

void SlideView::setOtherItemFont(const ui::Font& font) {
    otherItemFont_ = font;
    for (const auto& item : items_) item->setTitleFont(font);
}

// Each button gets both colours and picks one by its state, so a change needs no knowledge of
// which title is selected.
void SlideView::applyTitleColors() {
    for (const auto& item : items_) {
        item->setTitleColor(selectItemTextColor_, ui::ControlState::Selected);
        item->setTitleColor(otherItemTextColor_, ui::ControlState::Normal);
    }
}

void SlideView::setOtherItemTextColor(const ui::Color& color) {
    otherItemTextColor_ = color;
    applyTitleColors();
}

void SlideView::setSelectItemTextColor(const ui::Color& color) {
    selectItemTextColor_ = color;
    applyTitleColors();
}

void SlideView::setMoveLineBackgroundColor(const ui::Color& color) {
    moveLineBackgroundColor_ = color;
    moveLineView()->setBackgroundColor(color);
}

void SlideView::setMoveLineHeight(double height) {
    moveLineHeight_ = height;
    auto frame = moveLineView()->frame();
    frame.size.height = height;
    // Leaves one point free below the line: a height of 3 in a 40-point bar gives y = 36 and a
    // lower edge at 39.
    frame.origin.y = basisSlideView()->bounds().height() - height - 1;
    moveLineView()->setFrame(frame);
}

void SlideView::setMoveLineCircular(double radius) {
    moveLineView()->layer()->setCornerRadius(radius);
    moveLineView()->setClipsToBounds(true);
}

void SlideView::setIsHiddenMoveLine(bool hidden) {
    isHiddenMoveLine_ = hidden;
    moveLineView()->setHidden(hidden);
}

// The margin replaces the gap before each button and is also left after the last. With a margin of
// 20, two 28-point titles start at 20 and 78, and the content ends at 136. Steps use the
// unselected widths, so the selected title does not push its neighbours.
void SlideView::setItemXMargin(double margin) {
    using namespace slide_view_cpp;
    itemXMargin_ = margin;
    double x = margin;
    for (const auto& item : items_) {
        auto frame = item->frame();
        frame.origin.x = x;
        item->setFrame(frame);
        x += titleWidth(slide_view_cpp::titleOf(*item), otherItemFont_) + kItemPadding +
             margin;
    }
    // The x that would follow the last button, with no widening of the selected title: a
    // later selection grows it by that title's widening, as it does after building.
    unselectedContentWidth_ = x;
    basisSlideView()->setContentSize({x, bounds().height()});
}

// Adds only what the selected title gains from its larger font: with a base of 92, a title that
// grows from 28 to 40 gives 104. Working from the stored base keeps repeated selections from
// adding up.
void SlideView::updateContentSize() {
    double widening = 0;
    if (alongBtn_) {
        auto title = slide_view_cpp::titleOf(*alongBtn_);
        widening = titleWidth(title, selectItemFont_) - titleWidth(title, otherItemFont_);
    }
    basisSlideView()->setContentSize({unselectedContentWidth_ + widening, bounds().height()});
}

void SlideView::setEnableSeparateLine(bool enable) {
    enableSeparateLine_ = enable;
    grayView()->setHidden(!enable);
}

void SlideView::setSeparateLineColor(const ui::Color& color) {
    separateLineColor_ = color;
    grayView()->setBackgroundColor(color);
}

}  // namespace vyx
