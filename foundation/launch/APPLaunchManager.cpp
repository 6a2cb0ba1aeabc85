#include "foundation/launch/APPLaunchManager.h"

#include <string_view>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/CurrentNavigation.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/launch/APPLaunchBannerModel.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace app_launch_manager_cpp {

constexpr double kSkipButtonWidth = 70;
constexpr double kSkipButtonHeight = 35;
constexpr double kSkipButtonRightInset = 80;  // from the right edge to the button's left
constexpr double kSkipButtonTopNotched = 44;
constexpr double kSkipButtonTop = 20;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An absolute URL: a scheme, then something made only of the characters a URL may carry
// (a percent sign only before two hex digits). Spaces, other text and a bare word do not
// form one.
bool formsURL(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size() || !isAsciiLetter(text[0])) {
        return false;
    }
    for (size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
    for (size_t i = colon + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return false;
            i += 2;
        } else if (!isAsciiLetter(c) && !isAsciiDigit(c) && kMarks.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

kits::LaunchImageAd imageAdFor(const std::shared_ptr<APPLaunchBannerModel>& entry) {
    const ui::Rect screen = ui::Screen::mainScreen().bounds();
    kits::LaunchImageAd ad;
    ad.duration = kLaunchAdDisplaySeconds;
    ad.frame = screen;
    ad.imageURL = entry->picSrc;
    ad.gifCyclesOnce = false;
    ad.contentMode = ui::ContentMode::ScaleAspectFill;
    ad.payload = entry;
    ad.fadeSeconds = kLaunchAdFadeSeconds;
    ad.skipButtonFrame = {screen.width() - kSkipButtonRightInset,
                          NotchedPhone::isNotchedPhone() ? kSkipButtonTopNotched : kSkipButtonTop, kSkipButtonWidth,
                          kSkipButtonHeight};
    ad.showOnReturnToForeground = false;
    return ad;
}

// The manager exists from the moment the program is loaded, as the app expects.
[[maybe_unused]] const bool kMadeAtLoad = [] {
    APPLaunchManager::sharedManager();
    return true;
}();

}  // namespace app_launch_manager_cpp

std::shared_ptr<APPLaunchManager> APPLaunchManager::sharedManager() {
    // Never destroyed: at exit the run loop and the application its presenter works with may
    // already be gone.
    static const auto* const manager = new std::shared_ptr<APPLaunchManager>([] {
        auto made = create();
        made->listenForLaunch();
        // Between tests it goes quiet: the notification centre's reset drops its registration,
        // and only a test that asks for the advertisement listens again (resetForTesting).
        return core::enrolShared(std::move(made), [](APPLaunchManager& shared) { shared.launchAd_.reset(); });
    }());
    return *manager;
}

void APPLaunchManager::listenForLaunch() {
    auto weak = weakSelf<APPLaunchManager>();
    core::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
                                                          ui::kApplicationDidFinishLaunchingNotification,
                                                          [weak](const core::Notification&) {
                                                              if (auto self = weak.lock()) self->setupLaunchAd();
                                                          });
}

void APPLaunchManager::resetForTesting() {
    launchAd_.reset();
    core::NotificationCenter::defaultCenter().removeObserver(this);
    listenForLaunch();
}

void APPLaunchManager::setupLaunchAd() {
    if (!launchAd_) launchAd_ = kits::LaunchAdPresenter::create();
    launchAd_->waitForAd(kLaunchAdWaitSeconds);
    std::weak_ptr<kits::LaunchAdPresenter> presenter = launchAd_;
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", kLaunchAdService}}, false,
        [weak = weakSelf<APPLaunchManager>(), presenter](const HttpResponse& response) {
            auto self = weak.lock();
            // An answer for a presenter a test has since dropped belongs to no launch.
            if (self && self->launchAd_ && self->launchAd_ == presenter.lock()) self->showLaunchAd(response);
        });
}

void APPLaunchManager::showLaunchAd(const HttpResponse& response) {
    if (response.status != 200) return;
    auto entries = APPLaunchBannerModel::modelArrayWithDictArray(SafeAccess::objectForKey(response.response, "list"));
    if (entries.empty()) {
        launchAd_->waitForAd(0);
        return;
    }
    launchAd_->showImageAd(app_launch_manager_cpp::imageAdFor(entries.front()),
                           std::weak_ptr<kits::LaunchAdPresenterDelegate>(self<APPLaunchManager>()));
}

void APPLaunchManager::launchAdDidTap(kits::LaunchAdPresenter& /*presenter*/, const core::ObjectPtr& payload,
                                      ui::Point /*point*/) {
    auto entry = std::dynamic_pointer_cast<APPLaunchBannerModel>(payload);
    if (!entry || entry->app_open != kLaunchAdOpensWebView || !app_launch_manager_cpp::formsURL(entry->url) ||
        !BasisWebVC::loadsAddress(entry->url)) {
        return;
    }
    pushToWebVCWithURL(entry->url, entry->title);
}

void APPLaunchManager::pushToWebVCWithURL(const std::string& url, const std::string& title) {
    auto navigation = CurrentNavigation::getMyNavigationController();
    if (!navigation) return;
    auto web = BasisWebVC::initWithURL(url);
    web->setTitle(title);
    navigation->pushViewController(web, true);
}

}  // namespace vyx
