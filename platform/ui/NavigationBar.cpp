/*
 * Turns the top navigation item into views and lines them up. The bar listens to its item through
 * the item's didChange_ hook, and on each change takes the item views off and makes the set again.
 * A rebuild ends by calling layoutSubviews directly, so the frames are right without waiting for a
 * layout pass.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx::ui {
namespace navigation_bar_cpp {

const Font kDefaultTitleFont = Font::boldSystemFont(17);
const Font kDefaultItemFont = Font::systemFont(17);

}  // namespace navigation_bar_cpp

std::shared_ptr<NavigationBar> NavigationBar::create(const Rect& frame) {
    return std::make_shared<NavigationBar>(frame);
}

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {}

NavigationBar::~NavigationBar() {
    // The item can outlive the bar, so its hook is cleared here.
    if (topItem_) topItem_->didChange_ = nullptr;
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
    titleAttributes_ = attributes;
    rebuildItemViews();
}

void NavigationBar::setTopItem(NavigationItemPtr item) {
    if (item == topItem_) return;
    // Without this, later changes to the old item would still rebuild this bar.
    if (topItem_) topItem_->didChange_ = nullptr;
    topItem_ = std::move(item);
    if (topItem_) {
        topItem_->didChange_ = [weak = weakSelf<NavigationBar>()] {
            if (auto bar = weak.lock()) bar->rebuildItemViews();
        };
    }
    rebuildItemViews();
}

void NavigationBar::removeItemViews() {
    auto remove = [this](const ViewPtr& view) {
        // A title view or custom view comes from the item and may have been moved to another
        // parent since; it is taken out only if it is still in this bar.
        if (view && view->superview().get() == this) view->removeFromSuperview();
    };
    remove(titleItemView_);
    for (const auto& view : leftItemViews_) remove(view);
    for (const auto& view : rightItemViews_) remove(view);
    titleItemView_.reset();
    leftItemViews_.clear();
    rightItemViews_.clear();
}

void NavigationBar::rebuildItemViews() {
    removeItemViews();
    if (!topItem_) return;
    if (topItem_->titleView()) {
        titleItemView_ = topItem_->titleView();
    } else if (!topItem_->title().empty()) {
        auto label = Label::create();
        label->setFont(titleAttributes_.font.value_or(navigation_bar_cpp::kDefaultTitleFont));
        label->setTextColor(titleAttributes_.color.value_or(Color::black()));
        label->setText(topItem_->title());
        label->sizeToFit();
        titleItemView_ = label;
    }
    for (const auto& item : topItem_->leftBarButtonItems()) leftItemViews_.push_back(makeItemView(item));
    for (const auto& item : topItem_->rightBarButtonItems()) rightItemViews_.push_back(makeItemView(item));

    // Behind the views screens add to the bar themselves.
    std::size_t index = 0;
    // Title, left and right views take the lowest indices in turn: with a title and two left
    // items, the right items start at index 3.
    if (titleItemView_) insertSubview(titleItemView_, index++);
    for (const auto& view : leftItemViews_) insertSubview(view, index++);
    for (const auto& view : rightItemViews_) insertSubview(view, index++);
    layoutSubviews();
}

ViewPtr NavigationBar::makeItemView(const BarButtonItemPtr& item) {
    if (item->customView()) return item->customView();
    auto button = Button::create(ButtonType::Custom);
    auto normal = item->titleTextAttributes(ControlState::Normal);
    button->setTitleFont(normal.font.value_or(navigation_bar_cpp::kDefaultItemFont));
    for (auto state : {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled}) {
        auto attributes = item->titleTextAttributes(state);
        // A state without a colour of its own takes the bar's tint as it is at the time of the
        // build.
        button->setTitleColor(attributes.color.value_or(tintColor()), state);
    }
    if (!item->title().empty()) button->setTitle(item->title(), ControlState::Normal);
    if (item->image()) button->setImage(item->image(), ControlState::Normal);
    button->setEnabled(item->isEnabled());
    std::weak_ptr<BarButtonItem> weakItem = item;
    button->addTarget(
        item,
        [weakItem](Control&) {
            if (auto pressed = weakItem.lock()) pressed->sendAction();
        },
        ControlEvent::TouchUpInside);
    auto fits = button->sizeThatFits({0, 0});
    // The margin makes the button wider than its content: a 12 wide image gives a frame 20 wide
    // and 44 high.
    button->setFrame({0, 0, fits.width + kNavigationBarItemMargin, kNavigationBarHeight});
    return button;
}

void NavigationBar::layoutSubviews() {
    double width = bounds().width();
    double height = bounds().height();
    // Keeps the view's size, centres it vertically and returns its width for the caller to step
    // by. In a 44 high bar a 30 high view lands at y 7.
    auto place = [height](const ViewPtr& view, double x) {
        Size size = view->frame().size;
        view->setFrame({x, (height - size.height) / 2, size.width, size.height});
        return size.width;
    };
    double x = kNavigationBarItemMargin;
    for (const auto& view : leftItemViews_) x += place(view, x) + kNavigationBarItemMargin;
    // From here x is the right limit of the next item, so the first right item is the outermost.
    // At width 375 a 60 wide item starts at 367 - 60 = 307, and the next one ends at 299.
    x = width - kNavigationBarItemMargin;
    for (const auto& view : rightItemViews_) x -= place(view, x - view->frame().width()) + kNavigationBarItemMargin;
    // Centred on the whole bar, not on the gap between the items, so their widths do not shift it.
    if (titleItemView_) place(titleItemView_, (width - titleItemView_->frame().width()) / 2);
}

}  // namespace vyx::ui
