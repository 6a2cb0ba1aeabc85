/*
 * Makes a new Screen from the current settings at each call, caching nothing.
 */
#include "platform/ui/Screen.h"

#include "platform/store/Settings.h"

namespace vyx::ui {

Screen Screen::mainScreen() {
    const auto& settings = store::Settings::current();
    return Screen(settings.screenWidth, settings.screenHeight, settings.screenScale);
}

}  // namespace vyx::ui
