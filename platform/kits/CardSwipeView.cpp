/*
 * Keeps a stack of cards, top first, and lets a pan drag the top one away. loadViews fills the
 * stack from the data source and places the lower cards; panned moves the held card and, on
 * release, asks directionOf whether it leaves. Drags and swipeTopView share removeTop, which
 * reports the swipe and refills the stack.
 */
#include "platform/kits/CardSwipeView.h"

#include <cmath>
#include <utility>

namespace vyx::kits {

namespace card_swipe_view_cpp {
constexpr double kLowerCardStep = 8;
// A card let go past this share of the stack's size is swiped away.
constexpr double kSwipeShare = 0.25;
}  // namespace card_swipe_view_cpp

std::shared_ptr<CardSwipeView> CardSwipeView::create(const ui::Rect& frame) {
    auto cards = std::make_shared<CardSwipeView>(frame);
    cards->pan_ = ui::PanGestureRecognizer::create();
    // The view holds the recognizer, so a strong capture in its callback would keep both alive for
    // good.
    cards->pan_->addTarget(cards, [weak = cards->weakSelf<CardSwipeView>()](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->panned(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    cards->addGestureRecognizer(cards->pan_);
    return cards;
}

CardSwipeView::CardSwipeView(const ui::Rect& frame) : ui::View(frame) {}

void CardSwipeView::loadViews() {
    auto source = dataSource_.lock();
    while (source && static_cast<int>(activeViews_.size()) < numberOfActiveViews_) {
        auto card = source->nextViewForCardSwipeView(*this);
        if (!card) break;
        card->setFrame(bounds());
        // Index 0 is the rearmost subview, so each new card goes beneath those loaded before it.
        insertSubview(card, 0);
        activeViews_.push_back(std::move(card));
    }
    placeLowerCards();
}

void CardSwipeView::discardViews() {
    for (const auto& card : activeViews_) card->removeFromSuperview();
    activeViews_.clear();
    dragged_.reset();
}

void CardSwipeView::placeLowerCards() {
    const int count = static_cast<int>(activeViews_.size());
    // A card that has just become the top may still have its lower place, 8 points down, and is
    // moved back up.
    if (count > 0) activeViews_.front()->setFrame(bounds());
    auto animator = animator_.lock();
    for (int index = 1; index < count; ++index) {
        const auto& card = activeViews_[index];
        if (animator) {
            animator->animateView(*this, card, index, count);
        } else {
            card->setFrame(bounds().offsetBy(0, card_swipe_view_cpp::kLowerCardStep * index));
        }
    }
}

void CardSwipeView::swipeTopView(unsigned direction) {
    if (activeViews_.empty()) return;
    // Letting go of the held card makes the rest of a running pan return early, so no cancel or
    // gesture end follows.
    dragged_.reset();
    removeTop(direction);
}

void CardSwipeView::removeTop(unsigned direction) {
    auto card = activeViews_.front();
    activeViews_.erase(activeViews_.begin());
    card->removeFromSuperview();
    // The delegate hears of the swipe before the refill, so at that moment the stack is one card
    // short.
    if (auto delegate = delegate_.lock()) delegate->didSwipeView(*this, card, direction);
    loadViews();
}

unsigned CardSwipeView::directionOf(ui::Point translation) const {
    using namespace card_swipe_view_cpp;
    unsigned direction = CardSwipeNone;
    // The longer axis alone decides, ties going to the horizontal. In a 200 by 300 stack the
    // limits are 50 and 75, so {60, 70} gives none: 70 is too short and the 60 across is not
    // considered.
    if (std::abs(translation.x) >= std::abs(translation.y)) {
        if (std::abs(translation.x) >= bounds().width() * kSwipeShare) direction = translation.x < 0 ? CardSwipeLeft : CardSwipeRight;
    } else if (std::abs(translation.y) >= bounds().height() * kSwipeShare) {
        direction = translation.y < 0 ? CardSwipeUp : CardSwipeDown;
    }
    // A direction that is not allowed becomes none: Up is 4, and 4 & (1 | 2) is 0.
    return direction & allowedDirection_;
}

void CardSwipeView::panned(ui::PanGestureRecognizer& pan) {
    const ui::Point location = pan.locationInView(this);
    const ui::Point translation = pan.translationInView(this);
    auto delegate = delegate_.lock();
    switch (pan.state()) {
        case ui::GestureState::Began: {
            auto top = topView();
            // With no card held, the later states of this pan do nothing.
            if (!top || !top->frame().contains(location)) return;
            dragged_ = top;
            restingCenter_ = top->center();
            if (delegate) delegate->didStartSwipingView(*this, top, location);
            break;
        }
        case ui::GestureState::Changed:
            if (!dragged_) return;
            dragged_->setCenter({restingCenter_.x + translation.x, restingCenter_.y + translation.y});
            if (delegate) delegate->swipingView(*this, dragged_, translation);
            break;
        case ui::GestureState::Ended:
        case ui::GestureState::Cancelled: {
            if (!dragged_) return;
            auto card = std::exchange(dragged_, nullptr);
            // A cancelled gesture never swipes, however far the card was moved.
            const unsigned direction = pan.state() == ui::GestureState::Ended ? directionOf(translation) : CardSwipeNone;
            if (direction != CardSwipeNone && card == topView()) {
                removeTop(direction);
            } else {
                card->setCenter(restingCenter_);
                if (delegate) delegate->didCancelSwipe(*this, card);
            }
            // The top is read again after a possible refill, so this is the next card, or null if
            // none is left.
            if (delegate) delegate->didEndSwipingView(*this, topView(), location);
            break;
        }
        default:
            break;
    }
}

}  // namespace vyx::kits
