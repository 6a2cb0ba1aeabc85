// The audience screen's gestures: the horizontal swipe that slides the overlays away and
// the vertical drag that moves to a neighbour room, and the room change itself.
#include <cmath>

#include "liveroom/audience/AudienceTerVC.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace audience_ter_vc_room_change_cpp {

// A drag must take the screen further than this from its place to leave it.
double leaveThreshold() {
    // On a screen 812 points tall this is 306, on one of 667 it is 233.5.
    return ui::Screen::mainScreen().bounds().height() / 2 - 100;
}

}  // namespace audience_ter_vc_room_change_cpp

void AudienceTerVC::createSwipeGestureRecognizer() {
    // The recognizers belong to the screen's own view, so a strong reference in their handlers
    // would keep the screen alive.
    auto weak = weakSelf<AudienceTerVC>();
    auto pan = ui::PanGestureRecognizer::create();
    pan->addTarget(self(), [weak](ui::GestureRecognizer& recognizer) {
        // The cast holds because this handler is attached to the pan recognizer alone.
        if (auto self = weak.lock()) self->slideChangeLiveRoomGesture(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    view()->addGestureRecognizer(pan);
    for (auto direction : {ui::SwipeDirectionRight, ui::SwipeDirectionLeft}) {
        auto swipe = ui::SwipeGestureRecognizer::create();
        swipe->setDirection(direction);
        swipe->setDelegate(self<AudienceTerVC>());
        swipe->addTarget(self(), [weak](ui::GestureRecognizer& recognizer) {
            if (auto self = weak.lock()) self->hideUISwipeGesture(static_cast<ui::SwipeGestureRecognizer&>(recognizer));
        });
        view()->addGestureRecognizer(swipe);
    }
}

bool AudienceTerVC::gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&,
                                                                   ui::GestureRecognizer& other) {
    // A recognizer without a view casts to null and so may run alongside.
    return !dynamic_cast<ui::CollectionView*>(other.view().get());
}

// --- Horizontal swipe ---

void AudienceTerVC::hideUISwipeGesture(ui::SwipeGestureRecognizer& swipe) {
    const auto& room = superView();
    const double width = ui::Screen::mainScreen().bounds().width();
    auto frame = room->frame();
    // Each direction acts only from the opposite resting place, x 0 or x equal to the width, so
    // repeating a swipe changes nothing.
    if (swipe.direction() == ui::SwipeDirectionRight && frame.minX() == 0) {
        frame.origin.x = width;
        ui::animate(kSwipeDuration, [&] { room->setFrame(frame); },
                    [weak = weakSelf<AudienceTerVC>()](bool) {
                        // Shown only when the overlays have slid out. On the way back it is hidden
                        // before the slide starts, so the button does not lie among moving
                        // overlays.
                        if (auto self = weak.lock()) self->closeBtn_->setHidden(false);
                    });
    } else if (swipe.direction() == ui::SwipeDirectionLeft && frame.minX() == width) {
        closeBtn_->setHidden(true);
        frame.origin.x = 0;
        ui::animate(kSwipeDuration, [&] { room->setFrame(frame); });
    }
}

// --- Vertical drag ---

void AudienceTerVC::moveScreenToY(double y) {
    auto frame = view()->frame();
    frame.origin.y = y;
    view()->setFrame(frame);
}

void AudienceTerVC::slideChangeLiveRoomGesture(ui::PanGestureRecognizer& pan) {
    // A list of one has no neighbour, so the screen does not even follow the finger. With no
    // detail or an empty list it does follow, but the change is refused later.
    if (playerModel_ && playerModel_->showlist.size() == 1) return;
    auto& drag = roomSwipeState();
    const double fingerY = pan.locationInView(nullptr).y;
    switch (pan.state()) {
        case ui::GestureState::Began:
            // Stores the finger and the view's origin together, since later positions are worked
            // out from this pair.
            drag = {kRoomSwipeNone, fingerY, view()->frame().minY()};
            return;
        case ui::GestureState::Changed: {
            if (drag.roomSwipeDirection == kRoomSwipeNone) {
                const auto travel = pan.translationInView(nullptr);
                // The first movement fixes the axis for the whole drag. Travel of (3, -8) is up
                // and (9, 4) is right; equal distances count as vertical.
                if (std::abs(travel.x) > std::abs(travel.y)) {
                    drag.roomSwipeDirection = travel.x > 0 ? kRoomSwipeRight : kRoomSwipeLeft;
                } else {
                    drag.roomSwipeDirection = travel.y > 0 ? kRoomSwipeDown : kRoomSwipeUp;
                }
            }
            if (drag.roomSwipeDirection != kRoomSwipeUp && drag.roomSwipeDirection != kRoomSwipeDown) return;
            // A finger that began at 600 with the view at 0 and is now at 450 puts the view at
            // -150.
            const double y = drag.roomSwipeStartOriginY + (fingerY - drag.roomSwipeStartTouchY);
            moveScreenToY(y);
            // Back over the start line with the finger still down: the room changes at once.
            if (y > 0 && drag.roomSwipeDirection == kRoomSwipeUp) {
                // Turned round before the change is asked for, so the next movement on this side
                // of the line does not ask again. An upward drag that comes back to y = 5 becomes
                // a downward one here.
                drag.roomSwipeDirection = kRoomSwipeDown;
                slideChangeNextRoomWithSlideDirection(kRoomSwipeDown);
            } else if (y <= 0 && drag.roomSwipeDirection == kRoomSwipeDown) {
                drag.roomSwipeDirection = kRoomSwipeUp;
                slideChangeNextRoomWithSlideDirection(kRoomSwipeUp);
            }
            return;
        }
        case ui::GestureState::Ended:
        case ui::GestureState::Cancelled:
        case ui::GestureState::Failed:
            // A cancelled or failed drag settles like a lifted finger, so the view does not stay
            // halfway. The direction is cleared only after it has been passed on.
            finishRoomDrag(drag.roomSwipeDirection);
            drag.roomSwipeDirection = kRoomSwipeNone;
            return;
        case ui::GestureState::Possible:
            return;
    }
}

void AudienceTerVC::finishRoomDrag(int direction) {
    if (direction != kRoomSwipeUp && direction != kRoomSwipeDown) return;
    const double threshold = audience_ter_vc_room_change_cpp::leaveThreshold();
    const double y = view()->frame().minY();
    const double height = view()->frame().height();
    // With a threshold of 306, a downward drag released at 310 runs on to the full height and
    // changes room, while one released at 300 slides back to 0. Upward drags mirror this with
    // negative values.
    const bool leaves = direction == kRoomSwipeDown ? y > threshold : y < -threshold;
    const double target = !leaves ? 0 : direction == kRoomSwipeDown ? height : -height;
    ui::animate(kSwipeDuration, [&] { moveScreenToY(target); },
                [weak = weakSelf<AudienceTerVC>(), leaves, direction](bool) {
                    auto self = weak.lock();
                    if (!self) return;
                    // The same view shows the next room, so it returns to its place before the
                    // change begins.
                    self->moveScreenToY(0);
                    if (leaves) self->slideChangeNextRoomWithSlideDirection(direction);
                });
}

// --- Room change ---

void AudienceTerVC::slideChangeNextRoomWithSlideDirection(int direction) {
    // One change at a time, and none without a detail to name the neighbours or after the screen
    // has quit.
    if (changingRoom_ || !playerModel_ || hasLeftForGood()) return;
    const auto& neighbours = playerModel_->showlist;
    const std::string current = anchorInfoModel() ? anchorInfoModel()->userid : "";
    std::shared_ptr<AnchorShowListModel> target;
    // With three entries, down takes the first and up the last. With two, the direction does not
    // matter: the entry that is not the current anchor is taken. Other sizes give no target.
    if (neighbours.size() == 3) {
        target = direction == kRoomSwipeDown ? neighbours.front() : neighbours.back();
    } else if (neighbours.size() == 2) {
        target = neighbours[0] && neighbours[0]->userid != current ? neighbours[0] : neighbours[1];
    }
    if (!target || target->userid.empty() || target->userid == current) return;

    // Saved before `userId_` is overwritten, as stayInRoom needs it to go back.
    changeFromUserId_ = userId_;
    changingRoom_ = true;
    userId_ = target->userid;
    view()->bringSubviewToFront(backgroundImageV_);
    JoinLiveRoomManager::sharedJionLiveRoom().slideChangeRoomWitAnchorUserId(
        userId_, [weak = weakSelf<AudienceTerVC>(), change = ++roomChange_](bool istart, bool ispass) {
            auto self = weak.lock();
            if (!self || self->roomChange_ != change) return;
            self->changeRoomAfterCheck(istart, ispass);
        });
}

void AudienceTerVC::changeRoomAfterCheck(bool istart, bool ispass) {
    // The old room has not been left at this point, so a neighbour that cannot be entered costs
    // the viewer nothing.
    if (!istart) {
        stayInRoom();
        return;
    }
    isPasswordRoom_ = ispass;
    leaveRoom();
    clearLeftRoom();
    if (ispass) {
        // Typing may take any time, so the change counts as finished and the password's request
        // runs as it does on first entry. Without a password the flag stays set until the detail
        // answers.
        changingRoom_ = false;
        showPasswordSheet();
    } else {
        queyLiveRoomDetailWithPassword("");
    }
}

void AudienceTerVC::clearLeftRoom() {
    clearRoomOverlays();
    // The PK layout may have resized the video, so it goes back to the full screen; without a cell
    // there is nothing to reset.
    if (auto cell = playerCell()) cell->superView()->setFrame(ui::Screen::mainScreen().bounds());
}

void AudienceTerVC::dropAnswersOnTheirWay() {
    // Raising both counters is enough to drop replies under way, as each compares its captured
    // number with the current one.
    ++roomChange_;
    ++detailRequest_;
}

void AudienceTerVC::stayInRoom() {
    changingRoom_ = false;
    dropAnswersOnTheirWay();
    // Valid only while a change is under way or its start was just set; otherwise this would bring
    // back an old or empty id.
    userId_ = changeFromUserId_;
    view()->sendSubviewToBack(backgroundImageV_);
}

}  // namespace vyx
