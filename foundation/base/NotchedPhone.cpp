/*
 * Decides by exact pixel size, after ruling out pads. Width and height must match in the listed
 * order, so 1125 x 2436 counts and 2436 x 1125 does not.
 */
#include "foundation/base/NotchedPhone.h"

#include <algorithm>
#include <array>

#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

namespace vyx::NotchedPhone {

bool isNotchedPhone() {
    static constexpr std::array<ui::Size, 3> kNotchedModes{ui::Size{1125, 2436}, ui::Size{828, 1792},
                                                           ui::Size{1242, 2688}};
    if (ui::Device::currentDevice().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) return false;
    auto mode = ui::Screen::mainScreen().pixelSize();
    return std::find(kNotchedModes.begin(), kNotchedModes.end(), mode) != kNotchedModes.end();
}

}  // namespace vyx::NotchedPhone
