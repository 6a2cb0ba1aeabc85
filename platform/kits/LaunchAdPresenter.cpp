/*
 * Lays a window with the launch image over the app, shows a cached advertisement in it with a skip
 * button and a countdown, then fades it out. The phase goes from Idle to Waiting, ShowingAd,
 * Ending and back to Idle, and the window exists only outside Idle. Pictures are read and decoded
 * on the reading queue and handed back on the main queue, where the phase changes. An
 * advertisement that is not cached is downloaded for a later showing, not waited for. Counters for
 * reads and covers let late results be recognised and dropped.
 */
#include "platform/kits/LaunchAdPresenter.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/AnimatedGif.h"
#include "platform/ui/AnimatedGifPlayer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx::kits {
namespace launch_ad_detail {

// A cached picture ready to show: a still, or an animated GIF that plays a few frames ahead.
struct Picture {
    // decodedPicture fills one of the two fields, and present looks at the animation first.
    ui::ImagePtr still;
    std::shared_ptr<ui::AnimatedGifPlayer> animation;  // none for a still
};

}  // namespace launch_ad_detail

namespace launch_ad_presenter_cpp {

using launch_ad_detail::Picture;

// The picture in a cache file, decoded; null when there is none or it is unusable. Slow: reads
// the file and decodes every frame.
std::shared_ptr<const Picture> decodedPicture(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    auto read = store::AtomicFile::read(file);
    if (read.status != store::AtomicFile::ReadResult::Status::Ok) return nullptr;
    // The header gives the format before anything is decoded, and contents without a usable header
    // end here.
    const auto header = ui::ImageHeader::read(read.contents);
    if (!header) return nullptr;
    Picture picture;
    if (header->format == ui::ImageHeader::Format::Gif) {
        // A GIF that the animation decoder cannot open is not given up: it falls through and is
        // tried as a still.
        if (auto decoder = ui::AnimatedGifDecoder::open(read.contents)) {
            picture.animation = ui::AnimatedGifPlayer::create(std::move(*decoder));
            return std::make_shared<const Picture>(std::move(picture));
        }
    }
    picture.still = ui::Image::fromData(read.contents);
    if (!picture.still) return nullptr;
    return std::make_shared<const Picture>(std::move(picture));
}

// An empty URL becomes an empty path, which decodedPicture treats as no picture.
std::filesystem::path cacheFile(const std::string& url) {
    return url.empty() ? std::filesystem::path() : ui::HttpImageLoader::diskCachePath(url);
}

// Also clears the caller's pointer, so stopping a timer twice, or one that was never started, does
// nothing.
void stop(std::shared_ptr<core::Timer>& timer) {
    if (timer) timer->invalidate();
    timer.reset();
}

std::string skipTitle(int secondsLeft) {
    return std::to_string(secondsLeft) + " " + kLaunchAdSkipText;
}

}  // namespace launch_ad_presenter_cpp

std::shared_ptr<LaunchAdPresenter> LaunchAdPresenter::create(core::Queue& readingQueue) {
    auto presenter = std::make_shared<LaunchAdPresenter>();
    // The queue is kept by pointer and not owned, so it must outlive the presenter's last read.
    presenter->readingQueue_ = &readingQueue;
    return presenter;
}

LaunchAdPresenter::~LaunchAdPresenter() {
    if (observingForeground_) core::NotificationCenter::defaultCenter().removeObserver(this);
}

// True means that the file decodes, not merely that it exists. The whole read and decode run on
// the calling thread.
bool LaunchAdPresenter::isImageCached(const std::string& url) {
    return launch_ad_presenter_cpp::decodedPicture(launch_ad_presenter_cpp::cacheFile(url)) != nullptr;
}

// --- Reading the cached picture ---

void LaunchAdPresenter::readPicture(PictureUse use) {
    // Only the newest read may deliver. If read 2 starts while read 1 is under way, read 1 comes
    // back with 1 against a current 2 and is dropped, leaving readingPicture_ set for read 2.
    const auto generation = ++readGeneration_;
    readingPicture_ = true;
    // The path is worked out here: the app's folders belong to the main thread.
    auto file = launch_ad_presenter_cpp::cacheFile(ad_->imageURL);
    // The job carries copies of all it needs and does not touch the presenter on the reading
    // queue; the weak pointer is locked only back on the main queue.
    readingQueue_->async([weak = weakSelf<LaunchAdPresenter>(), generation, file, use = std::move(use)]() mutable {
        auto picture = launch_ad_presenter_cpp::decodedPicture(file);
        core::mainQueue().async([weak, generation, picture = std::move(picture), use = std::move(use)] {
            auto presenter = weak.lock();
            if (!presenter || presenter->readGeneration_ != generation) return;
            presenter->readingPicture_ = false;
            use(*presenter, picture);
        });
    });
}

// --- Waiting ---

void LaunchAdPresenter::waitForAd(double seconds) {
    // While an advertisement shows or fades, a new wait is ignored. A cover that is already
    // waiting is kept and only its timer starts over.
    if (phase_ != Phase::Idle && phase_ != Phase::Waiting) return;
    // Nothing to wait for and no cover up (a late empty answer): putting one up only to fade it
    // would flash the launch image over the running app.
    if (phase_ == Phase::Idle && seconds <= 0) return;
    if (phase_ == Phase::Idle) cover();
    launch_ad_presenter_cpp::stop(waitTimer_);
    // Reached only with a cover up: zero or fewer seconds ends its wait at once.
    if (seconds <= 0) {
        finish();
        return;
    }
    auto weak = weakSelf<LaunchAdPresenter>();
    waitTimer_ = core::Timer::scheduled(
        seconds, false,
        [weak](core::Timer&) {
            auto self = weak.lock();
            if (self && self->phase_ == Phase::Waiting) self->finish();
        },
        core::RunLoopMode::Common);
}

void LaunchAdPresenter::cover() {
    const ui::Rect bounds = ui::Screen::mainScreen().bounds();
    window_ = ui::Window::create(bounds);
    window_->setWindowLevel(kLaunchAdWindowLevel);
    launchImageView_ = ui::ImageView::create(bounds);
    launchImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    launchImageView_->setImage(ui::Image::named(kLaunchImageName));
    window_->addSubview(launchImageView_);
    window_->setHidden(false);
    phase_ = Phase::Waiting;
    // Numbers the covers, so showImageAd can tell the one it found waiting from one put up later.
    ++covers_;
}

// --- The advertisement ---

void LaunchAdPresenter::showImageAd(LaunchImageAd ad, std::weak_ptr<LaunchAdPresenterDelegate> delegate) {
    ad_ = std::move(ad);
    delegate_ = std::move(delegate);
    if (ad_->showOnReturnToForeground) observeReturnToForeground();
    // Only the cover waiting now may show it: not one put up while the picture is read. For
    // that cover the wait is over: it stays up until the read ends, however long that takes.
    const std::uint64_t waitingCover = phase_ == Phase::Waiting ? covers_ : 0;
    if (phase_ == Phase::Waiting) launch_ad_presenter_cpp::stop(waitTimer_);
    readPicture([waitingCover, url = ad_->imageURL](LaunchAdPresenter& presenter, PicturePtr picture) {
        // The phase alone is not enough. With no cover at the start waitingCover is 0; if cover 1
        // goes up during the read, 1 differs from 0 and that cover is left to its own timer.
        const bool stillWaiting = presenter.phase_ == Phase::Waiting && presenter.covers_ == waitingCover;
        if (!picture) {
            // The download only fills the cache for a later showing; the current cover fades
            // without waiting for it.
            presenter.cacheImage(url);
            if (stillWaiting) presenter.finish();
        } else if (stillWaiting) {
            presenter.present(*picture);
        }
    });
}

// Needs a window and an ad: one caller has checked that its cover still waits, the other has just
// put one up.
void LaunchAdPresenter::present(const launch_ad_detail::Picture& picture) {
    launch_ad_presenter_cpp::stop(waitTimer_);
    phase_ = Phase::ShowingAd;
    auto self = shared_from_this();
    // The views and the timer are held by the presenter, so their callbacks capture it weakly; a
    // strong capture would keep it alive in a cycle.
    auto weak = weakSelf<LaunchAdPresenter>();

    adImageView_ = ui::ImageView::create(ad_->frame);
    adImageView_->setContentMode(ad_->contentMode);
    adImageView_->setClipsToBounds(true);
    adImageView_->setUserInteractionEnabled(true);
    adAnimation_ = picture.animation;
    if (adAnimation_) {
        adAnimation_->play(adImageView_, ad_->gifCyclesOnce ? 1 : 0);
    } else {
        adImageView_->setImage(picture.still);
    }
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(self, [weak](ui::GestureRecognizer& recognizer) {
        auto presenter = weak.lock();
        // removeWindow clears the image view, so a tap that arrives late is ignored. The point is
        // measured in the picture's own coordinates.
        if (presenter && presenter->adImageView_)
            presenter->adTapped(recognizer.locationInView(presenter->adImageView_.get()));
    });
    adImageView_->addGestureRecognizer(tap);
    window_->addSubview(adImageView_);

    secondsLeft_ = ad_->duration;
    skipButton_ = ui::Button::create(ui::ButtonType::Custom, ad_->skipButtonFrame);
    skipButton_->setTitle(launch_ad_presenter_cpp::skipTitle(secondsLeft_), ui::ControlState::Normal);
    skipButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    skipButton_->setTitleFont(ui::Font::systemFont(13));
    skipButton_->setBackgroundColor(ui::Color::black().withAlpha(0.4));
    // Half the height gives the button round ends: a height of 30 gets a radius of 15.
    skipButton_->layer()->setCornerRadius(ad_->skipButtonFrame.height() / 2);
    skipButton_->addTarget(
        self,
        [weak](ui::Control&) {
            if (auto presenter = weak.lock(); presenter && presenter->phase_ == Phase::ShowingAd) presenter->finish();
        },
        ui::ControlEvent::TouchUpInside);
    window_->addSubview(skipButton_);

    // A duration of zero or less starts the fade right away. The phase is already ShowingAd, so
    // finish accepts the call.
    if (secondsLeft_ <= 0) {
        finish();
        return;
    }
    countdownTimer_ = core::Timer::scheduled(
        1, true,
        [weak](core::Timer&) {
            if (auto presenter = weak.lock()) presenter->tick();
        },
        core::RunLoopMode::Common);
}

// With a duration of 3 the button shows 3, then 2 and 1 after the first two ticks; the third tick
// reaches 0 and ends the ad without a new title.
void LaunchAdPresenter::tick() {
    if (phase_ != Phase::ShowingAd) return;
    if (--secondsLeft_ <= 0) {
        finish();
        return;
    }
    skipButton_->setTitle(launch_ad_presenter_cpp::skipTitle(secondsLeft_), ui::ControlState::Normal);
}

void LaunchAdPresenter::adTapped(ui::Point point) {
    if (phase_ != Phase::ShowingAd) return;
    auto payload = ad_->payload;
    finish();
    // The delegate is told in a later turn of the main queue, after finish has returned. Payload
    // and delegate are the ones of the moment of the tap, so an ad set in between does not replace
    // them.
    core::mainQueue().async([weak = weakSelf<LaunchAdPresenter>(), delegate = delegate_, payload, point] {
        auto presenter = weak.lock();
        auto listener = delegate.lock();
        if (presenter && listener) listener->launchAdDidTap(*presenter, payload, point);
    });
}

// --- Ending ---

void LaunchAdPresenter::finish() {
    // The skip button, a tap, the countdown and the wait timer can all end the cover. The first
    // one moves the phase to Ending, and the rest return here.
    if (!window_ || phase_ == Phase::Ending || phase_ == Phase::Idle) return;
    phase_ = Phase::Ending;
    launch_ad_presenter_cpp::stop(waitTimer_);
    launch_ad_presenter_cpp::stop(countdownTimer_);
    auto window = window_;
    ui::animate(
        fadeSeconds(), [window] { window->setAlpha(0); },
        [weak = weakSelf<LaunchAdPresenter>(), window](bool) {
            auto presenter = weak.lock();
            // The fade holds its own reference to the window and removes it only if it is still
            // the current one.
            if (presenter && presenter->window_ == window) presenter->removeWindow();
        });
}

// The player is stopped before the view it plays into is released. ad_ stays, so a return to the
// foreground can show it again; the phase becomes Idle last, when nothing of this cover is left.
void LaunchAdPresenter::removeWindow() {
    if (adAnimation_) adAnimation_->stop();
    adAnimation_.reset();
    window_->setHidden(true);
    window_.reset();
    launchImageView_.reset();
    adImageView_.reset();
    skipButton_.reset();
    phase_ = Phase::Idle;
}

// --- The picture cache ---

void LaunchAdPresenter::cacheImage(const std::string& url) {
    // insert reports false for a URL that is already loading, so a second request for it adds no
    // download.
    if (url.empty() || !caching_.insert(url).second) return;
    if (!loader_) loader_ = std::make_shared<ui::HttpImageLoader>(1);
    // The image itself is not used here; later reads go to the loader's disk cache path. The URL
    // is erased whatever the result, so a failed one can be tried again.
    loader_->load(url, [weak = weakSelf<LaunchAdPresenter>(), url](ui::ImagePtr) {
        auto presenter = weak.lock();
        if (!presenter) return;
        presenter->caching_.erase(url);
        // The loader is inside its own completion: let it return before it goes.
        if (presenter->caching_.empty()) core::mainQueue().async([loader = std::move(presenter->loader_)] {});
    });
}

// --- Return to the foreground ---

void LaunchAdPresenter::observeReturnToForeground() {
    // One registration serves every later ad; whether the current one wants to return is asked
    // when the notification comes.
    if (observingForeground_) return;
    observingForeground_ = true;
    core::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), ui::kApplicationWillEnterForegroundNotification,
        [weak = weakSelf<LaunchAdPresenter>()](const core::Notification&) {
            if (auto presenter = weak.lock()) presenter->returnedToForeground();
        });
}

void LaunchAdPresenter::returnedToForeground() {
    if (phase_ != Phase::Idle || !ad_ || !ad_->showOnReturnToForeground) return;
    readPicture([](LaunchAdPresenter& presenter, PicturePtr picture) {
        // A cover may have gone up while the picture was read, so the phase is checked again.
        // Without a picture the app simply stays visible, as no cover was put up for the read.
        if (!picture || presenter.phase_ != Phase::Idle) return;
        presenter.cover();
        presenter.present(*picture);
    });
}

}  // namespace vyx::kits
