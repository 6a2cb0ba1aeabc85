#pragma once
// The settings a web view is made with. A plain value that the web view copies when it is
// made; the content controller inside is shared, so scripts and message handlers added
// through the app's configuration after the web view exists still reach its later pages.
//
//   auto config = std::make_shared<WebViewConfiguration>();
//   config->userContentController->addUserScript({cookieScript, UserScriptInjectionTime::AtDocumentStart, false});
//   auto web = WebView::create(frame, *config);
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/UserContentController.h"

namespace vyx::ui {

struct WebViewConfiguration {
    std::shared_ptr<UserContentController> userContentController = UserContentController::create();
};

}  // namespace vyx::ui
