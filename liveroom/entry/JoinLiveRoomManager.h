#pragma once
// The one road into a live room. Every screen that offers a live anchor (the home lists,
// another user's page, the show-ended page) hands the anchor's user id and itself to the
// shared manager; it asks the app server whether the anchor is on air and whether the room
// has a password, then opens the audience screen, or the anchor's user page when the anchor
// is off air. The audience screen's room swipe asks the same question through a second
// operation that opens nothing.
//
//   JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(entry["userid"], self());
//
// An anchor id is a text or a JSON value as the server sent it (a number reads as its
// text); null, the empty text and any other JSON value end the call before anything
// happens.
//
// Entering from above a room screen: the calling screen's stack is walked from the bottom,
// and at the first room screen (audience or anchor side) the stack is popped back to it; a
// screen that has left its room for good (an anchor's ended show, an audience screen that
// has quit its room) is passed over and never shown again. The check's result then goes to
// that stack: on air, an audience screen there leaves its room and gives its place (and the
// screens above it) to the new one, unless it is still in that anchor's room; an anchor's
// live screen is never replaced, so nothing opens over it; off air, the user page fades in
// on that stack. With no room screen still in its room, an audience screen that has quit
// (the one under a show-ended page) is replaced the same way once the anchor is on air,
// with no pop before: until then, and when nothing opens, the calling screen stays in front.
// Without any room screen beneath, the result goes to the navigation controller the calling
// screen has when the reply comes, and nothing opens when it has none.
//
// The user page is made by class name ("SeeUserVC" with its actions "setUId" and
// "setUseAnimationDismiss"), since the user page itself enters rooms through this manager.
//
// Threading: main thread only; replies arrive on the main queue.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/ViewController.h"

namespace vyx {

inline constexpr const char* kUserPageClassName = "SeeUserVC";
inline constexpr const char* kUserPageIdAction = "setUId";
inline constexpr const char* kUserPageFadeAction = "setUseAnimationDismiss";

class JoinLiveRoomManager {
public:
    using SlideComplate = std::function<void(bool istart, bool ispass)>;

    static JoinLiveRoomManager& sharedJionLiveRoom();

    // An entry check started by joinLiveRoomWithAnchorUserId waits for its reply; taps on
    // that road are dropped meanwhile.
    bool isPushing() const { return isPushing_; }

    // Enters the anchor's room from `rootVC`: a pop, a push or a tip.
    void joinLiveRoomWithAnchorUserId(const core::Json& anchorUserId, const ui::ViewControllerPtr& rootVC);
    // The same check for the room swipe: (istart, ispass) on success; (NO, NO) and then the
    // reply's message as a tip on failure. Nothing is sent, and the completion never runs,
    // for an id that ends the call.
    void slideChangeRoomWitAnchorUserId(const core::Json& anchorUserId, SlideComplate complate);

    void resetForTesting() { isPushing_ = false; }

private:
    JoinLiveRoomManager() = default;
    bool isPushing_ = false;
};

}  // namespace vyx
