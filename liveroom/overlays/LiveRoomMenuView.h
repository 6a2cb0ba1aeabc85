#pragma once
// The room menu: the sheet that slides up from the bottom of a live room with a grid of
// items and the chat font chooser. Each item names an operation of the room screen, which
// runs it when it has one of that name; the audience and the anchor side have their own
// items and keep their own font choice in the user defaults.
//
//   menuView_ = LiveRoomMenuView::initWithTer(isLiveTer());
//   menuView_->setDelegate(weakSelf<LiveRoomProtocol>());
//   chatMessageView()->setSelectFontIdx(LiveRoomMenuView::audienceSelectFontIdx());
//
// Least form: the items, their taps and the stored font choice; the grid, the slider and
// their look come later.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"

namespace vyx {

inline constexpr const char* kAudienceUserSelectChatRoomFontsIdx = "AudienceUserSelectChatRoomFontsIdx";
inline constexpr const char* kAnchorUserSelectCharRoomFontsIdx = "AnchorUserSelectCharRoomFontsIdx";

class LiveRoomMenuView : public BasisView, public LiveRoomDelegating {
public:
    struct Item {
        std::string title;
        std::string image;
        std::string selectImage;
        bool select = false;
        std::string method;  // an operation of the room screen, or empty
    };

    static std::shared_ptr<LiveRoomMenuView> initWithTer(int terType);
    explicit LiveRoomMenuView(int terType);

    // The stored font index of each side; 0 when none was chosen.
    static int audienceSelectFontIdx();
    static int anchorSelectFontIdx();

    int terType() const { return terType_; }
    const std::vector<Item>& menuListContents() const { return menuListContents_; }

    // Slides the menu up from the bottom of the screen.
    void showMenuView();

    // A tap on the item at `index`: flips its "select", then hands its operation to the room
    // screen, or tells that the item does nothing yet.
    void menuItemClicked(std::size_t index);
    // The font chooser let go at `fontIdx`: stored for the side and handed to the room screen.
    void userSelectFontIdx(int fontIdx);

private:
    int terType_;
    std::vector<Item> menuListContents_;
};

}  // namespace vyx
