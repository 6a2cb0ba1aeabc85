#include "platform/kits/LaunchAdPresenter.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include <stb/stb_image.h>

#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx::kits {
namespace launch_ad_detail {

// A cached picture ready to show: a still, or the frames of an animated GIF.
struct Picture {
    ui::ImagePtr still;
    std::vector<ui::ImagePtr> frames;
    double cycleSeconds = 0;
};

}  // namespace launch_ad_detail

namespace launch_ad_presenter_cpp {

using launch_ad_detail::Picture;

// All frames of an animated picture together; beyond this a hostile file could make the
// decoder allocate gigabytes, and the picture shows as a still.
constexpr double kMaxAnimationPixels = 20e6;

// Skips a run of GIF data sub-blocks; false when the bytes end first.
bool skipSubBlocks(std::string_view bytes, std::size_t& pos) {
    while (pos < bytes.size()) {
        const auto length = static_cast<unsigned char>(bytes[pos++]);
        if (length == 0) return true;
        pos += length;
    }
    return false;
}

std::size_t colorTableBytes(unsigned char flags) {
    return (flags & 0x80) ? 3u * (2u << (flags & 0x07)) : 0;
}

// The number of frames of a well-formed GIF, walking its blocks without decoding them;
// nothing for truncated or malformed bytes.
std::optional<std::size_t> gifFrameCount(std::string_view bytes) {
    constexpr std::size_t kScreenDescriptorEnd = 13;
    if (bytes.size() < kScreenDescriptorEnd) return std::nullopt;
    std::size_t pos = kScreenDescriptorEnd + colorTableBytes(static_cast<unsigned char>(bytes[10]));
    std::size_t frames = 0;
    while (pos < bytes.size()) {
        const auto block = static_cast<unsigned char>(bytes[pos++]);
        if (block == 0x3B) return frames;  // trailer
        if (block == 0x21) {               // extension: label, then sub-blocks
            ++pos;
            if (!skipSubBlocks(bytes, pos)) return std::nullopt;
        } else if (block == 0x2C) {        // image: descriptor, local colours, code size, data
            if (pos + 9 >= bytes.size()) return std::nullopt;
            pos += 9 + colorTableBytes(static_cast<unsigned char>(bytes[pos + 8])) + 1;
            if (!skipSubBlocks(bytes, pos)) return std::nullopt;
            ++frames;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The frames of an animated GIF with their total time; empty for a still or an unusable file.
Picture animatedGif(std::string_view bytes, const ui::ImageHeader& header) {
    Picture picture;
    const auto frameCount = gifFrameCount(bytes);
    if (!frameCount || *frameCount < 2 || bytes.size() > INT_MAX ||
        double(header.pixelWidth) * double(header.pixelHeight) * double(*frameCount) > kMaxAnimationPixels) {
        return picture;
    }
    int* delays = nullptr;
    int width = 0, height = 0, count = 0, channels = 0;
    stbi_uc* decoded = stbi_load_gif_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                 static_cast<int>(bytes.size()), &delays, &width, &height, &count,
                                                 &channels, 4);
    if (decoded && count > 1) {
        const std::size_t frameBytes = std::size_t(width) * std::size_t(height) * 4;
        for (int i = 0; i < count; ++i) {
            const stbi_uc* start = decoded + frameBytes * std::size_t(i);
            picture.frames.push_back(
                ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(start, start + frameBytes)));
            if (delays) picture.cycleSeconds += delays[i] / 1000.0;
        }
    }
    stbi_image_free(decoded);
    std::free(delays);
    return picture;
}

// The picture in a cache file, decoded; null when there is none or it is unusable. Slow: reads
// the file and decodes every frame.
std::shared_ptr<const Picture> decodedPicture(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    auto read = store::AtomicFile::read(file);
    if (read.status != store::AtomicFile::ReadResult::Status::Ok) return nullptr;
    const auto header = ui::ImageHeader::read(read.contents);
    if (!header) return nullptr;
    if (header->format == ui::ImageHeader::Format::Gif) {
        auto animated = animatedGif(read.contents, *header);
        if (!animated.frames.empty()) return std::make_shared<const Picture>(std::move(animated));
    }
    Picture picture;
    picture.still = ui::Image::fromData(read.contents);
    if (!picture.still) return nullptr;
    return std::make_shared<const Picture>(std::move(picture));
}

std::filesystem::path cacheFile(const std::string& url) {
    return url.empty() ? std::filesystem::path() : ui::HttpImageLoader::diskCachePath(url);
}

std::string skipTitle(int secondsLeft) {
    return std::to_string(secondsLeft) + " " + kLaunchAdSkipText;
}

}  // namespace launch_ad_presenter_cpp

std::shared_ptr<LaunchAdPresenter> LaunchAdPresenter::create(core::Queue& readingQueue) {
    auto presenter = std::make_shared<LaunchAdPresenter>();
    presenter->readingQueue_ = &readingQueue;
    return presenter;
}

LaunchAdPresenter::~LaunchAdPresenter() {
    if (observingForeground_) core::NotificationCenter::defaultCenter().removeObserver(this);
}

bool LaunchAdPresenter::isImageCached(const std::string& url) {
    return launch_ad_presenter_cpp::decodedPicture(launch_ad_presenter_cpp::cacheFile(url)) != nullptr;
}

// --- Reading the cached picture ---

void LaunchAdPresenter::readPicture(PictureUse use) {
    const auto generation = ++readGeneration_;
    readingPicture_ = true;
    // The path is worked out here: the app's folders belong to the main thread.
    auto file = launch_ad_presenter_cpp::cacheFile(ad_->imageURL);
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
    if (phase_ != Phase::Idle && phase_ != Phase::Waiting) return;
    if (phase_ == Phase::Idle) cover();
    if (waitTimer_) waitTimer_->invalidate();
    waitTimer_.reset();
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
    ++covers_;
}

// --- The advertisement ---

void LaunchAdPresenter::showImageAd(LaunchImageAd ad, std::weak_ptr<LaunchAdPresenterDelegate> delegate) {
    ad_ = std::move(ad);
    delegate_ = std::move(delegate);
    if (ad_->showOnReturnToForeground) observeReturnToForeground();
    // Only the cover waiting now may show it: not one put up while the picture is read.
    const std::uint64_t waitingCover = phase_ == Phase::Waiting ? covers_ : 0;
    readPicture([waitingCover, url = ad_->imageURL](LaunchAdPresenter& presenter, PicturePtr picture) {
        const bool stillWaiting = presenter.phase_ == Phase::Waiting && presenter.covers_ == waitingCover;
        if (!picture) {
            presenter.cacheImage(url);
            if (stillWaiting) presenter.finish();
        } else if (stillWaiting) {
            presenter.present(*picture);
        }
    });
}

void LaunchAdPresenter::present(const launch_ad_detail::Picture& picture) {
    if (waitTimer_) waitTimer_->invalidate();
    waitTimer_.reset();
    phase_ = Phase::ShowingAd;
    auto self = shared_from_this();
    auto weak = weakSelf<LaunchAdPresenter>();

    adImageView_ = ui::ImageView::create(ad_->frame);
    adImageView_->setContentMode(ad_->contentMode);
    adImageView_->setClipsToBounds(true);
    adImageView_->setUserInteractionEnabled(true);
    if (picture.frames.empty()) {
        adImageView_->setImage(picture.still);
    } else {
        adImageView_->setImage(picture.frames.front());
        adImageView_->setAnimationImages(picture.frames);
        adImageView_->setAnimationDuration(picture.cycleSeconds);
        adImageView_->setAnimationRepeatCount(ad_->gifCyclesOnce ? 1 : 0);
        adImageView_->startAnimating();
    }
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(self, [weak](ui::GestureRecognizer& recognizer) {
        auto presenter = weak.lock();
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
    skipButton_->layer()->setCornerRadius(ad_->skipButtonFrame.height() / 2);
    skipButton_->addTarget(
        self,
        [weak](ui::Control&) {
            if (auto presenter = weak.lock(); presenter && presenter->phase_ == Phase::ShowingAd) presenter->finish();
        },
        ui::ControlEvent::TouchUpInside);
    window_->addSubview(skipButton_);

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
    core::mainQueue().async([weak = weakSelf<LaunchAdPresenter>(), delegate = delegate_, payload, point] {
        auto presenter = weak.lock();
        auto listener = delegate.lock();
        if (presenter && listener) listener->launchAdDidTap(*presenter, payload, point);
    });
}

// --- Ending ---

void LaunchAdPresenter::finish() {
    if (!window_ || phase_ == Phase::Ending || phase_ == Phase::Idle) return;
    phase_ = Phase::Ending;
    for (auto* timer : {&waitTimer_, &countdownTimer_}) {
        if (*timer) (*timer)->invalidate();
        timer->reset();
    }
    auto window = window_;
    ui::animate(
        fadeSeconds(), [window] { window->setAlpha(0); },
        [weak = weakSelf<LaunchAdPresenter>(), window](bool) {
            auto presenter = weak.lock();
            if (presenter && presenter->window_ == window) presenter->removeWindow();
        });
}

void LaunchAdPresenter::removeWindow() {
    if (adImageView_) adImageView_->stopAnimating();
    window_->setHidden(true);
    window_.reset();
    launchImageView_.reset();
    adImageView_.reset();
    skipButton_.reset();
    phase_ = Phase::Idle;
}

// --- The picture cache ---

void LaunchAdPresenter::cacheImage(const std::string& url) {
    if (url.empty() || !caching_.insert(url).second) return;
    if (!loader_) loader_ = std::make_shared<ui::HttpImageLoader>(1);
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
        if (!picture || presenter.phase_ != Phase::Idle) return;
        presenter.cover();
        presenter.present(*picture);
    });
}

}  // namespace vyx::kits
