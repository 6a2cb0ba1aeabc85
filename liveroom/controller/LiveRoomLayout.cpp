/*
 * Computes the overlay rectangles from the screen size, most of them from rectangles set just
 * before, so the order of the assignments matters.
 */
#include "liveroom/controller/LiveRoomLayout.h"

#include "foundation/base/NotchedPhone.h"
#include "platform/ui/Screen.h"

namespace vyx {

LiveRoomLayout::LiveRoomLayout(double width, double height, bool notched, bool passwordShown) {
    const double W = width;
    const double H = height;
    bottomInset = notched ? 34 : 0;
    superView = {0, 0, W, H};
    toolBar = {0, H - bottomInset - kToolBarHeight, W, kToolBarHeight};
    input = {0, H, W, 50};
    roomDetail = {0, notched ? 44.0 : 20.0, W, 35};
    point = {0, roomDetail.maxY(), W, 28};
    // The width leaves 100/375 of the screen free at the right: 275 on a 375 point screen.
    chatMessage = {0, H - bottomInset - kToolBarHeight - kChatMessageHeight, W - W * 100 / 375, kChatMessageHeight};
    password = {W - 70, point.maxY() + 8, 60, 20};
    // On a screen without a notch the point strip ends at 83 and the password at 111, so the views
    // below move by 28.
    const ui::Rect& R = passwordShown ? password : point;
    pkShowViewY = R.maxY() + 5 + 15;
    pkPictureHeight = H * 0.5 * W / 375;
    giftShow = {10, chatMessage.minY() - 150, 300, 80};
    giftNTS = {10, R.maxY() + 2, W - 20, 20};
    pkSchedule = {0, pkShowViewY - 10, W, pkPictureHeight + 10 + 7.5 + 33};
    pkObject = {0, pkShowViewY + 10, W, 25};
}

LiveRoomLayout LiveRoomLayout::forMainScreen(bool passwordShown) {
    const auto bounds = ui::Screen::mainScreen().bounds();
    return LiveRoomLayout(bounds.width(), bounds.height(), NotchedPhone::isNotchedPhone(), passwordShown);
}

}  // namespace vyx
