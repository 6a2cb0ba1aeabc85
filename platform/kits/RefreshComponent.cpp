/*
 * Keeps the refresh state and the label that shows its title, and runs the owner's block when a
 * refresh starts. State changes go through setState, which stores the state, updates the label and
 * then calls the subclass's stateDidChange.
 */
#include "platform/kits/RefreshComponent.h"

#include "platform/ui/Font.h"

namespace vyx::kits {

RefreshComponent::RefreshComponent(Block block, double height) : View({0, 0, 0, height}), block_(std::move(block)) {}

void RefreshComponent::build() {
    stateLabel_ = ui::Label::create();
    stateLabel_->setFont(ui::Font::boldSystemFont(14));
    stateLabel_->setTextColor(ui::Color::white(0.4));
    stateLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(stateLabel_);
    // Needs the label made above, and already calls the subclass's stateDidChange.
    setState(RefreshState::Idle);
}

void RefreshComponent::beginRefreshing() {
    if (state_ == RefreshState::Refreshing || state_ == RefreshState::NoMoreData) return;
    // Set before the block runs, so a block that calls endRefreshing at once does get back to
    // Idle.
    setState(RefreshState::Refreshing);
    // The block may end the refresh or drop the list; keep this strip alive through it.
    auto keep = self<RefreshComponent>();
    if (block_) block_();
}

void RefreshComponent::endRefreshing() {
    if (state_ == RefreshState::Refreshing) setState(RefreshState::Idle);
}

void RefreshComponent::setTitle(const std::string& title, RefreshState state) {
    titles_[state] = title;
    // Before build there is no label; the title is stored and shown when its state is next set.
    if (state == state_ && stateLabel_) stateLabel_->setText(title);
}

std::string RefreshComponent::titleForState(RefreshState state) const {
    auto found = titles_.find(state);
    return found == titles_.end() ? std::string() : found->second;
}

std::shared_ptr<ui::ScrollView> RefreshComponent::scrollView() const {
    return std::dynamic_pointer_cast<ui::ScrollView>(superview());
}

void RefreshComponent::setState(RefreshState state) {
    state_ = state;
    stateLabel_->setText(titleForState(state));
    stateDidChange();
}

}  // namespace vyx::kits
