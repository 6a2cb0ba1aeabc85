#pragma once
// The sheet over a password room: four boxes that fill as the viewer types the room's
// password into a hidden field, a submit button and a close button. A submission of exactly
// four characters goes to the audience screen, which asks for the room with it; a cancel
// makes the screen leave the room.
//
// Least form: the field, the submission rule and the reports; the boxes and the look come
// with the password-entry issue.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace vyx {

class LiveRoomPasswordShowView : public BasisView, public LiveRoomDelegating {
public:
    static constexpr std::size_t kPasswordLength = 4;

    // Sized to the screen.
    static std::shared_ptr<LiveRoomPasswordShowView> init();
    using BasisView::BasisView;

    const std::shared_ptr<ui::TextField>& passwordTF() const { return passwordTF_; }

    // The submit button: four characters go to the delegate, anything else shows a tip.
    void submitPasswordClicked();
    // The close button.
    void closeClicked();

private:
    std::shared_ptr<ui::TextField> passwordTF_ = ui::TextField::create();
    std::shared_ptr<ui::Button> closeButton_ = ui::Button::create();
};

}  // namespace vyx
