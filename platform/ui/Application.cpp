/*
 * Keeps the app's life state, its windows and the URLs it was asked to open. Launching and moving
 * to or from the background set the state first, then tell the delegate, then post the
 * notification; terminate changes the state last. Windows are held weakly, so their owners decide
 * how long they live, and the key window is chosen again when it hides. Opening a URL checks its
 * scheme and records it for later inspection.
 */
#include "platform/core/Text.h"
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SharedInstances.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace vyx::ui {
Application& Application::sharedApplication() {
    // Owned by a shared_ptr because the notifications pass shared_from_this(), which needs one.
    static const std::shared_ptr<Application> shared = core::enrolShared(std::shared_ptr<Application>(new Application()));
    return *shared;
}

// --- Life ---

bool Application::launch(const core::Json& options) {
    // A second launch answers false without telling anyone, the same value a delegate's refusal
    // gives.
    if (state_ != ApplicationState::NotRunning) return false;
    // Set before the delegate is called, so it sees an active app and a launch from inside the
    // callback does nothing.
    state_ = ApplicationState::Active;
    // The local copy keeps the delegate alive through the call even if the callback replaces it.
    auto delegate = delegate_;
    // Without a delegate the launch counts as accepted. The notification goes out whatever the
    // answer.
    bool answer = delegate ? delegate->didFinishLaunchingWithOptions(*this, options) : true;
    core::NotificationCenter::defaultCenter().post(kApplicationDidFinishLaunchingNotification, shared_from_this(),
                                                   nullptr, options);
    return answer;
}

void Application::enterBackground() {
    if (state_ != ApplicationState::Active) return;
    state_ = ApplicationState::Background;
    if (auto delegate = delegate_) delegate->applicationDidEnterBackground(*this);
    core::NotificationCenter::defaultCenter().post(kApplicationDidEnterBackgroundNotification, shared_from_this());
    // A suspended app may never see the end of this turn.
    store::UserDefaults::standard().writeSoon();
    store::CredentialStore::shared().writeSoon();
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Active;
    if (auto delegate = delegate_) delegate->applicationWillEnterForeground(*this);
    core::NotificationCenter::defaultCenter().post(kApplicationWillEnterForegroundNotification, shared_from_this());
}

bool Application::receiveURL(const std::string& url, const core::Json& options) {
    // A URL can start the app. Launching leaves it active, so enterForeground below then does
    // nothing.
    if (state_ == ApplicationState::NotRunning) launch();
    // The app comes back before it hears the URL that brought it back.
    enterForeground();
    auto delegate = delegate_;
    return delegate && delegate->openURL(*this, url, options);
}

void Application::terminate() {
    if (state_ == ApplicationState::NotRunning) return;
    if (auto delegate = delegate_) delegate->applicationWillTerminate(*this);
    core::NotificationCenter::defaultCenter().post(kApplicationWillTerminateNotification, shared_from_this());
    // Last, so the delegate and observers still find the state the app was in. A repeated call
    // returns at the top.
    state_ = ApplicationState::NotRunning;
}

// --- Windows ---

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> alive;
    for (const auto& weak : windows_) {
        if (auto window = weak.lock()) alive.push_back(window);
    }
    // Stable, so windows of one level keep the order they were added in: A, B and C at levels 0, 1
    // and 0 come out as A, C, B.
    std::stable_sort(alive.begin(), alive.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return alive;
}

std::shared_ptr<Window> Application::keyWindow() const {
    return keyWindow_.lock();
}

std::shared_ptr<Window> Application::mainWindow() const {
    // The delegate's window wins even if it was not added here; otherwise it is the earliest added
    // window still alive.
    if (auto delegate = delegate_) {
        if (auto window = delegate->window()) return window;
    }
    for (const auto& weak : windows_) {
        if (auto window = weak.lock()) return window;
    }
    return nullptr;
}

void Application::addWindow(const std::shared_ptr<Window>& window) {
    // Drops the entries of released windows, which windows() merely passes over.
    std::erase_if(windows_, [](const auto& weak) { return weak.expired(); });
    bool known = std::any_of(windows_.begin(), windows_.end(), [&](const auto& weak) { return weak.lock() == window; });
    if (!known) windows_.push_back(window);
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    addWindow(window);
    keyWindow_ = window;
}

void Application::windowDidHide(const Window& window) {
    // Hiding a window that is not key changes nothing.
    if (keyWindow_.lock().get() != &window) return;
    // Cleared first, so there is no key window if no other one is showing.
    keyWindow_.reset();
    auto main = mainWindow();
    if (main && main.get() != &window && !main->isHidden()) {
        keyWindow_ = main;
        return;
    }
    auto shown = windows();
    // Goes from the back of the sorted list: the highest level first and, within a level, the
    // window added last.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (it->get() != &window && !(*it)->isHidden()) {
            keyWindow_ = *it;
            return;
        }
    }
}

// --- Status bar ---

Rect Application::statusBarFrame() const {
    auto screen = Screen::mainScreen().bounds();
    // 375 x 812 is tall, as 812 > 750, and gets 44; 375 x 667 gets 20, and so does a screen wider
    // than it is high.
    bool tall = screen.height() > 2 * screen.width();
    return Rect{0, 0, screen.width(), tall ? 44.0 : 20.0};
}

// --- Other apps ---

bool Application::canOpenURL(const std::string& url) const {
    auto scheme = core::text::urlScheme(url);
    if (scheme.empty()) return false;
    if (scheme == "http" || scheme == "https" || scheme == core::text::urlScheme(kApplicationOpenSettingsURLString))
        return true;
    // An exact match against the set, whose entries setInstalledSchemes has put in lower case.
    return installedSchemes_.count(scheme) > 0;
}

void Application::openURL(const std::string& url, const core::Json& /*options*/,
                          std::function<void(bool success)> completion) {
    bool opened = canOpenURL(url);
    // Nothing is launched: an accepted URL is added to the list, a refused one leaves no trace
    // there.
    if (opened) openedURLs_.push_back(url);
    // Posted rather than called, so the completion runs after openURL has returned, with the
    // answer found at the time of the call.
    if (completion) core::RunLoop::main().post([completion = std::move(completion), opened] { completion(opened); });
}

void Application::setInstalledSchemes(std::set<std::string> schemes) {
    installedSchemes_.clear();
    for (const auto& scheme : schemes) installedSchemes_.insert(core::text::asciiLowercased(scheme));
}

// Puts the state back directly, without the delegate calls and notifications that terminate makes.
void Application::resetForTesting() {
    delegate_.reset();
    state_ = ApplicationState::NotRunning;
    windows_.clear();
    keyWindow_.reset();
    statusBarStyle_ = StatusBarStyle::Default;
    idleTimerDisabled_ = false;
    installedSchemes_.clear();
    openedURLs_.clear();
}

}  // namespace vyx::ui
