#pragma once
// The anchor's live screen: the anchor side of the live room. Once the server has started
// the show, the screen takes the anchor's room record from the start reply, builds the room
// and joins its websocket; the room menu offers the anchor's own operations (room admins,
// camera, beauty, torch, PK, stickers), run by name.
//
//   auto live = AnchorTerVC::create();
//   navigation->pushViewController(live, true);
//   live->startLiveWithReplyData(reply.response, password);   // after the start request
//
// Least form: no camera preview, pusher, start form, beauty, sticker or PK sheet yet; the
// operations that would open them only close the menu.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "liveroom/controller/BasisLiveVC.h"
#include "platform/core/Json.h"

namespace vyx {

class AnchorTerVC : public BasisLiveVC {
public:
    static std::shared_ptr<AnchorTerVC> create() { return std::make_shared<AnchorTerVC>(); }

    int isLiveTer() const override { return kAnchorTer; }

    // The start reply's data: its "userinfo" becomes the room's anchor, with the reply's
    // "showid"; the room is built and joined. `password` is the room password ("" for none).
    void startLiveWithReplyData(const core::Json& data, const std::string& password);

    void initializeUserInterface() override;
    void quitCurrentLiveRoomWithDismissVC(bool dismissVC) override;
    // Ends the show: leaves the room and the screen.
    void anchorFinishLive() override;
    // A phone call is like the app leaving the front.
    void applicationDidEnterBackground() override { sleepRoomEffects(); }
    void applicationWillEnterForeground() override { wakeRoomEffects(); }
    void incomingPhoneconnect() override { sleepRoomEffects(); }
    void incomingPhoneDisconnect() override { wakeRoomEffects(); }

    // --- Room menu operations ---
    void openLiveRoomAdminList();
    void changePhoneCamera();
    void setBeauty();
    // The torch exists only on the back camera.
    void openPhoneFlash();
    void selectPK();
    void addSticker();

    bool isFrontCamera() const { return isFrontCamera_; }
    bool isTorchOn() const { return isTorchOn_; }

private:
    bool isFrontCamera_ = true;
    bool isTorchOn_ = false;
};

}  // namespace vyx
