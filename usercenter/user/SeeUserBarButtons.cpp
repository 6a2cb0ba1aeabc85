/*
 * Gives the three buttons their pictures and nothing else, leaving frames, selection and taps to
 * the caller.
 */
#include "usercenter/user/SeeUserBarButtons.h"

#include "platform/ui/Image.h"

namespace vyx {

void styleSeeUserBarButtons(ui::Button& back, ui::Button& guard, ui::Button& more) {
    back.setImage(ui::Image::named("user_icon_back"), ui::ControlState::Normal);
    guard.setImage(ui::Image::named("user_icon_guard"), ui::ControlState::Normal);
    more.setImage(ui::Image::named("user_icon_more"), ui::ControlState::Normal);
    // The button picks this picture by its state, so setSelected alone switches the look.
    more.setImage(ui::Image::named("user_icon_edit"), ui::ControlState::Selected);
}

}  // namespace vyx
