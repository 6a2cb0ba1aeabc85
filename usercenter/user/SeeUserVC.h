#pragma once
// Another user's page (or the viewer's own), in its first form: it knows whose page it is,
// leaves with a fade when it came in with one, and enters its owner's live room. The user
// centre gives it its profile and views later.
//
// Made by class name too, since the room entry that opens it is also entered from it:
// core::Registry knows "SeeUserVC" and its actions "setUId" (argument: a JSON string) and
// "setUseAnimationDismiss" (argument: a JSON boolean); anything else is ignored.
//
//   auto page = core::Registry::shared().createAs<ui::ViewController>("SeeUserVC");
//   core::Registry::shared().perform(*page, "setUId", "10300");
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"

namespace vyx {

class SeeUserVC : public BasisVC {
public:
    static std::shared_ptr<SeeUserVC> create() { return std::make_shared<SeeUserVC>(); }

    // Whose page this is; set before the page shows.
    const std::string& uId() const { return uId_; }
    void setUId(const std::string& uId) { uId_ = uId; }
    // The page leaves with the fade it came in with.
    bool useAnimationDismiss() const { return useAnimationDismiss_; }
    void setUseAnimationDismiss(bool fade) { useAnimationDismiss_ = fade; }

    // Enters the owner's live room from this page; nothing on the viewer's own page.
    void enterOwnerLiveRoom();

    void goBackLastVc() override;

private:
    std::string uId_;
    bool useAnimationDismiss_ = false;
};

}  // namespace vyx
