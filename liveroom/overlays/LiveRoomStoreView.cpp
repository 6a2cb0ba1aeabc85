/*
 * Builds a half-screen web view with a progress bar and close button over it, and connects it to
 * navigation, progress and script-message callbacks. init() must create the object, since the
 * constructor alone makes no web view. Addresses pass a web-address test before they load, and
 * links sent by the page pass further tests before they leave the app. destroyAll() cuts every
 * connection to the web view and drops it; the methods that can run later check for its absence.
 */
#include "liveroom/overlays/LiveRoomStoreView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/web/BasisWebVC.h"
#include "liveroom/overlays/OverlayTap.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/URLRequest.h"

namespace vyx {
namespace live_room_store_view_cpp {

constexpr double kCloseSide = 35;

}  // namespace live_room_store_view_cpp

LiveRoomStoreView::LiveRoomStoreView(const ui::Rect& frame) : BasisView(frame) {}

// Harmless after an explicit destroyAll(), which returns at once when the web view is already
// gone.
LiveRoomStoreView::~LiveRoomStoreView() {
    destroyAll();
}

std::shared_ptr<LiveRoomStoreView> LiveRoomStoreView::init() {
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto store = std::make_shared<LiveRoomStoreView>(ui::Rect{0, 0, screen.width, screen.height / 2});
    // Runs after make_shared because the setup hands out references to this object, and those need
    // an owner first.
    store->initializeUserInterface();
    return store;
}

std::string LiveRoomStoreView::cookieScriptWith(const std::vector<std::pair<std::string, std::string>>& cookies) {
    std::string script = BasisWebVC::readCurrentCookieWith(cookies);
    // The empty check matters because pop_back() on an empty string is undefined behaviour.
    if (cookies.size() > 1 && !script.empty()) script.pop_back();
    return script;
}

void LiveRoomStoreView::initializeUserInterface() {
    namespace here = live_room_store_view_cpp;
    const double width = frame().size.width;
    // The cookie script and the message handler go into the configuration before the web view
    // exists, so the first page already has both. The script text is fixed here: a later login
    // does not change it for this popup.
    ui::WebViewConfiguration config;
    // The user's cookies, as logged in now, reach every frame of the app's own pages only.
    config.userContentController->addUserScript(
        BasisWebVC::appPagesScript(cookieScriptWith(BasisWebVC::currentUserCookies())));
    config.userContentController->addScriptMessageHandler(weakSelf<LiveRoomStoreView>(), kShopLinkMessageName);
    webView_ = ui::WebView::create(bounds(), config);
    webView_->setNavigationDelegate(weakSelf<LiveRoomStoreView>());
    webView_->setUIDelegate(weakSelf<LiveRoomStoreView>());
    webView_->setBackgroundColor(ui::Color::whiteColor());
    // self() is the key under which the observer is registered, and destroyAll() removes it by the
    // same object. The callback holds a weak reference, so it does not keep the popup alive.
    webView_->addObserver(self(), ui::WebViewProperty::EstimatedProgress,
                          [weak = weakSelf<LiveRoomStoreView>()](ui::WebView& web) {
                              if (auto self = weak.lock()) self->showProgress(web.estimatedProgress());
                          });
    // On notched phones the extra 34 at the bottom lets the end of the page scroll clear of the
    // screen's edge.
    webView_->scrollView()->setContentInset({0, 0, NotchedPhone::isNotchedPhone() ? 34.0 : 0.0, 0});
    webView_->scrollView()->setShowsVerticalScrollIndicator(false);
    webView_->scrollView()->setShowsHorizontalScrollIndicator(false);
    addSubview(webView_);

    progressView_ = ui::ProgressView::create({0, 0, width, 2});
    progressView_->setProgressTintColor(ui::Color::rgba(1, 0, 0));
    progressView_->setTrackTintColor(ui::Color::whiteColor());
    addSubview(progressView_);

    // Added after the web view, so it lies on top. With a side of 35, starting at width - 45
    // leaves 10 to the right edge.
    closeBtn_ = ui::Button::create(ui::ButtonType::Custom, {width - 45, 10, here::kCloseSide, here::kCloseSide});
    closeBtn_->setImage(ui::Image::named("liveRoom_icon_close"), ui::ControlState::Normal);
    OverlayTap::onTap(closeBtn_, self<LiveRoomStoreView>(), &LiveRoomStoreView::closeStoreView);
    addSubview(closeBtn_);

    Refresh::addObjectDown_pullRefresh(webView_->scrollView(), [weak = weakSelf<LiveRoomStoreView>()] {
        auto self = weak.lock();
        // The pull-down can outlive the page, so both the popup and its web view are checked.
        if (self && self->webView_) self->webView_->reload();
    });
    Corners::cutCornerWithRadius(self<ui::View>(), 8, ui::RectCornerTopLeft | ui::RectCornerTopRight);
}

// Server texts choose what loads: only web pages, never a script or another app's scheme.
// A refused address leaves an empty page, not the shop of the room before.
void LiveRoomStoreView::setWebURLString(const std::string& url) {
    // The address is kept even if it is refused or the web view is gone, so webURLString() returns
    // what was set, not what was loaded.
    webURLString_ = url;
    if (!webView_) return;
    if (core::text::isWebAddress(url)) {
        webView_->loadRequest(ui::URLRequest(url));
    } else if (!webView_->URL().empty()) {
        webView_->loadHTMLString("", "");
    }
}

void LiveRoomStoreView::showStoreView() {
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void LiveRoomStoreView::closeStoreView() {
    // The shared helper is not told which view to dismiss; the call concerns whatever popup it
    // holds.
    PopupHelper::sharedInstance()->dismissContentView();
}

// Observer, delegates and message handler are detached before the pointer is released, so a web
// view that somebody else still holds no longer calls back here. The observer is removed through
// this, not self(), since the destructor also comes this way, when no shared owner is left.
void LiveRoomStoreView::destroyAll() {
    if (!webView_) return;
    webView_->removeObserver(this);
    webView_->setNavigationDelegate({});
    webView_->setUIDelegate({});
    webView_->configuration().userContentController->removeScriptMessageHandlerForName(kShopLinkMessageName);
    webView_->removeFromSuperview();
    webView_.reset();
}

void LiveRoomStoreView::showProgress(double progress) {
    if (progress == 1.0) {
        progressView_->setHidden(true);
        // Reset without animation while hidden, so the next load starts from zero instead of
        // sliding back from full.
        progressView_->setProgress(0, false);
        return;
    }
    progressView_->setHidden(false);
    progressView_->setProgress(progress, true);
}

void LiveRoomStoreView::webViewDidFinishNavigation(ui::WebView& webView) {
    Refresh::stopDown_pullRefresh(*webView.scrollView());
}

// A failed load must also end the pull-down, or its indicator would keep turning.
void LiveRoomStoreView::webViewDidFailNavigation(ui::WebView& webView, const ui::WebViewError&) {
    Refresh::stopDown_pullRefresh(*webView.scrollView());
}

void LiveRoomStoreView::userContentControllerDidReceiveScriptMessage(ui::UserContentController&,
                                                                      const ui::ScriptMessage& message) {
    // The tests run from sender to content: message name and frame first, then the body's type,
    // then the address. The type must be known before the string reference is taken, as a page can
    // send a number such as 7. A text like "tel:10086" gets as far as the address test and stops
    // there.
    if (message.name != kShopLinkMessageName || !BasisWebVC::isTrustedFrame(message.frameInfo)) return;
    if (!message.body.is_string()) return;
    const auto& link = message.body.get_ref<const std::string&>();
    if (!core::text::isWebAddress(link)) return;
    ui::Application::sharedApplication().openURL(link);
}

}  // namespace vyx
