/*
 * Holds the user scripts in the order they were added and a map from message names to weakly held
 * handlers. Lookups lock the weak reference, so a released handler reads as none.
 */
#include "platform/ui/UserContentController.h"

namespace vyx::ui {

std::shared_ptr<UserContentController> UserContentController::create() {
    return std::make_shared<UserContentController>();
}

void UserContentController::addUserScript(UserScript script) {
    userScripts_.push_back(std::move(script));
}

bool UserContentController::addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler,
                                                    const std::string& name) {
    // The lookup sees live handlers only, so an entry left by a released one does not block the
    // name and is overwritten below.
    if (scriptMessageHandler(name)) return false;
    handlers_[name] = std::move(handler);
    return true;
}

void UserContentController::removeScriptMessageHandlerForName(const std::string& name) {
    handlers_.erase(name);
}

std::shared_ptr<ScriptMessageHandler> UserContentController::scriptMessageHandler(const std::string& name) const {
    auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : found->second.lock();
}

}  // namespace vyx::ui
