#pragma once
// A discovery page that shows the latest anchors as a stack of cards to swipe through, one
// anchor a card, with three buttons under the stack: go to the anchor (its room while on
// air, else its page), skip to the next card, follow. The cards cycle through the page of
// anchors last loaded; a drag that ends on the last anchor's card loads the next page, until
// a page comes back empty. Nothing in the app opens it yet.
//
// The buttons act on the anchor of the card on top: the index they read follows the top card
// after every change of it, a button's own swipe included.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "home/records/HomePage_LiveModel.h"
#include "platform/kits/CardSwipeView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace vyx {

class HomePage_WantSee : public BasisVC,
                         public kits::CardSwipeViewDataSource,
                         public kits::CardSwipeViewDelegate,
                         public kits::CardSwipeViewAnimator {
public:
    using AnchorList = std::vector<std::shared_ptr<HomePage_LiveModel>>;

    static std::shared_ptr<HomePage_WantSee> create() { return std::make_shared<HomePage_WantSee>(); }

    const std::shared_ptr<kits::CardSwipeView>& cardView();
    const AnchorList& cardContents() const { return cardContents_; }
    std::size_t colorIndex() const { return colorIndex_; }
    std::size_t index() const { return index_; }
    bool nextDataNull() const { return nextDataNull_; }
    const std::shared_ptr<ui::Button>& jionLiveRoomBtn() const { return jionLiveRoomBtn_; }
    const std::shared_ptr<ui::Button>& nextAnchorBtn() const { return nextAnchorBtn_; }
    const std::shared_ptr<ui::Button>& focusBtn() const { return focusBtn_; }
    const std::shared_ptr<ui::View>& noDataView() const { return noDataView_; }

    // The anchor the buttons act on: re-tags them and shows its follow state.
    void setIndex(std::size_t index);

    void initializeUserSource() override;
    void initializeUserInterface() override;

    ui::ViewPtr nextViewForCardSwipeView(kits::CardSwipeView& cards) override;
    void didEndSwipingView(kits::CardSwipeView& cards, const ui::ViewPtr& card, ui::Point location) override;
    // Leaves the lower cards where the stack put them.
    void animateView(kits::CardSwipeView&, const ui::ViewPtr&, int, int) override {}

    void jionLiveRoomClicked(ui::Button& button);
    void changeNextAnchorClicked();
    void focusAnchorClicked(ui::Button& button);

private:
    // The position in cardContents of the top card's anchor, if it shows one of them.
    std::optional<std::size_t> topCardIndex() const;
    void followTopCard();
    // The anchor at (button tag - base), when the tag names one.
    std::shared_ptr<HomePage_LiveModel> anchorTagged(const ui::Button& button, int base) const;

    std::shared_ptr<kits::CardSwipeView> cardView_;
    AnchorList cardContents_;
    std::size_t colorIndex_ = 0;
    std::size_t index_ = 0;
    bool nextDataNull_ = false;
    // A follow is on its way: the follow button sends nothing more until it answers.
    bool focusOnItsWay_ = false;
    NewestLoad newestLoad_;
    std::shared_ptr<ui::Button> jionLiveRoomBtn_, nextAnchorBtn_, focusBtn_;
    std::shared_ptr<ui::View> noDataView_;
    std::shared_ptr<ui::ImageView> noMessageViwe_;
};

}  // namespace vyx
