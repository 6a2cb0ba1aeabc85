#pragma once
// The device the app runs on and the app's own versions, from the device profile of
// store::Settings: the machine identifier ("iPhone8,1"), the interface idiom, and the
// short ("1.0.0") and build ("1") versions of the app.
//
// Threading: reads the current settings; safe wherever those are.

#include <string>

namespace vyx::ui {

enum class UserInterfaceIdiom { Phone, Pad };

class Device {
public:
    static Device currentDevice();

    const std::string& machineIdentifier() const { return machineIdentifier_; }
    // "pad" in the profile is a tablet; anything else a phone.
    UserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    const std::string& appShortVersion() const { return appShortVersion_; }
    const std::string& appBuildVersion() const { return appBuildVersion_; }

private:
    Device() = default;
    std::string machineIdentifier_;
    UserInterfaceIdiom idiom_ = UserInterfaceIdiom::Phone;
    std::string appShortVersion_;
    std::string appBuildVersion_;
};

}  // namespace vyx::ui
