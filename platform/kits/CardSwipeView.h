#pragma once
// Stands in for the card-swipe package: a stack of cards the user drags away one by one.
// It keeps `numberOfActiveViews` cards alive, asking its data source for each next card; the
// top card follows the finger and, let go far enough in an allowed direction, is swiped
// away (else it snaps back). The delegate hears a swipe start, move, complete or cancel, and
// then that the user's gesture ended, with the new top card in place. A swipe made by
// program (swipeTopView) is reported as completed like any swipe but is no gesture of the
// user, so no gesture end follows it. The cards below the top are placed by the animator,
// which the owner may replace.
//
//   cards->setDataSource(weakSelf<WantSee>()); cards->setDelegate(weakSelf<WantSee>());
//   cards->loadViews();                     // fills the stack
//   cards->swipeTopView(kits::CardSwipeDirection::Left);
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/View.h"

namespace vyx::kits {

enum CardSwipeDirection : unsigned { CardSwipeNone = 0, CardSwipeLeft = 1, CardSwipeRight = 2, CardSwipeUp = 4, CardSwipeDown = 8 };

class CardSwipeView;

class CardSwipeViewDataSource {
public:
    virtual ~CardSwipeViewDataSource() = default;
    // The next card, or null when there is none to add now.
    virtual ui::ViewPtr nextViewForCardSwipeView(CardSwipeView& cards) = 0;
};

class CardSwipeViewDelegate {
public:
    virtual ~CardSwipeViewDelegate() = default;
    virtual void didStartSwipingView(CardSwipeView&, const ui::ViewPtr& /*card*/, ui::Point /*location*/) {}
    virtual void swipingView(CardSwipeView&, const ui::ViewPtr& /*card*/, ui::Point /*translation*/) {}
    virtual void didSwipeView(CardSwipeView&, const ui::ViewPtr& /*card*/, unsigned /*direction*/) {}
    virtual void didCancelSwipe(CardSwipeView&, const ui::ViewPtr& /*card*/) {}
    // The user's drag ended; the stack's top card is already the one now shown.
    virtual void didEndSwipingView(CardSwipeView&, const ui::ViewPtr& /*card*/, ui::Point /*location*/) {}
};

class CardSwipeViewAnimator {
public:
    virtual ~CardSwipeViewAnimator() = default;
    // Places a card below the top one; `index` 1 is right under the top.
    virtual void animateView(CardSwipeView& cards, const ui::ViewPtr& card, int index, int count) = 0;
};

class CardSwipeView : public ui::View {
public:
    static std::shared_ptr<CardSwipeView> create(const ui::Rect& frame = {});
    explicit CardSwipeView(const ui::Rect& frame = {});

    int numberOfActiveViews() const { return numberOfActiveViews_; }
    void setNumberOfActiveViews(int count) { numberOfActiveViews_ = count; }
    unsigned allowedDirection() const { return allowedDirection_; }
    void setAllowedDirection(unsigned directions) { allowedDirection_ = directions; }
    void setDataSource(const std::weak_ptr<CardSwipeViewDataSource>& source) { dataSource_ = source; }
    void setDelegate(const std::weak_ptr<CardSwipeViewDelegate>& delegate) { delegate_ = delegate; }
    // Null: each lower card sits 8 points lower than the one above it.
    void setViewAnimator(const std::weak_ptr<CardSwipeViewAnimator>& animator) { animator_ = animator; }

    // The cards alive, top first.
    const std::vector<ui::ViewPtr>& activeViews() const { return activeViews_; }
    ui::ViewPtr topView() const { return activeViews_.empty() ? nullptr : activeViews_.front(); }

    // Asks for cards until the stack is full or the data source has none.
    void loadViews();
    // Throws every card away.
    void discardViews();
    // Swipes the top card away by program; nothing without cards.
    void swipeTopView(unsigned direction);

private:
    void panned(ui::PanGestureRecognizer& pan);
    void placeLowerCards();
    unsigned directionOf(ui::Point translation) const;
    void removeTop(unsigned direction);

    int numberOfActiveViews_ = 4;
    unsigned allowedDirection_ = CardSwipeLeft | CardSwipeRight;
    std::weak_ptr<CardSwipeViewDataSource> dataSource_;
    std::weak_ptr<CardSwipeViewDelegate> delegate_;
    std::weak_ptr<CardSwipeViewAnimator> animator_;
    std::vector<ui::ViewPtr> activeViews_;
    std::shared_ptr<ui::PanGestureRecognizer> pan_;
    ui::ViewPtr dragged_;  // the top card while the finger holds it
    ui::Point restingCenter_;
};

}  // namespace vyx::kits
