#pragma once
// Test support for screens: a screen and a navigation delegate that write every call they
// get into one log, so a test can compare the order of calls across screens with one list.
//
//   CallLog log;
//   auto home = RecordingScreen::create("home", log);
//   ... push, pop ...
//   EXPECT_EQ(log.take(), (Calls{"home willDisappear 1", "next willAppear 1", ...}));
//
// StandIn is a plain screen registered under another part's class name, for tests of screens
// that open that part by name:
//
//   registerStandIn("UserVC");
//   ... tap ...
//   EXPECT_EQ(std::dynamic_pointer_cast<StandIn>(navigation->topViewController())->name(), "UserVC");
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "platform/core/Registry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace vyx::testing {

using Calls = std::vector<std::string>;

struct CallLog {
    Calls calls;
    void add(std::string call) { calls.push_back(std::move(call)); }
    Calls take() { return std::exchange(calls, {}); }
};

class RecordingScreen : public ui::ViewController {
public:
    static std::shared_ptr<RecordingScreen> create(std::string name, CallLog& log) {
        return std::make_shared<RecordingScreen>(std::move(name), log);
    }
    RecordingScreen(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}
    const std::string& name() const { return name_; }
    // Runs after each call is logged, with the call's name ("viewDidDisappear").
    std::function<void(RecordingScreen&, const std::string& call)> onCall;

protected:
    void viewDidLoad() override { note("didLoad"); }
    void viewWillAppear(bool animated) override { note("willAppear", animated); }
    void viewDidAppear(bool animated) override { note("didAppear", animated); }
    void viewWillDisappear(bool animated) override { note("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { note("didDisappear", animated); }

private:
    void note(const std::string& call, std::optional<bool> animated = std::nullopt) {
        log_.add(name_ + " " + call + (animated ? (*animated ? " 1" : " 0") : ""));
        if (onCall) onCall(*this, call);
    }
    std::string name_;
    CallLog& log_;
};

class StandIn : public BasisVC {
public:
    explicit StandIn(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

inline void registerStandIn(const std::string& name) {
    core::Registry::shared().registerClass(name, [name] { return std::make_shared<StandIn>(name); });
}

class RecordingNavigationDelegate : public ui::NavigationControllerDelegate {
public:
    explicit RecordingNavigationDelegate(CallLog& log) : log_(log) {}
    void willShowViewController(ui::NavigationController&, const ui::ViewControllerPtr& controller, bool animated) override {
        log_.add("willShow " + nameOf(controller) + (animated ? " 1" : " 0"));
    }
    void didShowViewController(ui::NavigationController&, const ui::ViewControllerPtr& controller, bool animated) override {
        log_.add("didShow " + nameOf(controller) + (animated ? " 1" : " 0"));
    }

private:
    static std::string nameOf(const ui::ViewControllerPtr& controller) {
        auto screen = std::dynamic_pointer_cast<RecordingScreen>(controller);
        return screen ? screen->name() : "?";
    }
    CallLog& log_;
};

}  // namespace vyx::testing
