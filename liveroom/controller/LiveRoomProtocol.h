#pragma once
// How the room's overlays (tool bar, input bar, top bar, point strip, chat list, menu, close
// card, gift panel, online-user panel, user card, password sheet) report to the room screen.
// An overlay never acts on the room itself: it tells its delegate, and only a delegate that
// is set and answers the callback hears it.
//
// Every callback is optional and answers whether it was handled: the defaults answer false,
// so an overlay (and a test) can tell a delegate that ignores a callback from one that took
// it. Callbacks are named by their joined keywords because several differ only by an int or
// a bool argument, which overloading would silently mix up.
//
//   if (auto delegate = delegate_.lock()) delegate->toolBarWithClickedToolDetailId(*this, button.tag());
//
// Threading: main thread only.

#include <memory>
#include <string>

namespace vyx {

namespace ui {
class Button;
class Control;
}  // namespace ui

class GiftDetailModel;
class JoinUserModel;
class LiveRoomAnchorPointView;
class LiveRoomChatMessageDetailModel;
class LiveRoomChatMessageView;
class LiveRoomCloseView;
class LiveRoomDetailView;
class LiveRoomGiftView;
class LiveRoomInputView;
class LiveRoomMenuView;
class LiveRoomOnlineUserView;
class LiveRoomPasswordShowView;
class LiveRoomToolBarView;
class LiveRoomUserDetailMessageView;
class SeeUserModel;

class LiveRoomProtocol {
public:
    virtual ~LiveRoomProtocol() = default;

    // Tool bar and input bar.
    virtual bool toolBarWithClickedToolDetailId(LiveRoomToolBarView&, int /*toolId*/) { return false; }
    virtual bool toolBarWithOpenMessageBtn(LiveRoomToolBarView&, ui::Button&) { return false; }
    virtual bool inputViewWithSendMessageText(LiveRoomInputView&, const std::string& /*text*/, bool /*bulletState*/) {
        return false;
    }

    // Gift panel: a gift to send (from the backpack or not, with its count text), or the
    // wish to recharge.
    virtual bool giftViewWithGiveGiftModel(LiveRoomGiftView&, const std::shared_ptr<GiftDetailModel>& /*gift*/,
                                           bool /*fromPacksack*/, const std::string& /*giveNum*/) {
        return false;
    }
    virtual bool giftViewWithGotoRecharge(LiveRoomGiftView&, ui::Control&) { return false; }

    // Room menu: the chat font, or an operation of the room screen by name.
    virtual bool menuViewWithUserSelectFontIdx(LiveRoomMenuView&, int /*fontIdx*/) { return false; }
    virtual bool menuViewWithUserSelectMenuMehtod(LiveRoomMenuView&, const std::string& /*method*/) { return false; }

    // Close card: 1001 ends the show, 101 leaves, 102 follows and leaves.
    virtual bool closeViewWithUserClickedBtnIdx(LiveRoomCloseView&, int /*buttonIdx*/) { return false; }

    // Top bar.
    virtual bool roomDetailViewWithOpenAllOnlineUserTable(LiveRoomDetailView&, ui::Control&) { return false; }
    virtual bool roomDetailViewWithUserSelectActState(LiveRoomDetailView&, bool /*selected*/) { return false; }

    // Online-user panel: a tab (101, 102, 103) to load, or a privilege page to open.
    virtual bool onlineUserViewWithUserChangeOnlineType(LiveRoomOnlineUserView&, int /*type*/) { return false; }
    virtual bool onlineUserViewWithUserOpenpPrivilegeType(LiveRoomOnlineUserView&, int /*type*/) { return false; }

    // Point strip: the points label's text.
    virtual bool pointViewWithPointNum(LiveRoomAnchorPointView&, const std::string& /*pointText*/) { return false; }

    // Chat list: a tapped line.
    virtual bool chatMessageViewWithClickedCellEntity(LiveRoomChatMessageView&,
                                                      const std::shared_ptr<LiveRoomChatMessageDetailModel>&) {
        return false;
    }

    // User card and the user strips that open it.
    virtual bool lookUserDetailMessageWithUserId(const std::string& /*userId*/) { return false; }
    virtual bool focusUserWithUserId(const std::string& /*userId*/) { return false; }
    virtual bool userDetailViewWithUserActionType(LiveRoomUserDetailMessageView&, int /*actionType*/,
                                                  const std::string& /*userId*/) {
        return false;
    }
    virtual bool userDetailViewWithAiteUser(LiveRoomUserDetailMessageView&, const std::shared_ptr<SeeUserModel>&) {
        return false;
    }

    // Audience password sheet.
    virtual bool inPasswordViewWithInputPasswordText(LiveRoomPasswordShowView&, const std::string& /*password*/) {
        return false;
    }
    virtual bool inPasswordViewWithUserClickedCancel(LiveRoomPasswordShowView&, ui::Control&) { return false; }
};

}  // namespace vyx
