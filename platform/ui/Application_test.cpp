/*
 * Drives the shared application through launch, background, foreground, incoming URLs and
 * termination, and checks the order in which its delegate and its notification observers hear of
 * it. Delegate and observers write into one call log, so a single list shows how their entries
 * interleave. Further tests check which URL schemes open, with answers that arrive once the run
 * loop is drained, and how status bar, screen and device values follow the store's settings. The
 * application is a singleton, so the fixture registers its own delegate and observers before a
 * test body runs.
 */
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "testing/ScreenTestSupport.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::application_test {

using vyx::testing::CallLog;
using vyx::testing::Calls;

class RecordingAppDelegate : public ApplicationDelegate {
public:
    // Keeps a reference, so the log must outlive any call made on this delegate.
    explicit RecordingAppDelegate(CallLog& log) : log_(log) {}
    bool didFinishLaunchingWithOptions(Application&, const core::Json&) override {
        log_.add("launch");
        return true;
    }
    bool openURL(Application&, const std::string& url, const core::Json&) override {
        log_.add("openURL " + url);
        // The base class answers false; true here gives receiveURL a handled URL to report.
        return true;
    }
    void applicationWillEnterForeground(Application&) override { log_.add("willEnterForeground"); }
    void applicationDidEnterBackground(Application&) override { log_.add("didEnterBackground"); }
    void applicationWillTerminate(Application&) override { log_.add("willTerminate"); }

private:
    CallLog& log_;
};

class ApplicationTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app.setDelegate(std::make_shared<RecordingAppDelegate>(log));
        for (const char* name : {kApplicationDidFinishLaunchingNotification, kApplicationDidEnterBackgroundNotification,
                                 kApplicationWillEnterForegroundNotification, kApplicationWillTerminateNotification}) {
            // The prefix tells these entries from the delegate's own: "posted
            // ApplicationDidEnterBackgroundNotification" against "didEnterBackground".
            core::NotificationCenter::defaultCenter().addObserver(
                observer, name, [this](const core::Notification& n) { log.add("posted " + n.name); });
        }
    }
    Application& app = Application::sharedApplication();
    CallLog log;
    std::shared_ptr<core::Object> observer = std::make_shared<core::Object>();
};

TEST_F(ApplicationTest, TheLifeReachesTheDelegateBeforeTheNotifications) {
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    app.enterForeground();  // already in front: nothing
    app.enterBackground();
    // A repeated call must stay silent: the list below holds one background pair, not two.
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
    app.enterForeground();
    app.terminate();
    // Four changes of state give eight entries, and the comparison is exact, so an extra, missing
    // or swapped call fails.
    EXPECT_EQ(log.take(), (Calls{"launch", "posted ApplicationDidFinishLaunchingNotification", "didEnterBackground",
                                 "posted ApplicationDidEnterBackgroundNotification", "willEnterForeground",
                                 "posted ApplicationWillEnterForegroundNotification", "willTerminate",
                                 "posted ApplicationWillTerminateNotification"}));
}

TEST_F(ApplicationTest, AURLThatBringsTheAppBackComesAfterTheForeground) {
    app.launch();
    app.enterBackground();
    // Drops the launch and background entries, so the next comparison starts at the return to the
    // foreground.
    log.take();
    EXPECT_TRUE(app.receiveURL("vyxlive://H5PayResult"));
    EXPECT_EQ(log.take(), (Calls{"willEnterForeground", "posted ApplicationWillEnterForegroundNotification",
                                 "openURL vyxlive://H5PayResult"}));
    app.receiveURL("vyxlive://again");  // already in front
    EXPECT_EQ(log.take(), Calls{"openURL vyxlive://again"});
}

TEST_F(ApplicationTest, OnlyInstalledSchemesOpenAndOpenedURLsAreRecorded) {
    // Mixed case here and capitals in the URL below show that case is ignored on both sides.
    app.setInstalledSchemes({"weixin", "Alipays"});
    struct Case {
        const char* url;
        bool opens;
    };
    // Besides installed schemes, this covers https and the settings page, which open without being
    // installed, an unknown scheme, and text with no scheme, an empty scheme or nothing at all.
    const std::vector<Case> cases = {
        {"weixin://app/pay", true},        {"ALIPAYS://platformapi/startapp", true},
        {"https://m.vyxlive.example", true}, {kApplicationOpenSettingsURLString, true},
        {"mqq://share", false},             {"no scheme at all", false},
        {":missing", false},                {"", false},
    };
    std::vector<std::string> expectedOpened;
    std::vector<bool> answers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(app.canOpenURL(c.url), c.opens);
        app.openURL(c.url, core::Json::object(), [&answers](bool success) { answers.push_back(success); });
        if (c.opens) expectedOpened.push_back(c.url);
    }
    EXPECT_TRUE(answers.empty());  // answered on the next turn of the run loop
    core::RunLoop::main().drain();
    // Refused URLs are answered too, so eight cases give eight answers. This asserts because the
    // loop below indexes the answers by case.
    ASSERT_EQ(answers.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(answers[i], cases[i].opens) << cases[i].url;
    EXPECT_EQ(app.openedURLs(), expectedOpened);
}

TEST_F(ApplicationTest, TheScreenDeviceAndStatusBarFollowTheDeviceProfile) {
    EXPECT_EQ(app.statusBarFrame(), (Rect{0, 0, 375, 20}));
    auto settings = store::Settings::current();
    settings.screenWidth = 414;
    // 896 is more than twice 414 (828), so the status bar grows from 20 to 44 points.
    settings.screenHeight = 896;
    settings.screenScale = 3;
    settings.idiom = "pad";
    settings.machineIdentifier = "iPhone11,6";
    settings.appShortVersion = "2.1.0";
    settings.appBuildVersion = "210";
    store::Settings::setCurrent(settings);

    auto screen = Screen::mainScreen();
    EXPECT_EQ(screen.bounds(), (Rect{0, 0, 414, 896}));
    EXPECT_EQ(screen.scale(), 3);
    // Points times scale: 414 * 3 = 1242 and 896 * 3 = 2688.
    EXPECT_EQ(screen.pixelSize(), (Size{1242, 2688}));
    EXPECT_EQ(app.statusBarFrame(), (Rect{0, 0, 414, 44}));
    auto device = Device::currentDevice();
    EXPECT_EQ(device.userInterfaceIdiom(), UserInterfaceIdiom::Pad);
    EXPECT_EQ(device.machineIdentifier(), "iPhone11,6");
    EXPECT_EQ(device.appShortVersion(), "2.1.0");
    EXPECT_EQ(device.appBuildVersion(), "210");
}

}  // namespace vyx::ui::application_test
