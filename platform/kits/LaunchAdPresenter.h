#pragma once
// Stands in for the launch-advertisement package: at a cold start it covers the screen with
// the launch image, waits a while for the app to hand it an advertisement, shows a picture
// advertisement for its display time with a skip button counting the seconds down, and
// fades away, uncovering the app's first screen.
//
//   launchAd = kits::LaunchAdPresenter::create();
//   launchAd->waitForAd(1);                    // the launch image covers the screen for up to 1 s
//   ... the app's request answers ...
//   launchAd->showImageAd(ad, weakDelegate);   // or waitForAd(0): nothing to show, uncover now
//
// The cover is a window of its own one level above the status bar (over the app and its guide
// pages), shown without taking key status, so the app's main window keeps the keyboard, its
// alerts and its navigation; the app builds its screens beneath it undisturbed. Ending always
// fades the whole window out (the advertisement's fade time, 0.8 s before one is known); the
// window is hidden and released when the fade is over. An advertisement that arrives after the
// wait ended, or without a cover, is not shown; one that arrives while the cover waits ends the
// wait, and the cover stays until its picture has been read. waitForAd(0) without a cover does
// nothing.
//
// Pictures are shown only from the disk cache, the app's remote-image cache in the caches folder
// (ui::HttpImageLoader::diskCachePath). A picture not in the cache is downloaded into it for a
// later launch and the cover fades out as soon as the cache says so; a failed download leaves
// nothing. The cover stays up while the cached picture is read. An animated GIF steps through its
// frames, once or looping for the whole display time.
//
// A tap on the picture ends the advertisement with its fade and then tells the delegate (held
// weakly) on the main queue; a tap on the skip button ends it at once with the same fade.
//
// Threading: main thread only; timers run on the main run loop (the manual clock in tests). The
// cached picture is read and decoded (every GIF frame) on a background queue, keeping file I/O and
// decoding out of the main thread's frame budget, and handed back through the main queue. A read
// that comes back after the wait ended, after a newer advertisement or a newer read, or after
// the presenter went does nothing. isImageCached is the exception: it reads synchronously.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/AnimatedGifPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/HttpImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

namespace vyx::kits {
namespace launch_ad_detail {
struct Picture;  // a decoded cached picture (LaunchAdPresenter.cpp)
}

// The named image the cover shows: the app's launch image.
inline constexpr const char* kLaunchImageName = "LaunchImage";
// The skip button reads "<whole seconds left> 跳过".
inline constexpr const char* kLaunchAdSkipText = "跳过";
inline constexpr double kLaunchAdDefaultFadeSeconds = 0.8;
inline constexpr ui::WindowLevel kLaunchAdWindowLevel = ui::kWindowLevelStatusBar + 1;

// One picture advertisement, as the app describes it.
struct LaunchImageAd {
    int duration = 5;                // seconds on screen; the skip button counts them down
    ui::Rect frame;                  // the picture, in screen points
    std::string imageURL;
    bool gifCyclesOnce = false;      // an animated picture plays once; else it loops while shown
    ui::ContentMode contentMode = ui::ContentMode::ScaleAspectFill;
    core::ObjectPtr payload;         // handed back on a tap
    double fadeSeconds = kLaunchAdDefaultFadeSeconds;  // the fade that ends it
    ui::Rect skipButtonFrame;
    bool showOnReturnToForeground = false;  // show it again each time the app comes back to the front
};

class LaunchAdPresenter;

// The app's side of a shown advertisement. Every call is optional.
class LaunchAdPresenterDelegate {
public:
    virtual ~LaunchAdPresenterDelegate() = default;
    // The user tapped the picture at `point` (the picture's coordinates); the advertisement is
    // already fading out.
    virtual void launchAdDidTap(LaunchAdPresenter& /*presenter*/, const core::ObjectPtr& /*payload*/,
                                ui::Point /*point*/) {}
};

class LaunchAdPresenter : public core::Object {
public:
    enum class Phase { Idle, Waiting, ShowingAd, Ending };

    // Cached pictures are read on `readingQueue` (tests hand in one that holds reads back).
    static std::shared_ptr<LaunchAdPresenter> create(core::Queue& readingQueue = core::globalQueue());
    ~LaunchAdPresenter() override;

    // Covers the screen with the launch image (when not yet covered) and waits `seconds` for an
    // advertisement; the cover fades out when the wait ends. 0 (or less) fades it out now, and
    // puts none up when there is none. Ignored once an advertisement shows or the cover is going.
    void waitForAd(double seconds);
    // Reads the advertisement's picture from the cache, then shows it over the cover when the cover
    // that was waiting when it arrived still waits; without a usable cached picture, downloads it
    // for a later launch (and ends that cover).
    void showImageAd(LaunchImageAd ad, std::weak_ptr<LaunchAdPresenterDelegate> delegate);

    Phase phase() const { return phase_; }
    bool isShowing() const { return window_ && !window_->isHidden(); }
    // The last advertisement handed in.
    const std::optional<LaunchImageAd>& ad() const { return ad_; }
    // A picture download into the cache is under way.
    bool isCachingImage() const { return !caching_.empty(); }
    // The latest read of a cached picture has not come back yet.
    bool isReadingPicture() const { return readingPicture_; }

    // Null while nothing is on screen.
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    const std::shared_ptr<ui::ImageView>& launchImageView() const { return launchImageView_; }
    const std::shared_ptr<ui::ImageView>& adImageView() const { return adImageView_; }
    // The animated GIF playing in adImageView; none for a still.
    const std::shared_ptr<ui::AnimatedGifPlayer>& adAnimation() const { return adAnimation_; }
    const std::shared_ptr<ui::Button>& skipButton() const { return skipButton_; }

    // The picture at this address is in the disk cache and readable. Reads and decodes it on the
    // calling thread: for tests and inspection, not for the main thread of the running app.
    static bool isImageCached(const std::string& url);

    LaunchAdPresenter() = default;

private:
    using PicturePtr = std::shared_ptr<const launch_ad_detail::Picture>;
    // Runs on the main thread with the picture read (null when none is usable), unless a newer
    // read began or the presenter went first.
    using PictureUse = std::function<void(LaunchAdPresenter&, PicturePtr)>;

    void readPicture(PictureUse use);
    void cover();
    void present(const launch_ad_detail::Picture& picture);
    void tick();
    void adTapped(ui::Point point);
    void finish();
    void removeWindow();
    void cacheImage(const std::string& url);
    void observeReturnToForeground();
    void returnedToForeground();
    double fadeSeconds() const { return ad_ ? ad_->fadeSeconds : kLaunchAdDefaultFadeSeconds; }

    core::Queue* readingQueue_ = &core::globalQueue();
    Phase phase_ = Phase::Idle;
    std::uint64_t covers_ = 0;        // covers put up so far; tells a waiting cover from a later one
    std::uint64_t readGeneration_ = 0;
    bool readingPicture_ = false;
    std::optional<LaunchImageAd> ad_;
    std::weak_ptr<LaunchAdPresenterDelegate> delegate_;
    int secondsLeft_ = 0;
    bool observingForeground_ = false;
    std::shared_ptr<core::Timer> waitTimer_;
    std::shared_ptr<core::Timer> countdownTimer_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ImageView> launchImageView_;
    std::shared_ptr<ui::ImageView> adImageView_;
    std::shared_ptr<ui::AnimatedGifPlayer> adAnimation_;
    std::shared_ptr<ui::Button> skipButton_;
    std::shared_ptr<ui::HttpImageLoader> loader_;  // while pictures are being cached
    std::set<std::string> caching_;
};

}  // namespace vyx::kits
