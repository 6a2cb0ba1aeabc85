#pragma once
// What the app puts into the pages of a web view: user scripts (the cookie script, run
// before the page's own scripts) and the names pages may post script messages under, with
// the object that answers each.
//
//   auto content = UserContentController::create();
//   content->addUserScript({cookieScript, UserScriptInjectionTime::AtDocumentStart, false, {webHost}, {"https"}});
//   content->addScriptMessageHandler(weakSelf<ShopView>(), "shopLink");
//
// Ownership: shared by the web view configurations and web views made with it; scripts
// and handlers added later reach the pages loaded after. Handlers are held weakly: the
// platform's controller retains its handlers, so a screen registered with its own web
// view never goes away unless it unregisters first. Here a released handler simply stops
// answering and its name becomes free again.
//
// Threading: main thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/ScriptMessage.h"

namespace vyx::ui {

enum class UserScriptInjectionTime {
    AtDocumentStart,  // before any of the page's own scripts
    AtDocumentEnd,    // once the document has been read, before its sub-resources finish
};

struct UserScript {
    UserScript() = default;
    UserScript(std::string scriptSource, UserScriptInjectionTime time = UserScriptInjectionTime::AtDocumentStart,
               bool mainFrameOnly = true, std::vector<std::string> hosts = {}, std::vector<std::string> schemes = {})
        : source(std::move(scriptSource)),
          injectionTime(time),
          forMainFrameOnly(mainFrameOnly),
          onlyForHosts(std::move(hosts)),
          onlyForSchemes(std::move(schemes)) {}

    std::string source;
    UserScriptInjectionTime injectionTime = UserScriptInjectionTime::AtDocumentStart;
    bool forMainFrameOnly = true;  // false: embedded frames' pages get it too
    // Empty: pages of every host. Otherwise only pages whose address has one of these hosts
    // (without regard to case), as the engine's include patterns limit a script; a script
    // meant for the app's own pages (the cookies) names the app's web host here.
    std::vector<std::string> onlyForHosts;
    // Likewise by the scheme of the page's address: a script meant for the app's own pages
    // names "https" here, so a plain-http page of the same host never gets it.
    std::vector<std::string> onlyForSchemes;
};

class UserContentController : public core::Object {
public:
    static std::shared_ptr<UserContentController> create();

    void addUserScript(UserScript script);
    const std::vector<UserScript>& userScripts() const { return userScripts_; }

    // False, and nothing changes, when a live handler already answers `name` (the
    // platform refuses a second handler for a name).
    bool addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler, const std::string& name);
    void removeScriptMessageHandlerForName(const std::string& name);
    // The live handler for `name`, else null.
    std::shared_ptr<ScriptMessageHandler> scriptMessageHandler(const std::string& name) const;

private:
    std::vector<UserScript> userScripts_;
    std::map<std::string, std::weak_ptr<ScriptMessageHandler>> handlers_;
};

}  // namespace vyx::ui
