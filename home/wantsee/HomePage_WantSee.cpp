/*
 * Runs a swipeable stack of anchor cards with go, next and follow buttons beneath it.
 * initializeUserSource loads a page into cardContents_ and rebuilds the stack, which then pulls
 * its cards one at a time from nextViewForCardSwipeView. After a change of the top card,
 * followTopCard looks up that card's anchor and setIndex writes its position into the button tags,
 * from which the go and follow handlers find their anchor again. Code that changes the stack must
 * therefore call followTopCard, or the buttons act on an earlier card.
 */
#include "home/wantsee/HomePage_WantSee.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/PageFade.h"
#include "foundation/network/HttpList.h"
#include "home/wantsee/WantSeeCardItemView.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/Registry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePage_WantSee)

namespace home_page_want_see_cpp {
// A button's tag is the anchor's index plus the button's own base: index 1 gives 12, 102 and 1002.
// The bases keep a tag of 0 from passing for the first anchor.
constexpr int kNextTagBase = 11;
constexpr int kGoTagBase = 101;
constexpr int kFocusTagBase = 1001;
constexpr double kGoSide = 94;
constexpr double kSideButton = 82;

double barHeight() { return NotchedPhone::isNotchedPhone() ? 88 : 64; }
double indicatorInset() { return NotchedPhone::isNotchedPhone() ? 34 : 0; }
// The 94 matches kGoSide and the 30 covers two 15 pt gaps, above and below the stack. With a 667
// pt screen and no notch this gives 667 - 64 - 0 - 49 - 94 - 30 = 430, so the go button ends at 15
// + 430 + 15 + 94 = 554, which is 667 - 64 - 49.
double stackHeight() { return ui::Screen::mainScreen().bounds().height() - barHeight() - indicatorInset() - 49 - 94 - 30; }

std::shared_ptr<ui::Button> button(ui::Rect frame, const char* image, const char* selectedImage) {
    auto made = ui::Button::create(ui::ButtonType::Custom, frame);
    made->setImage(ui::Image::named(image), ui::ControlState::Normal);
    made->setImage(ui::Image::named(selectedImage), selectedImage == image ? ui::ControlState::Highlighted
                                                                            : ui::ControlState::Selected);
    return made;
}
}  // namespace home_page_want_see_cpp

// Built on first use, so a load reply and the interface setup may reach it in either order. It
// hands out weak references to this page, so it must not be called from a constructor.
const std::shared_ptr<kits::CardSwipeView>& HomePage_WantSee::cardView() {
    if (cardView_) return cardView_;
    const double width = ui::Screen::mainScreen().bounds().width();
    cardView_ = kits::CardSwipeView::create({30, 15, width - 60, home_page_want_see_cpp::stackHeight()});
    cardView_->setNumberOfActiveViews(3);
    cardView_->setAllowedDirection(kits::CardSwipeLeft | kits::CardSwipeRight | kits::CardSwipeUp);
    cardView_->setBackgroundColor(ui::Color::clear());
    cardView_->setDataSource(weakSelf<HomePage_WantSee>());
    cardView_->setDelegate(weakSelf<HomePage_WantSee>());
    cardView_->setViewAnimator(weakSelf<HomePage_WantSee>());
    return cardView_;
}

void HomePage_WantSee::initializeUserInterface() {
    using namespace home_page_want_see_cpp;
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    view()->addSubview(cardView());
    const ui::Rect stack = cardView()->frame();
    const double goTop = stack.maxY() + 15;
    const auto weak = weakSelf<HomePage_WantSee>();

    jionLiveRoomBtn_ = button({(view()->bounds().width() - kGoSide) / 2, goTop, kGoSide, kGoSide}, "icon_push_liveroom",
                              "icon_push_liveroom");
    jionLiveRoomBtn_->addTarget(self(), [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->jionLiveRoomClicked(static_cast<ui::Button&>(sender));
    }, ui::ControlEvent::TouchUpInside);
    const ui::Rect go = jionLiveRoomBtn_->frame();
    // Centres the smaller buttons on the go button: with goTop 460 its middle is 507, so the 82 pt
    // ones start at 466.
    const double sideTop = go.midY() - kSideButton / 2;

    nextAnchorBtn_ = button({go.minX() - 10 - kSideButton, sideTop, kSideButton, kSideButton}, "icon_next_anchor",
                            "icon_next_anchor");
    nextAnchorBtn_->addTarget(self(), [weak](ui::Control&) {
        if (auto self = weak.lock()) self->changeNextAnchorClicked();
    }, ui::ControlEvent::TouchUpInside);

    focusBtn_ = button({go.maxX() + 10, sideTop, kSideButton, kSideButton}, "icon_focus_unAnchor", "icon_focus_anchor");
    focusBtn_->addTarget(self(), [weak](ui::Control& sender) {
        if (auto self = weak.lock()) self->focusAnchorClicked(static_cast<ui::Button&>(sender));
    }, ui::ControlEvent::TouchUpInside);
    for (const auto& made : {jionLiveRoomBtn_, nextAnchorBtn_, focusBtn_}) view()->addSubview(made);

    noDataView_ = ui::View::create(view()->bounds());
    noDataView_->setBackgroundColor(HexString::colorWithHexString("f2f2f2"));
    noMessageViwe_ = ui::ImageView::create(
        {(screen.width() - 130) / 2, (screen.height() - barHeight() - indicatorInset() - 49 - 130) / 2, 130, 130});
    noMessageViwe_->setImage(ui::Image::named("empty3"));
    noMessageViwe_->setContentMode(ui::ContentMode::ScaleAspectFit);
    noDataView_->addSubview(noMessageViwe_);
    // Added last so that it covers the cards and buttons. It starts out visible and stays so until
    // a load brings anchors.
    view()->addSubview(noDataView_);
}

void HomePage_WantSee::initializeUserSource() {
    const unsigned load = newestLoad_.start();
    HomePage_LiveModel::queryLiveAnchorDataSourceWithPage(page(), [weak = weakSelf<HomePage_WantSee>(), load](auto anchors) {
        auto self = weak.lock();
        // The number taken from start() identifies this load. A reply that finish() does not
        // accept is dropped before it can touch the cards.
        if (!self || !self->newestLoad_.finish(load)) return;
        // A missing list and an empty one are treated alike: paging stops, the present cards stay,
        // and the cover shows only when there are no cards at all.
        if (!anchors || anchors->empty()) {
            self->nextDataNull_ = true;
            if (self->noDataView_) self->noDataView_->setHidden(!self->cardContents_.empty());
            return;
        }
        // The new page replaces the old one and must be in place before loadViews asks for cards.
        // colorIndex_ is not reset, so dealing goes on from its old position: at 2, a page D, E, F
        // comes up as F, D, E.
        self->cardContents_ = std::move(*anchors);
        self->cardView()->discardViews();
        self->cardView()->loadViews();
        self->followTopCard();
        if (self->noDataView_) self->noDataView_->setHidden(true);
    });
}

ui::ViewPtr HomePage_WantSee::nextViewForCardSwipeView(kits::CardSwipeView& cards) {
    if (cardContents_.empty()) return nullptr;
    // Wrapping happens on the way in, not after the increment, so it also covers a list that has
    // since been replaced by a shorter one. With three anchors, position 3 becomes 0.
    if (colorIndex_ >= cardContents_.size()) colorIndex_ = 0;
    auto card = WantSeeCardItemView::create(cards.bounds());
    card->setModel(cardContents_[colorIndex_]);
    ++colorIndex_;
    return card;
}

void HomePage_WantSee::didEndSwipingView(kits::CardSwipeView&, const ui::ViewPtr&, ui::Point) {
    followTopCard();
    // With three anchors, index 2 on top satisfies 2 + 1 == 3 and asks for the next page.
    const auto top = topCardIndex();
    // A page already on its way answers this swipe too: asking again would skip a page.
    if (top && *top + 1 == cardContents_.size() && !nextDataNull_ && !newestLoad_.running()) {
        // The page number goes up first because initializeUserSource reads page() when it sends
        // the request.
        setPage(page() + 1);
        initializeUserSource();
    }
}

std::optional<std::size_t> HomePage_WantSee::topCardIndex() const {
    // Reads cardView_ directly rather than through cardView(), so a mere question does not build
    // the stack.
    auto card = cardView_ ? std::dynamic_pointer_cast<WantSeeCardItemView>(cardView_->topView()) : nullptr;
    if (!card) return std::nullopt;
    for (std::size_t at = 0; at < cardContents_.size(); ++at) {
        // Compares the model objects themselves, not user ids, so a card left from a replaced page
        // matches nothing.
        if (cardContents_[at] == card->model()) return at;
    }
    return std::nullopt;
}

void HomePage_WantSee::followTopCard() {
    // With no match the old index and tags stay as they were.
    if (auto top = topCardIndex()) setIndex(*top);
}

void HomePage_WantSee::setIndex(std::size_t index) {
    using namespace home_page_want_see_cpp;
    index_ = index;
    const int tag = static_cast<int>(index);
    // The buttons are still null if this runs before initializeUserInterface, hence the checks.
    if (nextAnchorBtn_) nextAnchorBtn_->setTag(tag + kNextTagBase);
    if (jionLiveRoomBtn_) jionLiveRoomBtn_->setTag(tag + kGoTagBase);
    if (focusBtn_) focusBtn_->setTag(tag + kFocusTagBase);
    if (focusBtn_) focusBtn_->setSelected(index < cardContents_.size() && cardContents_[index]->islove);
}

std::shared_ptr<HomePage_LiveModel> HomePage_WantSee::anchorTagged(const ui::Button& button, int base) const {
    // Tag 102 with base 101 gives index 1. A tag below the base turns negative and is refused
    // before it can be used as an index.
    const int at = button.tag() - base;
    if (at < 0 || at >= static_cast<int>(cardContents_.size())) return nullptr;
    return cardContents_[at];
}

void HomePage_WantSee::jionLiveRoomClicked(ui::Button& button) {
    auto anchor = anchorTagged(button, home_page_want_see_cpp::kGoTagBase);
    if (!anchor) return;
    if (anchor->is_start) {
        JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(anchor->userid, self<ui::ViewController>());
        return;
    }
    auto navigation = navigationController();
    if (!navigation) return;
    auto userPage = SeeUserVC::create();
    userPage->setUId(anchor->userid);
    userPage->setUseAnimationDismiss(true);
    // The fade is put on the navigation view before the push, and the push itself is unanimated so
    // that the two do not run together.
    PageFade::addToNavigationView(*navigation);
    navigation->pushViewController(userPage, false);
}

void HomePage_WantSee::changeNextAnchorClicked() {
    cardView()->swipeTopView(kits::CardSwipeLeft);
    // The swipe was made by code, so the index is brought up to date here without relying on
    // didEndSwipingView.
    followTopCard();
}

void HomePage_WantSee::focusAnchorClicked(ui::Button& button) {
    // Selected means the anchor is already followed. The flag covers the time before the reply,
    // when the button does not look selected yet.
    if (button.isSelected() || focusOnItsWay_) return;
    auto anchor = anchorTagged(button, home_page_want_see_cpp::kFocusTagBase);
    if (!anchor) return;
    focusOnItsWay_ = true;
    // The reply keeps its own reference to the anchor, which stays valid even if a new page
    // replaces the list meanwhile.
    HttpList::focusUserWithUId(anchor->userid, [weak = weakSelf<HomePage_WantSee>(), anchor](bool success, const std::string&) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the result is checked, so a failed follow can be tried again.
        self->focusOnItsWay_ = false;
        if (!success) return;
        // Shown followed when its card comes round again.
        anchor->islove = true;
        const auto top = self->topCardIndex();
        // The user may have moved on while the request ran; the swipe happens only if the followed
        // anchor is still on top.
        if (!top || self->cardContents_[*top] != anchor) return;
        self->cardView()->swipeTopView(kits::CardSwipeRight);
        self->followTopCard();
    });
}

}  // namespace vyx
