#pragma once
// The one running application: its delegate, its life (launch, background, foreground,
// incoming URLs, termination), its windows and key window, the status bar, the idle timer,
// and the hand-over of URLs to other apps.
//
// The program (and tests, acting as the system) drive the life:
//   auto& app = ui::Application::sharedApplication();
//   app.setDelegate(appDelegate);
//   app.launch();                                 // delegate's launch, then the notification
//   app.enterBackground();
//   app.receiveURL("wx5d3c8b1a9e7f4026://oauth?code=1");   // comes back to the foreground first
//
// Order of events:
//   launch         delegate didFinishLaunchingWithOptions, then kApplicationDidFinishLaunching-
//                  Notification (observers see a launched app)
//   enterBackground   delegate applicationDidEnterBackground, then kApplicationDidEnterBackground-
//                  Notification; then the user defaults and credentials start writing
//   enterForeground   delegate applicationWillEnterForeground, then kApplicationWillEnterForeground-
//                  Notification
//   receiveURL     when not running, launch first; when in the background, enterForeground
//                  first; then delegate openURL
//   terminate      delegate applicationWillTerminate, then kApplicationWillTerminateNotification
//
// Other apps: tests declare which URL schemes are installed (setInstalledSchemes); http,
// https and the settings page (kApplicationOpenSettingsURLString) always open. openURL
// records what it opened (openedURLs) and answers on the next turn of the run loop.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace vyx::ui {

class Application;
class Window;

inline constexpr const char* kApplicationDidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "ApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "ApplicationWillTerminateNotification";

// Opens the app's own page in the system settings.
inline constexpr const char* kApplicationOpenSettingsURLString = "app-settings:";

enum class ApplicationState { NotRunning, Active, Background };

// The app's side of its life. Every call is optional.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(Application& /*application*/, const core::Json& /*options*/) {
        return true;
    }
    // An URL another app or the system handed to this app; true when it was handled.
    virtual bool openURL(Application& /*application*/, const std::string& /*url*/, const core::Json& /*options*/) {
        return false;
    }
    virtual void applicationWillEnterForeground(Application& /*application*/) {}
    virtual void applicationDidEnterBackground(Application& /*application*/) {}
    virtual void applicationWillTerminate(Application& /*application*/) {}
    // The app's main window (key status returns to it when another key window hides).
    virtual std::shared_ptr<Window> window() const { return nullptr; }
};

class Application : public core::Object {
public:
    static Application& sharedApplication();

    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    ApplicationState applicationState() const { return state_; }

    // --- Life, as the system drives it ---
    bool launch(const core::Json& options = nullptr);
    void enterBackground();
    void enterForeground();
    bool receiveURL(const std::string& url, const core::Json& options = core::Json::object());
    void terminate();

    // --- Windows ---
    // The windows that have been shown and are still alive, back to front (by level, then
    // in the order they were first shown).
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const;
    // The delegate's window, else the first window shown.
    std::shared_ptr<Window> mainWindow() const;

    // --- Status bar and idle timer ---
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style) { statusBarStyle_ = style; }
    // 44 points high on a phone whose screen is taller than twice its width, else 20.
    Rect statusBarFrame() const;
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

    // --- Other apps ---
    bool canOpenURL(const std::string& url) const;
    // Opens the URL in the app that owns its scheme; `completion` (optional) gets whether it
    // opened, on the next turn of the run loop.
    void openURL(const std::string& url, const core::Json& options = core::Json::object(),
                 std::function<void(bool success)> completion = {});
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    // Schemes compare without regard to case.
    void setInstalledSchemes(std::set<std::string> schemes);

    // Back to a freshly started, empty application.
    void resetForTesting();

private:
    friend class Window;
    Application() = default;
    void addWindow(const std::shared_ptr<Window>& window);
    void setKeyWindow(const std::shared_ptr<Window>& window);
    void windowDidHide(const Window& window);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::NotRunning;
    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool idleTimerDisabled_ = false;
    std::set<std::string> installedSchemes_;
    std::vector<std::string> openedURLs_;
};

}  // namespace vyx::ui
