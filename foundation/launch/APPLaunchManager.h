#pragma once
// Shows the launch advertisement by itself: nothing in the app calls it. Its one instance is
// made while the program loads, before the app delegate runs, and waits for the application's
// did-finish-launching notification. Then the launch image covers the screen for up to 1 s
// while App.Resources.Pic is asked for an advertisement; the first entry of its list shows for
// 3 s when its picture is already cached (else the picture is fetched for a later launch and
// the cover goes at once), with a skip button, and a tap on it opens the entry's page in the
// in-app web screen when the entry says "webview" and its address is a web page the screen
// loads (BasisWebVC::loadsAddress). An empty list uncovers the app at once; a
// failed request leaves the cover until the 1 s wait ends.
//
// The manager keeps the presenter of its launch (launchAd) for the whole run. Between tests
// the notification centre is reset, which drops the manager's registration, so it stays out
// of every test that does not ask for it with resetForTesting:
//
//   APPLaunchManager::sharedManager()->resetForTesting();   // listens again, no advertisement yet
//   ui::Application::sharedApplication().launch();           // the advertisement starts
//
// Threading: main thread only; the request, its answer and the tap all run there.

#include <memory>
#include <string>

#include "foundation/base/BasisModel.h"
#include "foundation/network/HttpResponse.h"
#include "platform/kits/LaunchAdPresenter.h"

namespace vyx {

inline constexpr const char* kLaunchAdService = "App.Resources.Pic";
// The entry's app_open that opens its url in the in-app web screen.
inline constexpr const char* kLaunchAdOpensWebView = "webview";
inline constexpr double kLaunchAdWaitSeconds = 1;
inline constexpr int kLaunchAdDisplaySeconds = 3;
inline constexpr double kLaunchAdFadeSeconds = 0.8;

class APPLaunchManager : public Model<APPLaunchManager>, public kits::LaunchAdPresenterDelegate {
public:
    // No fields of its own.
    static ModelFieldList fields() { return {}; }

    // The one manager, made once (thread-safe) and kept to the end of the process.
    static std::shared_ptr<APPLaunchManager> sharedManager();

    // Covers the screen and asks the server for the advertisement.
    void setupLaunchAd();
    // Pushes a new web screen for `url` titled `title`, animated, on the app's current
    // navigation controller (nothing when there is none).
    void pushToWebVCWithURL(const std::string& url, const std::string& title);

    void launchAdDidTap(kits::LaunchAdPresenter& presenter, const core::ObjectPtr& payload, ui::Point point) override;

    // The presenter of this launch; null before the app has finished launching.
    const std::shared_ptr<kits::LaunchAdPresenter>& launchAd() const { return launchAd_; }

    // Drops the presenter and registers for the did-finish-launching notification again.
    void resetForTesting();

private:
    void listenForLaunch();
    void showLaunchAd(const HttpResponse& response);

    std::shared_ptr<kits::LaunchAdPresenter> launchAd_;
};

}  // namespace vyx
