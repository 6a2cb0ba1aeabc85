#pragma once
// The viewer's room screen: the audience side of the live room. The room-entry manager makes
// it for an anchor (`userId`) and says whether the room is closed by a password before
// pushing it. The screen builds the room, asks for the password when the room has one, and
// loads the room's detail; once the detail lets the viewer in, it hands the anchor to the
// overlays and runs the room's loads and its websocket.
//
//   auto room = AudienceTerVC::create();
//   room->setUserId(anchorId);
//   room->setIsPasswordRoom(ispass);
//   navigation->pushViewController(room, true);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "liveroom/audience/LiveRoomPasswordShowView.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/records/LivePlayerModel.h"

namespace vyx {

class AudienceTerVC : public BasisLiveVC {
public:
    static std::shared_ptr<AudienceTerVC> create() { return std::make_shared<AudienceTerVC>(); }

    // The anchor whose room is shown or being entered.
    const std::string& userId() const { return userId_; }
    void setUserId(const std::string& userId) { userId_ = userId; }
    bool isPasswordRoom() const { return isPasswordRoom_; }
    void setIsPasswordRoom(bool isPasswordRoom) { isPasswordRoom_ = isPasswordRoom; }
    // The last room detail that let the viewer in.
    const std::shared_ptr<LivePlayerModel>& playerModel() const { return playerModel_; }
    // The password sheet of this side, made on first use.
    const std::shared_ptr<LiveRoomPasswordShowView>& passwordView();

    // Asks for the room of `userId` with the password ("" when none was typed).
    void queyLiveRoomDetailWithPassword(const std::string& password);
    // Leaves the room (and the screen, back to the root of the stack).
    void closeTheLiveRoom();
    void dismissVC();

    void initializeUserInterface() override;
    void quitCurrentLiveRoomWithDismissVC(bool dismissVC) override;
    // The stream, the socket and the room stay; only the effects sleep. Calls change nothing.
    void applicationDidEnterBackground() override { sleepRoomEffects(); }
    void applicationWillEnterForeground() override { wakeRoomEffects(); }

    bool inPasswordViewWithInputPasswordText(LiveRoomPasswordShowView& sheet, const std::string& password) override;
    bool inPasswordViewWithUserClickedCancel(LiveRoomPasswordShowView& sheet, ui::Control& sender) override;

private:
    void enterRoomWithDetail(const std::shared_ptr<LivePlayerModel>& detail);

    std::string userId_;
    bool isPasswordRoom_ = false;
    std::shared_ptr<LivePlayerModel> playerModel_;
    std::shared_ptr<LiveRoomPasswordShowView> passwordView_;
};

}  // namespace vyx
