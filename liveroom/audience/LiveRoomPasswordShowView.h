#pragma once
// The sheet over a password room: four boxes that fill as the viewer types the room's
// password into a hidden field, a submit button and a close button. A submission of exactly
// four characters goes to the audience screen, which asks for the room with it and leaves
// the sheet up after a wrong one; a cancel makes the screen leave the room.
//
// Characters are counted in UTF-16 units, as the phone counts them: a box holding half of
// a surrogate pair shows U+FFFD, so every box shows valid text. The field keeps whatever is
// typed; only its first four characters are drawn.
//
// Threading: main thread only.

#include <array>
#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace vyx {

class LiveRoomPasswordShowView : public BasisView, public LiveRoomDelegating {
public:
    static constexpr std::size_t kPasswordLength = 4;

    // Sized to the screen, its field focused.
    static std::shared_ptr<LiveRoomPasswordShowView> init();
    using BasisView::BasisView;
    ~LiveRoomPasswordShowView() override;

    const std::shared_ptr<ui::View>& inputPasswordView() const { return inputPasswordView_; }
    const std::vector<std::shared_ptr<ui::Button>>& btns() const { return btns_; }
    const std::vector<std::shared_ptr<ui::Label>>& labels() const { return labels_; }
    const std::shared_ptr<ui::TextField>& passwordTF() const { return passwordTF_; }
    const std::shared_ptr<ui::Button>& enterPasswordBtn() const { return enterPasswordBtn_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }

    // A tap on the boxes: the field takes the focus, so the keyboard comes up.
    void startInputPasswrodClicked();
    // The submit button: four characters go to the delegate, anything else shows a tip.
    void submitPasswordClicked();
    // The close button.
    void closeClicked();
    // Draws the field's first four characters into the boxes.
    void changePasswordText();

private:
    void initializeUserInterface();
    void buildPanel();
    void buildBoxes();
    void buildButtons();

    std::shared_ptr<ui::View> inputPasswordView_;
    std::vector<std::shared_ptr<ui::Button>> btns_;
    std::vector<std::shared_ptr<ui::Label>> labels_;
    std::shared_ptr<ui::TextField> passwordTF_ = ui::TextField::create();
    std::shared_ptr<ui::Button> enterPasswordBtn_;
    std::shared_ptr<ui::Button> closeBtn_;
};

}  // namespace vyx
