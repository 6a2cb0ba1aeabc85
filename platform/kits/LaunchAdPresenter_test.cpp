/*
 * Drives a launch-advertisement presenter through its life (cover, wait, picture, countdown, fade)
 * and checks its phase, its window and the calls its delegate receives. Time moves only when a
 * test advances the manual clock, so fades and countdowns can be checked to a hundredth of a
 * second, while picture reads, downloads and GIF decoding run on workers and are awaited in
 * bounded real time. A typical test fills the disk cache, starts a wait, hands in an
 * advertisement, lets the read come back and then steps the clock. The order matters: an
 * advertisement handed in before any wait is not shown.
 */
#include "platform/kits/LaunchAdPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AppServer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AnimatedGif.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageCanvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::launch_ad_presenter_test {

// A GIF of `width` x `height` pixels with `frames` frames, each a 1 x 1 pixel change shown for
// `delayCs` hundredths of a second.
std::string gifWithFrames(int frames, int width = 1, int height = 1, int delayCs = 10) {
    // Gives the low byte first: 750 is 0x02ee, so it becomes ee 02. The braces build the string
    // from two characters, so a zero byte, as in the high half of 1, is kept.
    auto little16 = [](int value) { return std::string{char(value & 0xff), char((value >> 8) & 0xff)}; };
    // The explicit lengths here and below keep the zero bytes; without them each literal would end
    // at its first zero.
    std::string gif = "GIF89a" + little16(width) + little16(height) + std::string("\x80\x00\x00", 3);
    gif += std::string("\xff\xff\xff\x00\x00\x00", 6);
    for (int i = 0; i < frames; ++i) {
        gif += std::string("\x21\xf9\x04\x00", 4) + little16(delayCs) + std::string("\x00\x00", 2);
        gif += std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);     // 1 x 1 at 0, 0
        // Neighbouring frames get different data, so a test can tell from the pixels that the
        // picture moved on to its next frame.
        gif += std::string(i % 2 ? "\x02\x02\x4c\x01\x00" : "\x02\x02\x44\x01\x00", 5);  // colour i % 2
    }
    gif += '\x3b';
    return gif;
}

// What the delegate was told, with the window the presenter had at that moment. A null window here
// would mean the call came only after the fade had finished and the window was released.
struct TapRecord {
    core::ObjectPtr payload;
    ui::Point point;
    std::shared_ptr<ui::Window> windowAtTap;
};

// Writes what it hears into a list that outlives it.
class RecordingDelegate : public LaunchAdPresenterDelegate {
public:
    explicit RecordingDelegate(std::vector<TapRecord>& taps) : taps_(taps) {}
    void launchAdDidTap(LaunchAdPresenter& presenter, const core::ObjectPtr& payload, ui::Point point) override {
        taps_.push_back({payload, point, presenter.window()});
    }

private:
    std::vector<TapRecord>& taps_;
};

// Holds the presenter's picture reads until the test lets them run (on the test's thread), so a
// read can be made to come back after something else has happened.
class HeldQueue : public core::Queue {
public:
    void async(core::Task task) override { held_.push_back(std::move(task)); }
    // The list is moved out before anything runs, so a task that queues another read adds to a
    // fresh list instead of disturbing this loop. Such a read waits for the next call. Clearing a
    // moved-from vector makes sure it is empty.
    void runHeld() {
        auto held = std::move(held_);
        held_.clear();
        for (auto& task : held) task();
    }

private:
    std::vector<core::Task> held_;
};

// Gives each test a key app window, a local server with one good picture and one unreadable file,
// and a presenter with a delegate that records taps.
class LaunchAdPresenterTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The 4 x 3 size serves as a mark: tests recognise this picture by it and tell it from the
        // 2 x 2 one used as a newer advertisement.
        ui::ImageCanvas canvas({4, 3});
        canvas.fill(ui::Color::black());
        png = canvas.makeImage()->pngData();
        writeFile(home() / "served" / "ad.png", png);
        // The server can deliver this file, but it does not decode. That is a different failure
        // from missing.png, which is never written.
        writeFile(home() / "served" / "junk.png", "not a picture");
        devserver::AppServer::Options options;
        options.files = home() / "served";
        server = std::make_unique<devserver::AppServer>(options);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a server that did not start.
        ASSERT_TRUE(server->start());
        // The app's window is key before any cover appears, which lets a test check that the cover
        // leaves it key.
        appWindow->makeKeyAndVisible();
    }
    // Takes things down in the reverse of their dependence: the presenter, then the server it may
    // be downloading from, then the base environment.
    void TearDown() override {
        presenter.reset();
        server.reset();
        AppTest::TearDown();
    }

    std::string servedURL(const std::string& name) const { return server->baseURL() + "files/" + name; }
    // Writes to the path the image loader computes for this address, so the presenter finds the
    // picture there and has no need to download it.
    void putInCache(const std::string& url, const std::string& bytes) {
        writeFile(ui::HttpImageLoader::diskCachePath(url), bytes);
    }

    // The display time is 3 s and the fade stays at its default 0.8 s, so an advertisement left
    // alone is gone 3.8 s after it appears. The picture fills the screen and the skip button lies
    // on top of it.
    LaunchImageAd adFor(const std::string& url) const {
        LaunchImageAd ad;
        ad.duration = 3;
        ad.frame = ui::Screen::mainScreen().bounds();
        ad.imageURL = url;
        ad.payload = payload;
        ad.skipButtonFrame = {295, 20, 70, 35};
        return ad;
    }

    // A presenter already covering the screen and showing a cached picture.
    void showCachedAd(LaunchImageAd ad) {
        // The file must be in place before showImageAd, which starts by reading the cache, and the
        // wait must have begun before it too, or the picture would have no cover to appear on.
        putInCache(ad.imageURL, png);
        presenter->waitForAd(1);
        presenter->showImageAd(std::move(ad), delegate);
        ASSERT_TRUE(readBack(*presenter));
        ASSERT_EQ(presenter->phase(), LaunchAdPresenter::Phase::ShowingAd);
    }

    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }
    // Waits (real time, bounded) for the presenter's latest picture read to come back.
    static bool readBack(const LaunchAdPresenter& p) {
        // Returns true at once when no read is under way, and false if the 20 s limit passes
        // first.
        return core::RunLoop::main().runUntil([&] { return !p.isReadingPicture(); }, 20);
    }

    std::unique_ptr<devserver::AppServer> server;
    std::string png;
    std::shared_ptr<ui::Window> appWindow = ui::Window::create();
    std::shared_ptr<LaunchAdPresenter> presenter = LaunchAdPresenter::create();
    // Declared before the delegate, which keeps a reference to it: members are built in this order
    // and destroyed in reverse, so the list exists for as long as the delegate does.
    std::vector<TapRecord> taps;
    // The fixture owns the delegate and the presenter holds it weakly, so resetting this pointer
    // is enough to play an app that has dropped it.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(taps);
    core::ObjectPtr payload = std::make_shared<core::Object>();
    // The fixture's server does not serve this address, so a picture shown for it must have come
    // from the cache file a test wrote.
    const std::string cachedURL = "http://127.0.0.1:1/cached.png";
};

TEST_F(LaunchAdPresenterTest, TheLaunchImageCoversTheAppUntilTheWaitEndsThenFades) {
    struct Case {
        std::optional<double> laterWait;  // the app's answer while the cover waits: 0 when it has nothing
        double fadeStartsAt;
    };
    // Without a later answer the fade starts when the 1 s wait runs out. An answer of 0 starts it
    // at once, and a negative wait is expected to act just like 0.
    const std::vector<Case> cases = {{std::nullopt, 1}, {0, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("later wait " + (c.laterWait ? std::to_string(*c.laterWait) : "none"));
        presenter = LaunchAdPresenter::create();
        presenter->waitForAd(1);
        if (c.laterWait) presenter->waitForAd(*c.laterWait);
        // A reference of the test's own keeps the window alive after the presenter lets go of it,
        // so its hidden state can still be checked at the end.
        auto window = presenter->window();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowLevel(), kLaunchAdWindowLevel);
        EXPECT_EQ(ui::Application::sharedApplication().windows().back(), window);
        EXPECT_TRUE(appWindow->isKeyWindow()) << "the cover takes no typing";
        EXPECT_EQ(presenter->launchImageView()->image()->name(), kLaunchImageName);
        EXPECT_EQ(presenter->launchImageView()->frame(), ui::Screen::mainScreen().bounds());

        // Checks both sides of the deadline: still waiting at 0.99 s, fading at 1 s. With a start
        // of 0 the block is skipped, because the fade must have begun without the clock moving at
        // all.
        if (c.fadeStartsAt > 0) {
            advance(c.fadeStartsAt - 0.01);
            EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Waiting);
            EXPECT_EQ(window->alpha(), 1);
            advance(0.01);
        }
        EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Ending);
        EXPECT_EQ(window->alpha(), 0) << "the fade shows its end at once";
        // The alpha already reads 0, so it cannot tell when the fade is over. The window's hidden
        // flag can: still showing at 0.79 s, gone at 0.8 s.
        advance(kLaunchAdDefaultFadeSeconds - 0.01);
        EXPECT_TRUE(presenter->isShowing());
        advance(0.01);
        EXPECT_FALSE(presenter->isShowing());
        EXPECT_TRUE(window->isHidden());
        EXPECT_FALSE(presenter->window());
        EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Idle);
    }
}

TEST_F(LaunchAdPresenterTest, ALateEmptyAnswerAfterTheCoverWentPutsNoNewCover) {
    presenter->waitForAd(1);
    advance(1 + kLaunchAdDefaultFadeSeconds);
    ASSERT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Idle);
    // The whole list is compared afterwards. A cover put up by mistake would still be in its 0.8 s
    // fade at that point, since the clock does not move, and so would appear as an extra window.
    const auto windows = ui::Application::sharedApplication().windows();

    presenter->waitForAd(0);

    EXPECT_FALSE(presenter->window());
    EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Idle);
    EXPECT_EQ(ui::Application::sharedApplication().windows(), windows) << "nothing flashes over the app";
}

TEST_F(LaunchAdPresenterTest, ACachedPictureShowsWithItsSettingsAndTheSkipButtonCountsDown) {
    auto ad = adFor(cachedURL);
    // Differs from the default fill mode, so the check below fails if the advertisement's own
    // setting is not passed on to the view.
    ad.contentMode = ui::ContentMode::ScaleAspectFit;
    ad.frame = {0, 0, 375, 500};
    showCachedAd(ad);

    auto picture = presenter->adImageView();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frame(), ad.frame);
    EXPECT_EQ(picture->contentMode(), ui::ContentMode::ScaleAspectFit);
    EXPECT_EQ(picture->image()->size(), (ui::Size{4, 3}));
    EXPECT_TRUE(picture->isDescendantOfView(presenter->window().get()));
    auto skip = presenter->skipButton();
    EXPECT_EQ(skip->frame(), ad.skipButtonFrame);

    // Each title is checked before its second passes: 3 at 0 s, 2 at 1 s, 1 at 2 s. The third step
    // reaches 3 s, where the fade begins, so no title with 0 is expected.
    const std::vector<std::string> titles = {"3 跳过", "2 跳过", "1 跳过"};
    for (const auto& title : titles) {
        EXPECT_EQ(skip->currentTitle(), title);
        EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::ShowingAd);
        advance(1);
    }
    EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Ending) << "3 s on screen";
    advance(0.8);
    EXPECT_FALSE(presenter->window());
    // Running out of time is not a tap, so the delegate hears nothing.
    EXPECT_TRUE(taps.empty());
}

TEST_F(LaunchAdPresenterTest, SkipAndTapEndTheAdAtOnceAndOnlyATapReachesTheDelegate) {
    struct Case {
        const char* name;
        bool tapPicture;  // else the skip button
        bool keepDelegate;
        size_t taps;
    };
    const std::vector<Case> cases = {
        {"skip", false, true, 0},
        {"tap", true, true, 1},
        {"tap with the delegate gone", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        presenter = LaunchAdPresenter::create();
        // Made anew for each case, because the last case drops it and the presenter's weak
        // reference would then have nothing to call.
        delegate = std::make_shared<RecordingDelegate>(taps);
        auto ad = adFor(cachedURL);
        // Shorter than the 0.8 s default, so the timing checks below show that the advertisement's
        // own fade is used.
        ad.fadeSeconds = 0.5;
        showCachedAd(ad);
        auto window = presenter->window();
        // Dropped after the advertisement is on screen, so the tap finds the weak reference
        // expired. The fade must still run as usual.
        if (!c.keepDelegate) delegate.reset();
        advance(1);

        // The centre is at 330, 37.5, which also lies inside the full-screen picture; a hit on the
        // button therefore shows that it sits above the picture. The other point, 100, 300, is
        // well clear of the button.
        const ui::Point skipCentre{ad.skipButtonFrame.midX(), ad.skipButtonFrame.midY()};
        auto hit = ui::input::tapAt(window, c.tapPicture ? ui::Point{100, 300} : skipCentre);
        EXPECT_EQ(hit, c.tapPicture ? ui::ViewPtr(presenter->adImageView()) : ui::ViewPtr(presenter->skipButton()));
        EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Ending);
        EXPECT_EQ(window->alpha(), 0);
        EXPECT_TRUE(taps.empty()) << "the delegate hears it on the main queue";
        // The clock does not move here, so a recorded tap was delivered while the window was still
        // fading, and the 0.5 s of fade is still to be stepped through below.
        core::RunLoop::main().drain();
        ASSERT_EQ(taps.size(), c.taps);
        if (!taps.empty()) {
            EXPECT_EQ(taps[0].payload, payload);
            // The picture fills the screen, so the point in its coordinates equals the point
            // tapped in the window.
            EXPECT_EQ(taps[0].point, (ui::Point{100, 300}));
            EXPECT_EQ(taps[0].windowAtTap, window) << "told while fading";
        }
        advance(0.49);
        EXPECT_TRUE(presenter->isShowing());
        advance(0.01);
        EXPECT_FALSE(presenter->isShowing());
        // The tap came 1 s into a 3 s display, so 2 s of countdown were left. Running well past
        // that would expose a timer that kept going after the end.
        advance(5);
        EXPECT_EQ(taps.size(), c.taps) << "nothing more after the end";
    }
}

TEST_F(LaunchAdPresenterTest, AnUncachedPictureIsFetchedForTheNextLaunchWhileTheCoverFadesAtOnce) {
    struct Case {
        const char* file;
        bool cached;
    };
    // A good picture, a file the server does not have, and one that arrives but cannot be decoded.
    // The last must be treated like a failed download and leave nothing in the cache.
    const std::vector<Case> cases = {{"ad.png", true}, {"missing.png", false}, {"junk.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string url = servedURL(c.file);
        presenter = LaunchAdPresenter::create();
        presenter->waitForAd(1);
        presenter->showImageAd(adFor(url), delegate);
        EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Waiting) << "the cover stays while the cache is read";
        ASSERT_TRUE(readBack(*presenter));
        EXPECT_EQ(presenter->phase(), LaunchAdPresenter::Phase::Ending);
        EXPECT_FALSE(presenter->adImageView());
        EXPECT_TRUE(presenter->isCachingImage());
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !presenter->isCachingImage(); }, 20));
        EXPECT_EQ(LaunchAdPresenter::isImageCached(url), c.cached);
        // Checked as well as isImageCached, which also says no for an unreadable file that is
        // present; this shows that no such file was left behind.
        EXPECT_EQ(std::filesystem::exists(ui::HttpImageLoader::diskCachePath(url)), c.cached);
        advance(0.8);
        EXPECT_FALSE(presenter->isShowing());

        // A fresh presenter plays the next launch. It shows the picture if the first one's
        // download reached the cache; otherwise it fades out and starts a download of its own.
        auto nextLaunch = LaunchAdPresenter::create();
        nextLaunch->waitForAd(1);
        nextLaunch->showImageAd(adFor(url), delegate);
        ASSERT_TRUE(readBack(*nextLaunch));
        EXPECT_EQ(nextLaunch->phase(),
                  c.cached ? LaunchAdPresenter::Phase::ShowingAd : LaunchAdPresenter::Phase::Ending);
        if (c.cached) {
            // Both sides are decoded and encoded again before comparing, because a decoded picture
            // need not encode to the very bytes of the original file.
            EXPECT_EQ(nextLaunch->adImageView()->image()->pngData(), ui::Image::fromData(png)->pngData());
        }
        // In the uncached cases a second download has begun; this lets it finish before the
        // presenter goes at the end of the pass. With a cached picture it returns at once.
        core::RunLoop::main().runUntil([&] { return !nextLaunch->isCachingImage(); }, 20);
        advance(5);
    }
}

TEST_F(LaunchAdPresenterTest, AnAdArrivingLateOrWithoutACoverIsNotShown) {
    struct Case {
        const char* name;
        std::function<void(LaunchAdPresenter&)> before;
    };
    // The second case stops inside the fade: the 1 s wait has just ended and 0.8 s of fading
    // remain, so a window is still on screen when the advertisement arrives.
    const std::vector<Case> cases = {
        {"never covered", [](LaunchAdPresenter&) {}},
        {"after the wait", [](LaunchAdPresenter& p) { p.waitForAd(1); advance(1); }},
        {"after the cover went", [](LaunchAdPresenter& p) { p.waitForAd(0); advance(1); }},
    };
    // The picture is cached and readable, so an unusable picture cannot be the reason the
    // advertisement stays away.
    putInCache(cachedURL, png);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presenter = LaunchAdPresenter::create();
        c.before(*presenter);
        presenter->showImageAd(adFor(cachedURL), delegate);
        // On a presenter that was never covered this puts up a new cover while the read is still
        // out. The picture must not use it, because it belongs to the cover that was waiting when
        // the advertisement arrived, and there was none.
        presenter->waitForAd(1);  // nor does a wait begun while the picture is read bring it back
        ASSERT_TRUE(readBack(*presenter));
        EXPECT_FALSE(presenter->adImageView());
        // Tests only for not showing, because the phase differs by case: fading in one, waiting
        // under the new cover in another.
        EXPECT_NE(presenter->phase(), LaunchAdPresenter::Phase::ShowingAd);
        advance(5);
    }
}

TEST_F(LaunchAdPresenterTest, APictureIsShownWhenItsReadEndsUnlessItsCoverWentMeanwhile) {
    const std::string newerURL = "http://127.0.0.1:1/newer.png";
    ui::ImageCanvas canvas({2, 2});
    canvas.fill(ui::Color::whiteColor());
    putInCache(newerURL, canvas.makeImage()->pngData());
    putInCache(cachedURL, png);
    struct Case {
        const char* name;
        std::function<void()> meanwhile;  // while the first picture is being read
        std::optional<ui::Size> shown;
    };
    // The lambdas use the fixture's presenter as it is when they run, so each acts on the
    // presenter of its own pass. With a newer advertisement both reads are held and both run; the
    // older result must be dropped, leaving the 2 x 2 picture.
    const std::vector<Case> cases = {
        {"the read outlasts the 1 s wait", [] { advance(5); }, ui::Size{4, 3}},
        {"the cover was sent away", [&] { presenter->waitForAd(0); }, std::nullopt},
        {"a newer advertisement came", [&] { presenter->showImageAd(adFor(newerURL), delegate); }, ui::Size{2, 2}},
        {"the presenter was released", [&] { presenter.reset(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The presenter keeps a pointer to this queue, so it must be gone before the queue is
        // destroyed at the end of the pass; hence the reset at the bottom of the loop.
        HeldQueue reads;
        presenter = LaunchAdPresenter::create(reads);
        presenter->waitForAd(1);
        presenter->showImageAd(adFor(cachedURL), delegate);
        c.meanwhile();
        // The reads run here on the test's thread, but their results go back through the main
        // queue, so the drain that follows is what delivers them. With the presenter released,
        // both steps must pass without effect.
        reads.runHeld();
        core::RunLoop::main().drain();
        if (presenter) {
            EXPECT_FALSE(presenter->isReadingPicture());
            auto picture = presenter->adImageView();
            ASSERT_EQ(picture != nullptr, c.shown.has_value());
            if (picture) {
                EXPECT_EQ(picture->image()->size(), *c.shown);
            }
        }
        advance(5);
        presenter.reset();
    }
}

// Lets the player show its next frame: waits (in real time) for the worker to have decoded
// it, then lets the shown frame's time pass on the manual clock.
void showNextFrame(ui::AnimatedGifPlayer& player, double delay) {
    // The delay must equal the GIF's own frame time, so that the clock step brings exactly one new
    // frame. Moving the clock before a frame is decoded would leave nothing to show, hence the
    // wait for the buffer first.
    const auto shown = player.framesShown();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return player.bufferedFrames() > 0; }, 20));
    core::RunLoop::main().advance(delay);
    ASSERT_EQ(player.framesShown(), shown + 1);
}

TEST_F(LaunchAdPresenterTest, AnAnimatedPictureLoopsOrPlaysOnceAndAStillStaysStill) {
    struct Case {
        const char* name;
        std::string bytes;
        bool cyclesOnce;
        size_t frames;  // 0: a still
    };
    // A GIF with a single frame is expected to behave like a still, with no player made for it, so
    // its frame count is given as 0.
    const std::vector<Case> cases = {
        {"looping gif", gifWithFrames(2), false, 2},
        {"gif played once", gifWithFrames(3), true, 3},
        {"single-frame gif", gifWithFrames(1), false, 0},
        {"png", png, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name makes each address different, so no case can read a picture cached by
        // another. The address is only a cache key here and is not fetched.
        const std::string url = std::string("http://127.0.0.1:1/") + c.name;
        putInCache(url, c.bytes);
        presenter = LaunchAdPresenter::create();
        auto ad = adFor(url);
        ad.gifCyclesOnce = c.cyclesOnce;
        presenter->waitForAd(1);
        presenter->showImageAd(ad, delegate);
        ASSERT_TRUE(readBack(*presenter));
        auto picture = presenter->adImageView();
        ASSERT_TRUE(picture);
        ASSERT_TRUE(picture->image());
        const auto animation = presenter->adAnimation();
        ASSERT_EQ(animation != nullptr, c.frames > 0);
        if (animation) {
            EXPECT_EQ(animation->frameCount(), c.frames);
            EXPECT_DOUBLE_EQ(animation->cycleSeconds(), 0.1 * double(c.frames));
            EXPECT_TRUE(animation->isPlaying());
            const auto first = picture->image();
            // The first frame is already showing, so a looping GIF of 2 frames takes 3 steps and
            // has then shown 4, two full cycles. The 3-frame GIF played once stops after 2 steps
            // with 3 shown, before the limit of 5 steps.
            for (size_t step = 1; step < 2 * c.frames && animation->isPlaying(); ++step) {
                ASSERT_NO_FATAL_FAILURE(showNextFrame(*animation, 0.1));
                // Compared only on the first step, since a loop of 2 frames is back at the first
                // picture on the next one.
                if (step == 1) {
                    EXPECT_NE(picture->image()->pixels(), first->pixels());
                }
            }
            EXPECT_EQ(animation->framesShown(), c.cyclesOnce ? c.frames : 2 * c.frames);
            EXPECT_EQ(animation->isPlaying(), !c.cyclesOnce) << "once ends on the last frame";
        }
        advance(5);
    }
}

TEST_F(LaunchAdPresenterTest, AFullScreenAnimatedAdvertisementAnimatesEveryFrameFromABoundedBuffer) {
    // 750 x 1334 at 25 frames per second: 3 s is 75 frames, 3.3 s 83; 4 MB a frame.
    constexpr double kFrameBytes = 750.0 * 1334 * 4;
    // The longer GIF takes 83 x 0.04 = 3.32 s, past the 3 s display but before the window goes at
    // 3.8 s, so its player is expected to keep running during the fade.
    for (const int frames : {75, 83}) {
        SCOPED_TRACE(std::to_string(frames) + " frames");
        const std::string url = "http://127.0.0.1:1/fullscreen-" + std::to_string(frames) + ".gif";
        // Each frame changes one pixel and takes 23 bytes, so the file of 75 frames is only 1745
        // bytes, although every decoded frame is a full 750 x 1334 picture.
        putInCache(url, gifWithFrames(frames, 750, 1334, 4));
        presenter = LaunchAdPresenter::create();
        presenter->waitForAd(1);
        presenter->showImageAd(adFor(url), delegate);
        ASSERT_TRUE(readBack(*presenter));

        auto picture = presenter->adImageView();
        ASSERT_TRUE(picture);
        ASSERT_TRUE(picture->image());
        EXPECT_EQ(picture->image()->pixelWidth(), 750);
        EXPECT_EQ(picture->image()->pixelHeight(), 1334);
        const auto animation = presenter->adAnimation();
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->frameCount(), size_t(frames));
        EXPECT_NEAR(animation->cycleSeconds(), 0.04 * frames, 1e-9);
        // Every frame shown, each a picture of its own; those still alive and those decoded
        // ahead are the decoded frames the process holds, with the decoder's one canvas.
        std::vector<std::weak_ptr<const ui::Image>> shown{picture->image()};
        double mostHeld = 0;
        for (int step = 1; step <= frames; ++step) {
            ASSERT_NO_FATAL_FAILURE(showNextFrame(*animation, 0.04));
            shown.push_back(picture->image());
            const auto alive = std::count_if(shown.begin(), shown.end(), [](const auto& f) { return !f.expired(); });
            mostHeld = std::max(mostHeld, double(alive + animation->bufferedFrames() + 1) * kFrameBytes);
        }
        EXPECT_TRUE(animation->isPlaying()) << "loops for the whole display time";
        EXPECT_EQ(animation->framesShown(), size_t(frames) + 1) << "every frame, then the first again";
        // A frame is 4,002,000 bytes, so this limit of 41,943,040 allows at most 10 at a time.
        // Holding all 75 decoded frames would take about 300 MB.
        EXPECT_LT(mostHeld, 40.0 * 1024 * 1024);
        presenter.reset();
        advance(5);
    }
}

TEST_F(LaunchAdPresenterTest, OnlyReadablePicturesCountAsCached) {
    const std::string gif = gifWithFrames(2);
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // nothing: no file
        bool cached;
    };
    // A missing file and an empty one are separate cases: no bytes means nothing is written, while
    // an empty string writes a file of length zero. The last case loses the closing byte and 3 of
    // the 5 data bytes of its second frame, leaving the first frame whole.
    const std::vector<Case> cases = {
        {"png", png, true},
        {"gif", gif, true},
        {"no file", std::nullopt, false},
        {"empty file", std::string(), false},
        {"not a picture", std::string("<html>"), false},
        {"truncated png", png.substr(0, 40), false},
        {"gif cut in its second frame", gif.substr(0, gif.size() - 4), true},  // the first frame still shows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = std::string("http://127.0.0.1:1/") + c.name;
        if (c.bytes) putInCache(url, *c.bytes);
        EXPECT_EQ(LaunchAdPresenter::isImageCached(url), c.cached);
    }
    EXPECT_FALSE(LaunchAdPresenter::isImageCached(""));
}

TEST_F(LaunchAdPresenterTest, ReturningToTheForegroundShowsTheAdAgainOnlyWhenAskedTo) {
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "shown again" : "not shown again");
        presenter = LaunchAdPresenter::create();
        auto ad = adFor(cachedURL);
        ad.showOnReturnToForeground = again;
        showCachedAd(ad);
        core::NotificationCenter::defaultCenter().post(ui::kApplicationWillEnterForegroundNotification);
        EXPECT_EQ(presenter->skipButton()->currentTitle(), "3 跳过") << "nothing changes while it shows";
        // The 3 s display and the 0.8 s fade pass exactly, so the second notification comes when
        // no window is left.
        advance(3.8);
        ASSERT_FALSE(presenter->isShowing());

        core::NotificationCenter::defaultCenter().post(ui::kApplicationWillEnterForegroundNotification);
        // Without the setting no read begins and this returns at once. With it the presenter must
        // put up its cover and read the picture by itself, since the test calls neither waitForAd
        // nor showImageAd again.
        ASSERT_TRUE(readBack(*presenter));
        EXPECT_EQ(presenter->isShowing(), again);
        EXPECT_EQ(presenter->phase(), again ? LaunchAdPresenter::Phase::ShowingAd : LaunchAdPresenter::Phase::Idle);
        // The repeat showing gets its full 3 s and fade again, so the same 3.8 s must end it.
        advance(3.8);
        EXPECT_FALSE(presenter->isShowing());
    }
}

}  // namespace vyx::kits::launch_ad_presenter_test
