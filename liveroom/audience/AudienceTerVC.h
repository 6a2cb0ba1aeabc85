#pragma once
// The viewer's room screen: the audience side of the live room. The room-entry manager makes
// it for an anchor (`userId`) and says whether the room is closed by a password before
// pushing it.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "liveroom/controller/BasisLiveVC.h"

namespace vyx {

class AudienceTerVC : public BasisLiveVC {
public:
    static std::shared_ptr<AudienceTerVC> create() { return std::make_shared<AudienceTerVC>(); }

    // The anchor whose room is shown or being entered.
    const std::string& userId() const { return userId_; }
    void setUserId(const std::string& userId) { userId_ = userId; }
    bool isPasswordRoom() const { return isPasswordRoom_; }
    void setIsPasswordRoom(bool isPasswordRoom) { isPasswordRoom_ = isPasswordRoom; }

private:
    std::string userId_;
    bool isPasswordRoom_ = false;
};

}  // namespace vyx
