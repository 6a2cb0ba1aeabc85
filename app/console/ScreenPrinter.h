#pragma once
// Prints the app's screen for the person following the program: when the main window's root
// screen changes, when the screen on top changes (a push, a pop, a presentation) once it has
// appeared, and one second after the last of a run of room frames and server replies, so a
// busy room or a screen filling from several replies prints once it has settled rather than
// at every message.
//
//   auto printer = ScreenPrinter::start([](const std::string& text) { std::fputs(text.c_str(), stdout); });
//
// It watches from outside the app: the window's root-change notification, the websocket
// tool's frame notification, the server client's reply notification, and a look at the top screen every tenth of a second (screens
// tell nobody when they are pushed). Printing stops when the printer is released.
//
// Threading: main thread only; everything runs on the main run loop's clock.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ViewController.h"

namespace vyx::console {

inline constexpr double kTopScreenLookSeconds = 0.1;
inline constexpr double kQuietAfterMessagesSeconds = 1.0;

class ScreenPrinter : public core::Object {
public:
    using Print = std::function<void(const std::string& screen)>;

    static std::shared_ptr<ScreenPrinter> start(Print print);
    explicit ScreenPrinter(Print print);
    ~ScreenPrinter() override;

private:
    void printScreen();
    void lookAtTopScreen();
    void messageArrived();

    Print print_;
    std::shared_ptr<core::Timer> topScreenLook_;
    std::shared_ptr<core::Timer> quietAfterFrames_;
    // The root and top screen of the last look that found the top screen shown.
    std::weak_ptr<ui::ViewController> lastRoot_, lastTop_;
};

}  // namespace vyx::console
