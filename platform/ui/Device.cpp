/*
 * Copies the device profile out of the current settings into a value, so a Device already handed
 * out does not follow later changes.
 */
#include "platform/ui/Device.h"

#include "platform/store/Settings.h"

namespace vyx::ui {

Device Device::currentDevice() {
    const auto& settings = store::Settings::current();
    Device device;
    device.machineIdentifier_ = settings.machineIdentifier;
    device.idiom_ = settings.idiom == "pad" ? UserInterfaceIdiom::Pad : UserInterfaceIdiom::Phone;
    device.appShortVersion_ = settings.appShortVersion;
    device.appBuildVersion_ = settings.appBuildVersion;
    return device;
}

}  // namespace vyx::ui
