/*
 * Shows a placeholder in a table or grid that has no items. install puts it, hidden, at the back
 * of the list; a reload then counts the items and, at zero, asks the source for the picture,
 * title, button image and offset. Layout stacks the parts that are present around the middle of
 * the list. Taps on the block or the button go to the delegate, while other touches are left to
 * the list.
 */
#include "platform/kits/EmptyDataSet.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx::kits {

// The list must not be null. An earlier placeholder is removed along with its source and delegate,
// so both have to be set again on the new one.
std::shared_ptr<EmptyDataSetView> EmptyDataSetView::install(const std::shared_ptr<ui::ScrollView>& list) {
    if (auto old = findIn(*list)) old->removeFromSuperview();
    auto placeholder = std::make_shared<EmptyDataSetView>();
    // This cannot happen in the constructor: build calls shared_from_this, which needs a
    // shared_ptr that already owns the object.
    placeholder->build();
    placeholder->setHidden(true);
    placeholder->setFrame({ui::Point{}, list->bounds().size});
    list->insertSubview(placeholder, 0);
    return placeholder;
}

std::shared_ptr<EmptyDataSetView> EmptyDataSetView::findIn(const ui::ScrollView& list) {
    for (const auto& view : list.subviews()) {
        if (auto found = std::dynamic_pointer_cast<EmptyDataSetView>(view)) return found;
    }
    return nullptr;
}

EmptyDataSetView::EmptyDataSetView() : ui::View(ui::Rect{}) {}

void EmptyDataSetView::build() {
    contentView_ = ui::View::create();
    imageView_ = ui::ImageView::create();
    imageView_->setUserInteractionEnabled(false);
    titleLabel_ = ui::Label::create();
    titleLabel_->setUserInteractionEnabled(false);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    button_ = ui::Button::create(ui::ButtonType::Custom);
    // Nothing shows until the first reload has asked the source.
    for (const auto& view : {ui::ViewPtr(imageView_), ui::ViewPtr(titleLabel_), ui::ViewPtr(button_)})
        view->setHidden(true);
    contentView_->addSubview(imageView_);
    contentView_->addSubview(titleLabel_);
    addSubview(contentView_);
    addSubview(button_);

    auto tap = ui::TapGestureRecognizer::create();
    // The handler hangs on a child this view owns, so capturing a strong pointer would form a
    // cycle and keep the view alive.
    tap->addTarget(shared_from_this(), [weak = weakSelf<EmptyDataSetView>()](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->tappedView();
    });
    contentView_->addGestureRecognizer(tap);
    button_->addTarget(shared_from_this(), [weak = weakSelf<EmptyDataSetView>()](ui::Control&) {
        if (auto self = weak.lock()) self->tappedButton();
    }, ui::ControlEvent::TouchUpInside);
}

std::shared_ptr<ui::ScrollView> EmptyDataSetView::list() const {
    return std::dynamic_pointer_cast<ui::ScrollView>(superview());
}

// Adds up the items of all sections. A list that is neither a table nor a grid counts as 0, so its
// placeholder shows whenever there is a source.
int EmptyDataSetView::itemCount(ui::ScrollView& list) {
    int count = 0;
    if (auto* table = dynamic_cast<ui::TableView*>(&list)) {
        for (int section = 0, sections = table->numberOfSections(); section < sections; ++section)
            count += table->numberOfRowsInSection(section);
    } else if (auto* grid = dynamic_cast<ui::CollectionView*>(&list)) {
        for (int section = 0, sections = grid->numberOfSections(); section < sections; ++section)
            count += grid->numberOfItemsInSection(section);
    }
    return count;
}

void EmptyDataSetView::reloadEmptyDataSet() {
    auto list = this->list();
    if (!list) return;
    // Stored even when the placeholder stays hidden, because listDidLayout compares against it to
    // notice a change.
    countAtReload_ = itemCount(*list);
    auto source = source_.lock();
    bool shows = source && *countAtReload_ == 0;
    setHidden(!shows);
    if (!shows) return;

    auto image = source->imageForEmptyDataSet(*list);
    imageView_->setImage(image);
    // layoutSubviews reads the picture's size without a null check, so the view must be hidden
    // whenever there is no picture.
    imageView_->setHidden(!image);
    auto title = source->titleForEmptyDataSet(*list);
    titleLabel_->setAttributedText(title);
    titleLabel_->setHidden(!title || title->empty());
    auto buttonImage = source->buttonImageForEmptyDataSet(*list, ui::ControlState::Normal);
    button_->setImage(buttonImage, ui::ControlState::Normal);
    button_->setHidden(!buttonImage);
    verticalOffset_ = source->verticalOffsetForEmptyDataSet(*list);

    setFrame({ui::Point{}, list->bounds().size});
    setNeedsLayout();
    layoutIfNeeded();
}

void EmptyDataSetView::listDidLayout() {
    auto list = this->list();
    if (!list) return;
    if (bounds().size != list->bounds().size) setFrame({ui::Point{}, list->bounds().size});
    // The first layout reloads because no count is stored yet. Later ones compare totals only:
    // going from 0 items to 3 reloads, while replacing 3 items with 3 others does not.
    if (!countAtReload_ || itemCount(*list) != *countAtReload_) reloadEmptyDataSet();
}

void EmptyDataSetView::layoutSubviews() {
    double width = bounds().width();
    std::vector<std::pair<std::shared_ptr<ui::View>, ui::Size>> stack;
    if (!imageView_->isHidden()) stack.emplace_back(imageView_, imageView_->image()->size());
    if (!titleLabel_->isHidden()) {
        // Before the list has a size the width is 0, and subtracting the insets would make it
        // negative.
        double textWidth = std::max(0.0, width - 2 * kTitleInset);
        stack.emplace_back(titleLabel_, ui::Size{textWidth, titleLabel_->sizeThatFits({textWidth, 0}).height});
    }
    if (!button_->isHidden()) stack.emplace_back(button_, button_->sizeThatFits({}));

    double blockHeight = 0;
    for (const auto& [view, size] : stack) blockHeight += size.height;
    if (!stack.empty()) blockHeight += kVerticalSpace * double(stack.size() - 1);
    // Centres the stack, then shifts it; a positive offset moves it down. A lone picture 100 high
    // in a list 400 high starts at 150, or at 120 with an offset of -30.
    double top = (bounds().height() - blockHeight) / 2 + verticalOffset_;

    // The picture and title form the block that takes taps; the button sits below it.
    double blockBottom = top;
    double y = top;
    for (const auto& [view, size] : stack) {
        ui::Rect frame{(width - size.width) / 2, y, size.width, size.height};
        if (view == button_) {
            button_->setFrame(frame);
        } else {
            // The picture and title are children of contentView_, which itself starts at top, so
            // top is taken off here. The button is a direct child of this view and keeps its frame
            // as computed.
            view->setFrame(frame.offsetBy(0, -top));
            blockBottom = frame.maxY();
        }
        y += size.height + kVerticalSpace;
    }
    // With only a button showing, blockBottom still equals top and the tappable block has no
    // height.
    contentView_->setFrame({0, top, width, blockBottom - top});
}

std::shared_ptr<ui::View> EmptyDataSetView::hitTest(ui::Point point) {
    // The picture and title take no touches themselves, so a touch on them lands on contentView_.
    // A hit on the bare background becomes null, which keeps the placeholder from claiming touches
    // outside the block and button.
    auto hit = ui::View::hitTest(point);
    if (hit == contentView_ || std::dynamic_pointer_cast<ui::Control>(hit)) return hit;
    return nullptr;
}

void EmptyDataSetView::tappedView() {
    auto list = this->list();
    // The delegate gets the list by reference, so a tap is dropped once the placeholder is out of
    // its list.
    if (auto delegate = delegate_.lock(); delegate && list) delegate->emptyDataSetDidTapView(*list, *this);
}

void EmptyDataSetView::tappedButton() {
    auto list = this->list();
    if (auto delegate = delegate_.lock(); delegate && list) delegate->emptyDataSetDidTapButton(*list, *button_);
}

}  // namespace vyx::kits
