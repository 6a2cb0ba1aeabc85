#pragma once
// Stands in for the keyboard-avoidance library: one shared manager that, while enabled,
// keeps the focused text input clear of the keyboard, may add a toolbar above it, and may
// close the keyboard on a touch outside the input. The app sets it up once at launch; the
// manager keeps those switches for tests to read. The headless keyboard covers nothing, so
// no view is moved. While enabled with shouldResignOnTouchOutside, a tap in the focused
// input's window that lands on no control, text input or navigation bar ends editing there,
// as the library's tap on the window does; the tap still reaches the views under it.
//
//   auto& keyboard = kits::KeyboardManager::sharedManager();
//   keyboard.setEnable(true);
//   keyboard.setKeyboardDistanceFromTextField(15);
//
// Threading: main thread only.

#include <memory>

namespace vyx::kits {

class KeyboardTouchOutside;

enum class KeyboardToolbarManageBehaviour { BySubviews, ByTag, ByPosition };

class KeyboardManager {
public:
    static KeyboardManager& sharedManager();

    bool enable() const { return enable_; }
    void setEnable(bool enable);
    bool enableAutoToolbar() const { return enableAutoToolbar_; }
    void setEnableAutoToolbar(bool enable) { enableAutoToolbar_ = enable; }
    double keyboardDistanceFromTextField() const { return keyboardDistance_; }
    void setKeyboardDistanceFromTextField(double points) { keyboardDistance_ = points; }
    KeyboardToolbarManageBehaviour toolbarManageBehaviour() const { return toolbarBehaviour_; }
    void setToolbarManageBehaviour(KeyboardToolbarManageBehaviour behaviour) { toolbarBehaviour_ = behaviour; }
    bool shouldResignOnTouchOutside() const { return resignOnTouchOutside_; }
    void setShouldResignOnTouchOutside(bool resign);

    // The library's defaults.
    void resetForTesting() { *this = KeyboardManager(); }

private:
    KeyboardManager() = default;
    // Watches for editing to begin once the manager may act on touches outside.
    void watchTouchesOutside();

    bool enable_ = false;
    bool enableAutoToolbar_ = true;
    double keyboardDistance_ = 10;
    KeyboardToolbarManageBehaviour toolbarBehaviour_ = KeyboardToolbarManageBehaviour::BySubviews;
    bool resignOnTouchOutside_ = false;
    std::shared_ptr<KeyboardTouchOutside> touchOutside_;
};

}  // namespace vyx::kits
