/*
 * Drives a 200 by 300 stack of three cards with simulated drags and swipes by program, and
 * compares the reports with expected logs. One Recorder serves as data source, delegate and, in
 * one test, animator, so the calls of all roles land in a single ordered list. Rising tags
 * identify the cards in the log and in the stack. SetUp fills the stack, so a test begins with
 * cards 1, 2 and 3.
 */
#include "platform/kits/CardSwipeView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::card_swipe_view_test_cpp {

// Hands out cards tagged 1, 2, 3 ... and writes every report into one log.
class Recorder : public CardSwipeViewDataSource, public CardSwipeViewDelegate, public CardSwipeViewAnimator {
public:
    int handedOut = 0;
    // The supply ends when handedOut equals this number, so a test may lower it to the count
    // already handed out but not below.
    int limit = 100;
    std::vector<std::string> log;

    ui::ViewPtr nextViewForCardSwipeView(CardSwipeView&) override {
        if (handedOut == limit) return nullptr;
        auto card = ui::View::create();
        card->setTag(++handedOut);
        return card;
    }
    // swipingView keeps its empty default, so the moves within a drag leave no log entry.
    void didStartSwipingView(CardSwipeView&, const ui::ViewPtr& card, ui::Point) override { note("start", card); }
    void didSwipeView(CardSwipeView&, const ui::ViewPtr& card, unsigned direction) override {
        note("swiped " + std::to_string(direction), card);
    }
    void didCancelSwipe(CardSwipeView&, const ui::ViewPtr& card) override { note("cancelled", card); }
    void didEndSwipingView(CardSwipeView&, const ui::ViewPtr& card, ui::Point) override { note("ended, top", card); }
    void animateView(CardSwipeView&, const ui::ViewPtr& card, int index, int count) override {
        note("place " + std::to_string(index) + "/" + std::to_string(count), card);
    }

private:
    // A null card is written as 0.
    void note(const std::string& what, const ui::ViewPtr& card) { log.push_back(what + " " + std::to_string(card ? card->tag() : 0)); }
};

class CardSwipeViewTest : public vyx::testing::AppTest {
protected:
    ui::ViewPtr window = ui::View::create({0, 0, 375, 667});
    std::shared_ptr<CardSwipeView> cards = CardSwipeView::create({30, 15, 200, 300});
    // The stack keeps only weak pointers to its data source and delegate, so the fixture has to
    // own the recorder.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();

    void SetUp() override {
        AppTest::SetUp();
        window->addSubview(cards);
        cards->setNumberOfActiveViews(3);
        // Down is left out so that one drag can be long enough and still be refused.
        cards->setAllowedDirection(CardSwipeLeft | CardSwipeRight | CardSwipeUp);
        cards->setDataSource(recorder);
        cards->setDelegate(recorder);
        cards->loadViews();
    }
    std::vector<int> tags() const {
        std::vector<int> found;
        for (const auto& card : cards->activeViews()) found.push_back(card->tag());
        return found;
    }
    void dragTop(ui::Point by) { ui::input::drag(cards, {100, 150}, {100 + by.x, 150 + by.y}, 4); }
};

TEST_F(CardSwipeViewTest, KeepsItsCardsAliveTopFirstWithLowerCardsSteppedDown) {
    EXPECT_EQ(tags(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cards->subviews().back(), cards->topView());
    // The third card has index 2 and sits 2 * 8 = 16 points down.
    EXPECT_EQ(cards->activeViews()[2]->frame(), (ui::Rect{0, 16, 200, 300}));
}

TEST_F(CardSwipeViewTest, ADragFarEnoughSwipesTheTopCardAndTheGestureEndsWithTheNextOnTop) {
    struct Case {
        const char* what;
        ui::Point by;
        std::vector<std::string> log;
    };
    // The limits are 50 points across and 75 up or down, so only the drag of 30 is too short. In
    // "swiped 4 1" the 4 is the direction's bit and the 1 the card's tag.
    const std::vector<Case> cases = {
        {"left", {-80, 0}, {"start 1", "swiped 1 1", "ended, top 2"}},
        {"right", {80, 5}, {"start 1", "swiped 2 1", "ended, top 2"}},
        {"up", {0, -120}, {"start 1", "swiped 4 1", "ended, top 2"}},
        {"down is not allowed", {0, 120}, {"start 1", "cancelled 1", "ended, top 1"}},
        {"too short", {-30, 0}, {"start 1", "cancelled 1", "ended, top 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cards->discardViews();
        // Numbering starts again at 1, so the cases can expect the same tags.
        recorder->handedOut = 0;
        cards->loadViews();
        recorder->log.clear();
        dragTop(c.by);
        EXPECT_EQ(recorder->log, c.log);
        // Holds for both outcomes: a cancelled card is back at rest, and after a swipe the next
        // card has moved up from 8 points down.
        EXPECT_EQ(cards->topView()->frame().origin, (ui::Point{0, 0}));
    }
}

TEST_F(CardSwipeViewTest, ASwipeByProgramIsReportedAsCompletedButNoGestureEnds) {
    cards->swipeTopView(CardSwipeRight);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"swiped 2 1"}));
    EXPECT_EQ(tags(), (std::vector<int>{2, 3, 4}));
    // Four cards are out already, so no more come. Three swipes remove cards 2, 3 and 4, and the
    // fourth finds an empty stack and does nothing.
    recorder->limit = 4;
    cards->swipeTopView(CardSwipeLeft);
    cards->swipeTopView(CardSwipeLeft);
    cards->swipeTopView(CardSwipeLeft);
    cards->swipeTopView(CardSwipeLeft);
    EXPECT_TRUE(cards->activeViews().empty());
    EXPECT_EQ(cards->topView(), nullptr);
}

TEST_F(CardSwipeViewTest, AReplacedAnimatorPlacesTheLowerCards) {
    cards->setViewAnimator(recorder);
    cards->discardViews();
    recorder->log.clear();
    cards->loadViews();
    // SetUp used up tags 1 to 3, so the new stack is 4, 5, 6; card 4 is the top and is not given
    // to the animator.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"place 1/3 5", "place 2/3 6"}));
    // The recorder logs but moves nothing, so the card keeps the full bounds that loadViews gave
    // it.
    EXPECT_EQ(cards->activeViews()[2]->frame(), (ui::Rect{0, 0, 200, 300}));
}

}  // namespace vyx::kits::card_swipe_view_test_cpp
