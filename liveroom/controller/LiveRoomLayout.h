#pragma once
// Where the overlays of a live room sit on a screen of W x H points. On a notched phone the
// top bar sits at y 44 and the bottom inset B is 34; elsewhere 20 and 0. R, the view the
// gift notice bar and the PK picture hang from, is the password label on the anchor side
// of a room with a password, else the point strip.
//
//   auto layout = LiveRoomLayout::forMainScreen(isLiveTer() == kAnchorTer && !roomPassword().empty());
//   toolBarView_ = LiveRoomToolBarView::initWithFrame(layout.toolBar, isLiveTer());
//
// Threading: pure values; forMainScreen reads the screen of the current settings.

#include "platform/ui/Geometry.h"

namespace vyx {

struct LiveRoomLayout {
    static constexpr double kToolBarHeight = 40;
    static constexpr double kChatMessageHeight = 200;

    LiveRoomLayout(double width, double height, bool notched, bool passwordShown);
    static LiveRoomLayout forMainScreen(bool passwordShown);

    double bottomInset;
    ui::Rect superView;
    ui::Rect toolBar;
    ui::Rect input;
    ui::Rect roomDetail;
    ui::Rect point;
    ui::Rect chatMessage;
    ui::Rect password;
    // R's bottom + 5 + 15: the top of the split PK picture.
    double pkShowViewY;
    // The height of the split PK picture: H x 0.5 x W / 375.
    double pkPictureHeight;
    ui::Rect giftShow;
    ui::Rect giftNTS;
    ui::Rect pkSchedule;
    ui::Rect pkObject;
};

}  // namespace vyx
