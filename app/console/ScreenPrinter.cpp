/*
 * Three triggers lead to the same print of the whole screen: a root change on the main window, a
 * run of messages going quiet, and a repeating look at the top screen. start() wires them up, so a
 * printer built by the constructor alone prints nothing. The look records a new root silently,
 * since the notification covers it, and prints when the top screen changed under a root it already
 * knew.
 */
#include "app/console/ScreenPrinter.h"

#include <utility>

#include "app/console/ScreenSearch.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/network/WebSocketTool.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/ui/Application.h"
#include "platform/ui/Describe.h"
#include "platform/ui/Window.h"

namespace vyx::console {

std::shared_ptr<ScreenPrinter> ScreenPrinter::start(Print print) {
    auto printer = std::make_shared<ScreenPrinter>(std::move(print));
    // The callbacks hold a weak pointer so that they don't keep the printer alive; a shared one in
    // the timer would form a cycle through topScreenLook_.
    std::weak_ptr<ScreenPrinter> weak = printer;
    auto& center = core::NotificationCenter::defaultCenter();
    center.addObserver(printer, ui::kWindowDidChangeRootViewControllerNotification,
                       [weak](const core::Notification& notification) {
                           if (notification.object != ui::Application::sharedApplication().mainWindow()) return;
                           // The new root has appeared by the next turn of the loop.
                           core::mainQueue().async([weak] {
                               if (auto self = weak.lock()) self->printScreen();
                           });
                       });
    for (const char* name : {kWebSocketToolDidReceiveMessageNotification, kVyxHttpClientDidHandleReplyNotification}) {
        center.addObserver(printer, name, [weak](const core::Notification&) {
            if (auto self = weak.lock()) self->messageArrived();
        });
    }
    printer->topScreenLook_ = core::Timer::scheduled(kTopScreenLookSeconds, true, [weak](core::Timer&) {
        if (auto self = weak.lock()) self->lookAtTopScreen();
    });
    return printer;
}

ScreenPrinter::ScreenPrinter(Print print) : print_(std::move(print)) {}

ScreenPrinter::~ScreenPrinter() {
    core::NotificationCenter::defaultCenter().removeObserver(this);
    if (topScreenLook_) topScreenLook_->invalidate();
    if (quietAfterFrames_) quietAfterFrames_->invalidate();
}

void ScreenPrinter::printScreen() { print_(ui::describeScreen()); }

void ScreenPrinter::lookAtTopScreen() {
    auto top = ScreenSearch::topScreen();
    // Returning before anything is recorded means a screen still sliding in is looked at again on
    // the next tick, and prints once it has appeared.
    if (!top || top->appearanceState() != ui::AppearanceState::Appeared || top == lastTop_.lock()) return;
    auto window = ui::Application::sharedApplication().mainWindow();
    auto root = window ? window->rootViewController() : nullptr;
    // A new root has printed already, through its notification.
    const bool sameRoot = root && root == lastRoot_.lock();
    lastRoot_ = root;
    lastTop_ = top;
    if (sameRoot) printScreen();
}

void ScreenPrinter::messageArrived() {
    // Each message restarts the wait: with messages at 0, 0.5 and 1.0 s, the print comes at 2.0 s.
    if (quietAfterFrames_) quietAfterFrames_->invalidate();
    std::weak_ptr<ScreenPrinter> weak = weakSelf<ScreenPrinter>();
    quietAfterFrames_ = core::Timer::scheduled(kQuietAfterMessagesSeconds, false, [weak](core::Timer&) {
        if (auto self = weak.lock()) self->printScreen();
    });
}

}  // namespace vyx::console
