#pragma once
// The text entry that rides on top of the keyboard in a live room: one field, a send action
// and a barrage switch that makes the typed line a barrage line. It sends nothing itself: it
// hands the line to the room screen, which sends the chat frame.
//
// Least form: the field and the switch state; the look comes later.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "platform/ui/TextField.h"

namespace vyx {

class LiveRoomInputView : public BasisView, public LiveRoomDelegating {
public:
    static std::shared_ptr<LiveRoomInputView> initWithFrame(const ui::Rect& frame);
    using BasisView::BasisView;

    // Whether the field has the keyboard focus now.
    bool isInputEdit() const;
    // Puts the text into the field.
    void inputMessageWithText(const std::string& text);
    // Brings the bar to the front of its parent and gives the field the focus.
    void becomeEditMessage();

    bool bulletState() const { return bulletState_; }
    void setBulletState(bool bulletState) { bulletState_ = bulletState; }
    // Hands the typed line to the room screen.
    void submitMessage();

    const std::shared_ptr<ui::TextField>& inputTF() const { return inputTF_; }

private:
    std::shared_ptr<ui::TextField> inputTF_ = ui::TextField::create();
    bool bulletState_ = false;
};

}  // namespace vyx
