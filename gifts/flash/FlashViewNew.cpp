/*
 * Loads a layered frame animation and plays it against the uptime clock. Loading fills the tool
 * (scale, offset, images, target view) and then builds the tree on top of it; reload throws both
 * away and repeats this. While playing, a display link calls updateAnim, which turns elapsed time
 * into a frame index, has the animation draw it and sends frame, mark, loop and stop events
 * through onEvent. The start time and the values of the last tick tie these methods together: play
 * sets them, each tick moves them on and resume shifts them by the time spent paused. Geometry
 * setters write into the tool, then refresh the tree's transforms.
 */
#include "gifts/flash/FlashViewNew.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/store/AppFolders.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::filesystem::path FlashViewNew::defaultAnimDir() {
    return store::AppFolders::caches() / "flashAnims";
}

std::shared_ptr<FlashViewNew> FlashViewNew::initWithFlashName(const std::string& name) {
    return initWithFlashName(name, defaultAnimDir());
}

std::shared_ptr<FlashViewNew> FlashViewNew::initWithFlashName(const std::string& name,
                                                              const std::filesystem::path& animDir) {
    return initWithFlashName(name, animDir, 1, {640, 1136}, 2, 0);
}

std::shared_ptr<FlashViewNew> FlashViewNew::initWithFlashName(const std::string& name,
                                                              const std::filesystem::path& animDir, unsigned scaleMode,
                                                              ui::Size designResolution,
                                                              unsigned designScreenOrientation,
                                                              unsigned currScreenOrientation) {
    auto player = prepared(name, animDir, scaleMode, designResolution, designScreenOrientation, currScreenOrientation);
    // A failed load gives the caller nullptr and the half-prepared player is released here.
    return player->innerInit() ? player : nullptr;
}

std::shared_ptr<FlashViewNew> FlashViewNew::initWithContent(FlashViewContent content) {
    auto player = prepared(content.name, content.animDir, 1, {640, 1136}, 2, 0);
    // The result can be ignored: this overload has no failing path. The name and folder were
    // copied into the player by prepared, so moving the content now loses nothing.
    player->innerInit(std::move(content));
    return player;
}

std::shared_ptr<FlashViewNew> FlashViewNew::prepared(const std::string& name, const std::filesystem::path& animDir,
                                                     unsigned scaleMode, ui::Size designResolution,
                                                     unsigned designScreenOrientation, unsigned currScreenOrientation) {
    auto player = std::make_shared<FlashViewNew>();
    // The drawing view first: the tool, made on first use, draws into it.
    player->animView();
    player->mFlashName = name;
    player->mFlashAnimDir = animDir;
    // Assigned before the current orientation, because setScreenOrientation computes the offset
    // from both.
    player->designScreenOrientation_ = designScreenOrientation;
    player->setScreenOrientation(currScreenOrientation);
    player->setScaleMode(scaleMode, designResolution);
    return player;
}

FlashViewNew::FlashViewNew() = default;

FlashViewNew::~FlashViewNew() {
    // The tree's cleaning takes its drawing layers out of the drawing view.
    mFlashViewNode.reset();
    if (mDisplayLink) mDisplayLink->invalidate();
}

bool FlashViewNew::isAnimExist(const std::string& name) {
    return FlashViewSource::exists(name, defaultAnimDir());
}

const std::shared_ptr<ui::View>& FlashViewNew::animView() {
    if (animView_) return animView_;
    animView_ = ui::View::create(bounds());
    addSubview(animView_);
    for (auto edge : {ui::LayoutAttribute::Top, ui::LayoutAttribute::Bottom, ui::LayoutAttribute::Left,
                      ui::LayoutAttribute::Right})
        ui::LayoutConstraint::create(animView_, edge, self<ui::View>(), edge, 1, 0)->setActive(true);
    return animView_;
}

// Made on demand, also from const getters, and again after reload has dropped it. It takes over
// animView_ as it is at that moment, so the view has to exist before the first call.
const std::shared_ptr<FlashViewTool>& FlashViewNew::tool() const {
    if (!tool_) {
        tool_ = FlashViewTool::create();
        tool_->baseView = animView_;
    }
    return tool_;
}

std::vector<std::string> FlashViewNew::animNames() const {
    return mFlashViewNode ? mFlashViewNode->animNames() : std::vector<std::string>{};
}

// --- Loading ---

void FlashViewNew::resetPlayback() {
    // The value -1 means "none yet": no frame drawn, no loop counted, no tick seen. updateAnim
    // tests for it, so 0 would not do, being a valid frame index. The pause state is not touched
    // here; stopInner clears that.
    isPlaying_ = false;
    mPlayingAnimName.reset();
    mStartTimeMs = 0;
    mFromIndex = mToIndex = 0;
    mLoopTimes = mTotalLoopTimes = 0;
    mLastPlayIndex = -1;
    mLastUpdateLoopTimeMs = -1;
    mLastFrameNumber = -1;
}

bool FlashViewNew::innerInit() {
    auto content = FlashViewContent::load(mFlashName, mFlashAnimDir);
    return content && innerInit(std::move(*content));
}

bool FlashViewNew::innerInit(FlashViewContent content) {
    resetPlayback();
    auto& shared = tool();
    // Seconds per frame times the scale: at 20 frames per second and scale 1 this is 0.05. It is
    // computed at load, so a scale set later takes effect with the next load.
    shared->implicitAnimDuration = implicitAnimDurationScale_ / content.file.frameRate;
    // Images outside the texture list are found by name only next to a binary file.
    if (content.source.encoding == FlashFile::Encoding::Binary) shared->imagePath = content.source.imageFolder.string();
    for (const auto& texture : content.file.textures) {
        auto image = content.images.find(texture);
        shared->addImage(image == content.images.end() ? nullptr : image->second, texture);
    }
    // The file is moved away here, so its frame rate and texture list must be read before this
    // line.
    mFlashViewNode = FlashViewNode::create(std::move(content.file), shared);
    mFlashViewNode->onReady();
    mIsInitOk = true;
    return true;
}

bool FlashViewNew::reload(const std::string& name) {
    return reload(name, defaultAnimDir());
}

bool FlashViewNew::reload(const std::string& name, const std::filesystem::path& animDir) {
    return reload(name, animDir, 2, {640, 1136});
}

bool FlashViewNew::reload(const std::string& name, const std::filesystem::path& animDir, unsigned scaleMode,
                          ui::Size designResolution) {
    // Stopping comes first because removing the drawn layers needs both the old tree and the
    // playing name.
    stopInner();
    mFlashViewNode.reset();
    tool_.reset();
    mFlashName = name;
    mFlashAnimDir = animDir;
    // The new tool starts without the player's offset and scale, so both are written again before
    // the tree is built from it.
    calculateFactAnimOffset();
    setScaleMode(scaleMode, designResolution);
    return innerInit();
}

// --- Geometry ---

void FlashViewNew::setScaleMode(unsigned mode, ui::Size designResolution) {
    // For a 360 x 720 player and a 720 x 1280 design, rx is 0.5 and ry 0.5625: mode 0 gives 0.5 on
    // both axes, mode 1 gives 0.5625 on both, mode 2 one of each. The result is not updated when
    // the frame changes later, and neither side of the design size may be zero.
    double rx = bounds().width() / designResolution.width;
    double ry = bounds().height() / designResolution.height;
    switch (mode) {
        case 0: return setScaleWithX(rx, rx, false);
        case 1: return setScaleWithX(ry, ry, false);
        case 2: return setScaleWithX(rx, ry, false);
        case 3: return setScaleWithX(1, 1, false);
        default: return;
    }
}

void FlashViewNew::setScaleWithX(double x, double y, bool isDesignResolutionEffect) {
    auto& scale = tool()->scale;
    // With the flag set, the factors multiply the present scale, so repeated calls accumulate: 0.5
    // and then a factor of 2 give 1. Without it they replace the scale.
    scale = isDesignResolutionEffect ? ui::Point{scale.x * x, scale.y * y} : ui::Point{x, y};
    refreshTransforms();
}

void FlashViewNew::refreshTransforms() {
    if (mFlashViewNode) mFlashViewNode->updateTransform();
}

void FlashViewNew::setAnimOffset(ui::Point offset) {
    if (offset == mAnimOffset) return;
    mAnimOffset = offset;
    tool()->animOffset = offset;
    refreshTransforms();
}

void FlashViewNew::setAnimPosMask(unsigned mask) {
    if (mask == animPosMask_) return;
    animPosMask_ = mask;
    calculateFactAnimOffset();
    refreshTransforms();
}

void FlashViewNew::setScreenOrientation(unsigned orientation) {
    if (orientation == screenOrientation_) return;
    screenOrientation_ = orientation;
    calculateFactAnimOffset();
    refreshTransforms();
}

// Chooses the offset the tool draws with. The caller's own offset counts when the design
// orientation is 0 or equals the current one; otherwise the offset comes from the screen, the
// player's size and the mask alone.
void FlashViewNew::calculateFactAnimOffset() {
    auto& offset = tool()->animOffset;
    if (designScreenOrientation_ == 0 || designScreenOrientation_ == screenOrientation_) {
        offset = mAnimOffset;
        return;
    }
    if (screenOrientation_ != 1 && screenOrientation_ != 2) {
        offset = {};
        return;
    }
    auto screen = ui::Screen::mainScreen().bounds();
    double longer = std::max(screen.width(), screen.height());
    double shorter = std::min(screen.width(), screen.height());
    double w = bounds().width(), h = bounds().height();
    // Orientation 2 mirrors orientation 1.
    double sign = screenOrientation_ == 1 ? 1 : -1;
    double x = 0, y = 0;
    // Bit 0x20 wins over 0x02, and below 0x10 wins over 0x08; an axis with neither bit stays 0. On
    // a 375 x 667 screen with a 360 x 640 player in orientation 1, mask 0x30 gives (146, -146) and
    // mask 0x0A gives (307, -27).
    if (animPosMask_ & 0x20)
        x = sign * (longer - shorter) / 2;
    else if (animPosMask_ & 0x02)
        x = sign * (longer - w);
    if (animPosMask_ & 0x10)
        y = sign * (shorter - longer) / 2;
    else if (animPosMask_ & 0x08)
        y = sign * (h - longer);
    offset = {x, y};
}

// --- Events ---

void FlashViewNew::onEvent(std::int32_t event, const core::Json& data) {
    // The block takes precedence: while one is set, the delegate hears nothing.
    if (onEventBlock_) {
        // The handler may release this player (the effect view removes it on stop).
        auto keep = self<FlashViewNew>();
        onEventBlock_(event, data);
    } else if (auto delegate = delegate_.lock()) {
        delegate->onEvent(event, data);
    }
}

// --- Playing ---

std::int64_t FlashViewNew::currentTimeMs() {
    return static_cast<std::int64_t>(std::floor(core::Clock::uptime() * 1000));
}

// Looked up by name on each call instead of being stored, so once playback has stopped callers get
// null and not a node of a tree that may be gone.
std::shared_ptr<FlashViewAnimNode> FlashViewNew::currAnimNode() const {
    return mFlashViewNode && mPlayingAnimName ? mFlashViewNode->anim(*mPlayingAnimName) : nullptr;
}

void FlashViewNew::play(const std::string& name, unsigned loopTimes, std::int32_t fromIndex, std::int32_t toIndex) {
    auto anim = mFlashViewNode ? mFlashViewNode->anim(name) : nullptr;
    // Returning before any state changes means a wrong name leaves a running animation playing
    // undisturbed.
    if (!anim || anim->frameCount() < 1) return;
    if (!isPlaying_) {
        if (!mDisplayLink) {
            // The link holds the player while it runs; stop releases it.
            mDisplayLink = ui::DisplayLink::create([self = self<FlashViewNew>()](ui::DisplayLink&) { self->updateAnim(); });
        }
        mDisplayLink->start();
    }
    mPlayingAnimName = name;
    std::int32_t count = anim->frameCount();
    mFromIndex = fromIndex >= 0 && fromIndex < count ? fromIndex : 0;
    mToIndex = toIndex >= 0 && toIndex < count ? toIndex : count - 1;
    // A reversed range would make the range's length zero or negative, which the tick
    // divides by: play the whole animation instead.
    if (mToIndex < mFromIndex) {
        mFromIndex = 0;
        mToIndex = count - 1;
    }
    // Clamped because a plain conversion of a huge count would turn negative, and a negative total
    // would end playback after the first loop.
    mTotalLoopTimes = static_cast<std::int32_t>(std::min<unsigned>(loopTimes, INT32_MAX));
    mLoopTimes = 0;
    mStartTimeMs = mLastFrameTimeMs = currentTimeMs();
    mLastUpdateLoopTimeMs = -1;
    mLastFrameNumber = -1;
    onEvent(FlashViewEventStart, nullptr);
    isPlaying_ = true;
    tool()->playingAnimName = name;
}

// Takes effect when the next loop completes: a total at or below the loops already done stops
// there, and 0 makes playback endless. An idle player ignores it, since play sets the total
// itself.
void FlashViewNew::setLoopTimes(std::int32_t loopTimes) {
    if (isPlaying_) mTotalLoopTimes = loopTimes;
}

void FlashViewNew::updateAnim() {
    if (!isPlaying_ || isPaused_) return;
    auto anim = currAnimNode();
    if (!anim) return;
    // Stopping drops the display link, whose callback may hold the last reference; this one keeps
    // the members valid until the tick returns.
    auto keep = self<FlashViewNew>();
    std::int64_t now = currentTimeMs();
    std::int64_t frameMs = mFlashViewNode->oneFrameDurationMs();
    double f = double(std::max<std::int64_t>(0, now - mStartTimeMs)) / double(frameMs);
    auto n = static_cast<std::int64_t>(f);
    std::int32_t span = mToIndex - mFromIndex;
    std::int32_t length = span + 1;
    // At 50 ms per frame, 120 ms gives n = 2. For a range of 5 to 8, length is 4 and n = 6 lands
    // on frame 5 + 6 % 4 = 7.
    auto index = static_cast<std::int32_t>(mFromIndex + n % length);

    if (index != mLastPlayIndex) {
        anim->updateToIndex(index, mLastPlayIndex);
        onEvent(FlashViewEventFrame, index);
    }
    // Marks count from the range's start on the first tick, so its first frame's mark
    // waits for the wrap.
    if (mLastPlayIndex < 0) mLastPlayIndex = mFromIndex;
    // Has to run before mLastPlayIndex and mLastFrameTimeMs move on below, because it walks from
    // the last tick's frame to the present one.
    triggerEventWithCurrTime(now, length);

    bool loopDone;
    if (length == 1) {
        // One frame never changes the index: a pass ends each time a frame's time is over.
        loopDone = mLastFrameNumber >= 0 && n > mLastFrameNumber;
    } else {
        // Keeps one pass from counting twice. With 40 frames of 50 ms, reaching frame 39 ends the
        // pass; the wrap to frame 0 follows 50 ms later and also looks like an end, but 50 is less
        // than 39 * 50 = 1950, so it is passed over.
        bool counted = mLastUpdateLoopTimeMs < 0 || now - mLastUpdateLoopTimeMs >= span * frameMs;
        // A pass ends on the animation's last frame or, when the range stops short of it or a late
        // tick jumped over it, at the wrap back to a lower index.
        bool passEnded = index + 1 >= anim->frameCount() || index < mLastPlayIndex;
        loopDone = index != mLastPlayIndex && counted && passEnded;
    }
    mLastFrameNumber = n;
    if (loopDone) {
        ++mLoopTimes;
        mLastUpdateLoopTimeMs = now;
        // The last loop is reported as a stop and not as a loop. Returning at once keeps the
        // assignments below from overwriting the state that stop has just cleared.
        if (mTotalLoopTimes != 0 && mLoopTimes >= mTotalLoopTimes) return stop();
        onEvent(FlashViewEventLoop, mLoopTimes);
        anim->resetLayer();
    }
    mLastPlayIndex = index;
    // Set to the frame's due time and not to the tick's, so the remainder carries over. With a
    // start at 1000 and a tick at 1120 this is 1100, and the mark due at 1150 is found then;
    // counting from 1120 would delay it to 1170.
    mLastFrameTimeMs = mStartTimeMs + n * frameMs;
}

void FlashViewNew::triggerEventWithCurrTime(std::int64_t now, std::int32_t length) {
    auto anim = currAnimNode();
    std::int64_t frameMs = mFlashViewNode->oneFrameDurationMs();
    // However late the tick, one pass of the range's marks at most.
    auto passed = std::min<std::int64_t>((now - mLastFrameTimeMs) / frameMs, length);
    for (std::int64_t q = 1; q <= passed && anim; ++q) {
        // The last index lies in the range and q is at most length, so one subtraction is enough
        // to wrap. In the range 0 to 3, starting from 2 with three frames passed, this visits 3, 0
        // and 1.
        auto index = static_cast<std::int32_t>(mLastPlayIndex + q);
        if (index > mToIndex) index -= length;
        anim->trigerEventWithIndex(index, *this);
    }
}

// The event goes out after the state is cleared, so a handler sees an idle player. Dropping the
// link may release its reference to the player, so the caller has to hold one across this call, as
// updateAnim does.
void FlashViewNew::stop() {
    stopInner();
    onEvent(FlashViewEventStop, nullptr);
}

void FlashViewNew::stopInner() {
    // Must come before resetPlayback, which clears the name that currAnimNode looks up.
    if (auto anim = currAnimNode()) anim->removeLayers();
    resetPlayback();
    isPaused_ = false;
    mPauseStartTime = -1;
    if (mDisplayLink) {
        mDisplayLink->invalidate();
        mDisplayLink.reset();
    }
    tool()->playingAnimName.reset();
}

void FlashViewNew::stopAtFrameIndex(std::int32_t index, const std::string& name) {
    if (isPlaying_) stop();
    // Set after the stop, which clears this name. The player's own playing name stays empty, so
    // the player counts as idle while the frame is shown; an index outside the animation draws
    // nothing.
    tool()->playingAnimName = name;
    auto anim = mFlashViewNode ? mFlashViewNode->anim(name) : nullptr;
    if (anim && index >= 0 && index < anim->frameCount()) anim->updateToIndex(index, -1);
}

void FlashViewNew::pause() {
    if (!isPlaying_ || isPaused_) return;
    isPaused_ = true;
    // The link needs no null check here or in resume: play creates it before isPlaying_ becomes
    // true, and stopInner clears both.
    mDisplayLink->setPaused(true);
    mPauseStartTime = currentTimeMs();
}

void FlashViewNew::resume() {
    if (!isPlaying_ || !isPaused_) return;
    isPaused_ = false;
    mDisplayLink->setPaused(false);
    if (mPauseStartTime < 0) return;
    std::int64_t paused = currentTimeMs() - mPauseStartTime;
    if (paused >= 1) {
        // Moving the clock marks forward hides the pause from the tick. Started at 1000, paused at
        // 1120 and resumed at 6120, the start becomes 6000 and the elapsed time is still 120 ms. A
        // loop time of -1 stays, as it means no loop yet.
        mStartTimeMs += paused;
        mLastFrameTimeMs += paused;
        if (mLastUpdateLoopTimeMs >= 0) mLastUpdateLoopTimeMs += paused;
    }
    mPauseStartTime = -1;
}

void FlashViewNew::didMoveToWindow() {
    ui::Control::didMoveToWindow();
    if (window())
        resume();
    else
        pause();
}

}  // namespace vyx
