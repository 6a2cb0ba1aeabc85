#pragma once
// A message a page's script posts to the app by name
// (window.webkit.messageHandlers.<name>.postMessage(body)), the frame it came from, and the
// app's side that answers it. Pages in every frame, the app's own or an embedded one from
// another host, can post under any registered name: a handler tells them apart by the
// frame before trusting the body.
//
//   void userContentControllerDidReceiveScriptMessage(UserContentController&, const ScriptMessage& m) override {
//       if (!m.frameInfo.isMainFrame || m.frameInfo.scheme != "https" || m.frameInfo.host != webHost) return;
//       ...
//   }
//
// Threading: main thread only.

#include <string>

#include "platform/core/Json.h"

namespace vyx::ui {

class UserContentController;

// Where a message or a navigation comes from or goes to.
struct FrameInfo {
    bool isMainFrame = true;
    std::string host;    // the host of the frame's page ("" for a page without one)
    std::string scheme;  // the scheme of the frame's page, lower-case ("https"; "" for none)
};

struct ScriptMessage {
    std::string name;
    core::Json body;  // what the script posted, as JSON (any type, null included)
    FrameInfo frameInfo;
};

// Registered with a UserContentController under a name; held weakly there.
class ScriptMessageHandler {
public:
    virtual ~ScriptMessageHandler() = default;
    virtual void userContentControllerDidReceiveScriptMessage(UserContentController& controller,
                                                              const ScriptMessage& message) = 0;
};

}  // namespace vyx::ui
