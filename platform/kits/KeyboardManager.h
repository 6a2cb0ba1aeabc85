#pragma once
// Stands in for the keyboard-avoidance library: one shared manager that, while enabled,
// keeps the focused text input clear of the keyboard, may add a toolbar above it, and may
// close the keyboard on a touch outside the input. The app sets it up once at launch; the
// manager keeps those switches for tests to read. The headless keyboard covers nothing, so
// no view is moved.
//
//   auto& keyboard = kits::KeyboardManager::sharedManager();
//   keyboard.setEnable(true);
//   keyboard.setKeyboardDistanceFromTextField(15);
//
// Threading: main thread only.

namespace vyx::kits {

enum class KeyboardToolbarManageBehaviour { BySubviews, ByTag, ByPosition };

class KeyboardManager {
public:
    static KeyboardManager& sharedManager();

    bool enable() const { return enable_; }
    void setEnable(bool enable) { enable_ = enable; }
    bool enableAutoToolbar() const { return enableAutoToolbar_; }
    void setEnableAutoToolbar(bool enable) { enableAutoToolbar_ = enable; }
    double keyboardDistanceFromTextField() const { return keyboardDistance_; }
    void setKeyboardDistanceFromTextField(double points) { keyboardDistance_ = points; }
    KeyboardToolbarManageBehaviour toolbarManageBehaviour() const { return toolbarBehaviour_; }
    void setToolbarManageBehaviour(KeyboardToolbarManageBehaviour behaviour) { toolbarBehaviour_ = behaviour; }
    bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool resign) { resignOnTouchOutside_ = resign; }

    // The library's defaults.
    void resetForTesting() { *this = KeyboardManager(); }

private:
    KeyboardManager() = default;

    bool enable_ = false;
    bool enableAutoToolbar_ = true;
    double keyboardDistance_ = 10;
    KeyboardToolbarManageBehaviour toolbarBehaviour_ = KeyboardToolbarManageBehaviour::BySubviews;
    bool resignOnTouchOutside_ = false;
};

}  // namespace vyx::kits
