/*
 * Shows a row of round item buttons and carries a tap from the main thread to the delegate and
 * back. A tap selects the item, turns loading on and calls the delegate on the global queue;
 * stopLoadingAnimation later returns to the main queue to turn loading off. The selection is kept
 * as a name, and showSelection repaints the buttons from it after each change.
 */
#include "platform/kits/StickerStripView.h"

#include "platform/core/Queues.h"
#include "platform/ui/Font.h"

namespace vyx::kits {

std::shared_ptr<StickerStripView> StickerStripView::create(const ui::Rect& frame) {
    auto strip = std::make_shared<StickerStripView>(frame);
    // Done after construction: a strip made with the constructor alone has no scroll view or
    // loading label, which the other methods use unchecked.
    strip->build();
    return strip;
}

void StickerStripView::build() {
    setBackgroundColor(ui::Color::black().withAlpha(0.6));
    scrollView_ = ui::ScrollView::create(bounds());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    loadingLabel_ = ui::Label::create(bounds());
    loadingLabel_->setText("加载中...");
    loadingLabel_->setTextColor(ui::Color::whiteColor());
    loadingLabel_->setFont(ui::Font::systemFont(14));
    loadingLabel_->setTextAlignment(ui::TextAlignment::Center);
    loadingLabel_->setBackgroundColor(ui::Color::black().withAlpha(0.4));
    loadingLabel_->setHidden(true);
    // Added after the scroll view, so the label covers the items while it is visible.
    addSubview(loadingLabel_);
}

// Rebuilds all the buttons but leaves selectedItem_ alone, so a name that is also in the new list
// stays highlighted.
void StickerStripView::setItemsArray(std::vector<std::string> items) {
    items_ = std::move(items);
    for (const auto& button : itemButtons_) button->removeFromSuperview();
    itemButtons_.clear();
    const double y = (bounds().height() - kItemSide) / 2;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // With a side of 60 and a spacing of 10, the buttons start at x = 10, 80, 150; three items
        // make the content 220 wide.
        auto button = ui::Button::create(
            ui::ButtonType::Custom, {kItemSpacing + i * (kItemSide + kItemSpacing), y, kItemSide, kItemSide});
        button->setTitle(items_[i], ui::ControlState::Normal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
        button->setTitleFont(ui::Font::systemFont(9));
        button->setImage(ui::Image::named(items_[i]), ui::ControlState::Normal);
        button->layer()->setCornerRadius(kItemSide / 2);
        button->setClipsToBounds(true);
        // The strip owns the button and the button its handler, so a strong capture of the strip
        // would keep all of them alive.
        button->addTarget(
            self(),
            [weak = weakSelf<StickerStripView>(), i](ui::Control&) {
                if (auto strip = weak.lock()) strip->itemTapped(i);
            },
            ui::ControlEvent::TouchUpInside);
        scrollView_->addSubview(button);
        itemButtons_.push_back(std::move(button));
    }
    scrollView_->setContentSize({kItemSpacing + items_.size() * (kItemSide + kItemSpacing), bounds().height()});
    showSelection();
}

void StickerStripView::setSelectedItem(const std::string& item) {
    // A name held twice is found once here, but showSelection compares names and highlights both
    // buttons.
    for (const auto& name : items_) {
        if (name != item) continue;
        selectedItem_ = item;
        showSelection();
        return;
    }
}

void StickerStripView::itemTapped(std::size_t index) {
    if (loading_ || index >= items_.size() || items_[index] == selectedItem_) return;
    selectedItem_ = items_[index];
    showSelection();
    // Nobody would end a loading state without a delegate.
    auto listener = delegate_.lock();
    if (!listener) return;
    setLoading(true);
    // The item is copied and the delegate held strongly, so the background call neither reads the
    // strip's members nor loses its listener. The lambda is mutable so that the listener can be
    // moved on to the main queue.
    core::globalQueue().async([listener = std::move(listener), item = selectedItem_]() mutable {
        listener->itemsViewDidSelectedItem(item);
        // The app's objects end on the main thread.
        core::mainQueue().async([last = std::move(listener)] {});
    });
}

void StickerStripView::stopLoadingAnimation() {
    // Loading ends only when the main queue gets to this block, so isLoading() can still be true
    // just after the call.
    core::mainQueue().async([weak = weakSelf<StickerStripView>()] {
        if (auto strip = weak.lock()) strip->setLoading(false);
    });
}

void StickerStripView::showSelection() {
    // Relies on items_ and itemButtons_ having the same length and order, which setItemsArray sets
    // up before calling this.
    for (std::size_t i = 0; i < itemButtons_.size(); ++i) {
        const bool selected = items_[i] == selectedItem_;
        itemButtons_[i]->setSelected(selected);
        itemButtons_[i]->layer()->setBorderWidth(selected ? 2 : 0);
        itemButtons_[i]->layer()->setBorderColor(ui::Color::whiteColor());
    }
}

void StickerStripView::setLoading(bool loading) {
    loading_ = loading;
    loadingLabel_->setHidden(!loading);
    setUserInteractionEnabled(!loading);
}

}  // namespace vyx::kits
