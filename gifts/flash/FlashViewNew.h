#pragma once
// The Flash-style player: a view that loads one animation file by base name (see
// FlashViewSource for where it looks) and plays one of its animations by name for a number
// of loops (0: endless), reporting the start, every new frame, every completed loop, the
// stop and every frame mark (FlashViewDelegate.h) to `onEventBlock`, else to its delegate.
//
//   auto player = FlashViewNew::initWithFlashName(prefix, packageFolder);   // nullptr: no file
//   player->setFrame(effectView->bounds());
//   player->setScaleMode(0, {720, 1280});
//   effectView->addSubview(player);
//   player->setOnEventBlock([](std::int32_t event, const core::Json&) { ... });
//   player->play(player->animNames().front(), 1);
//
// Frames are timed by the run loop's uptime clock from a display link (60 Hz, common mode)
// that holds the player while it plays; when ticks are late the layers jump to the frame
// now due, while the marks of every frame passed are still reported (one pass at most).
// Leaving a window pauses and entering one resumes, going on from the frame shown. The
// drawing happens in an inner view pinned to the player's edges, at a scale the caller
// sets from the player's size and the file's design size (the initialisers' zero frame
// gives scale 0: set the frame, then the scale mode).
//
// Threading: main thread only; a load by name reads and decodes its files at once, while
// initWithContent takes content read elsewhere (FlashViewContent.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gifts/flash/FlashViewContent.h"
#include "gifts/flash/FlashViewDelegate.h"
#include "gifts/flash/FlashViewNode.h"
#include "gifts/flash/FlashViewTool.h"
#include "platform/ui/Control.h"
#include "platform/ui/DisplayLink.h"

namespace vyx {

class FlashViewNew : public ui::Control, public FlashViewDelegate {
public:
    using EventBlock = std::function<void(std::int32_t event, const core::Json& data)>;

    // The caches folder's "flashAnims", where downloads are unpacked.
    static std::filesystem::path defaultAnimDir();

    // Scale mode 1 at 640 x 1136, designed for orientation 2, now in orientation 0.
    static std::shared_ptr<FlashViewNew> initWithFlashName(const std::string& name);
    static std::shared_ptr<FlashViewNew> initWithFlashName(const std::string& name,
                                                           const std::filesystem::path& animDir);
    static std::shared_ptr<FlashViewNew> initWithFlashName(const std::string& name,
                                                           const std::filesystem::path& animDir, unsigned scaleMode,
                                                           ui::Size designResolution,
                                                           unsigned designScreenOrientation,
                                                           unsigned currScreenOrientation);
    // The same player as initWithFlashName(content.name, content.animDir), from content read
    // beforehand (on a worker): nothing is read or decoded here.
    static std::shared_ptr<FlashViewNew> initWithContent(FlashViewContent content);
    FlashViewNew();
    ~FlashViewNew() override;

    // A file under `name` in the app package or in the default folder.
    static bool isAnimExist(const std::string& name);

    // Stops without event 3, drops the tree and the tool (scale, offset and image cache
    // start afresh) and loads another file; scale mode 2 at 640 x 1136 unless given. False
    // when nothing loads: the player then has no animations, while isInitOk keeps its value.
    bool reload(const std::string& name);
    bool reload(const std::string& name, const std::filesystem::path& animDir);
    bool reload(const std::string& name, const std::filesystem::path& animDir, unsigned scaleMode,
                ui::Size designResolution);

    bool isInitOk() const { return mIsInitOk; }
    // The loaded animations' names, in name order.
    std::vector<std::string> animNames() const;
    const std::shared_ptr<FlashViewNode>& rootNode() const { return mFlashViewNode; }

    // --- Geometry ---
    // From the player's size now: mode 0 fits the design width, 1 its height, 2 stretches,
    // 3 draws one design unit per point; another mode changes nothing.
    void setScaleMode(unsigned mode, ui::Size designResolution);
    void setScaleWithX(double x, double y, bool isDesignResolutionEffect);
    ui::Point scale() const { return tool()->scale; }
    ui::Point animOffset() const { return tool()->animOffset; }
    void setAnimOffset(ui::Point offset);
    unsigned animPosMask() const { return animPosMask_; }
    void setAnimPosMask(unsigned mask);
    unsigned screenOrientation() const { return screenOrientation_; }
    void setScreenOrientation(unsigned orientation);
    void setDesignScreenOrientation(unsigned orientation) { designScreenOrientation_ = orientation; }
    void setUseImplicitAnim(bool use) { tool()->isUseImplicitAnim = use; }
    double implicitAnimDurationScale() const { return implicitAnimDurationScale_; }
    void setImplicitAnimDurationScale(double scale) { implicitAnimDurationScale_ = scale; }
    const std::shared_ptr<ui::View>& animView();
    const std::shared_ptr<FlashViewTool>& tool() const;

    // --- Events ---
    void setOnEventBlock(EventBlock block) { onEventBlock_ = std::move(block); }
    void setDelegate(std::weak_ptr<FlashViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void onEvent(std::int32_t event, const core::Json& data) override;

    // --- Playing ---
    // A name not loaded, or an animation without frames, plays nothing. `from` and `to`
    // outside the animation mean its first and last frame; a reversed range, the whole animation.
    void play(const std::string& name, unsigned loopTimes, std::int32_t fromIndex = 0, std::int32_t toIndex = -1);
    void setLoopTimes(std::int32_t loopTimes);
    void pause();
    void resume();
    // Stops (event 3, also when idle).
    void stop();
    // Stops, then draws that frame of that animation and leaves it shown.
    void stopAtFrameIndex(std::int32_t index, const std::string& name);
    bool isPlaying() const { return isPlaying_; }
    bool isPaused() const { return isPaused_; }
    void replaceImage(const std::string& name, ui::ImagePtr image) { tool()->replaceImage(std::move(image), name); }
    ui::ImagePtr animImageWithName(const std::string& name) { return tool()->imageWithName(name); }

    // The display link's tick.
    void updateAnim();

protected:
    void didMoveToWindow() override;

private:
    static std::shared_ptr<FlashViewNew> prepared(const std::string& name, const std::filesystem::path& animDir,
                                                  unsigned scaleMode, ui::Size designResolution,
                                                  unsigned designScreenOrientation, unsigned currScreenOrientation);
    bool innerInit();
    bool innerInit(FlashViewContent content);
    void stopInner();
    void resetPlayback();
    void calculateFactAnimOffset();
    void refreshTransforms();
    void triggerEventWithCurrTime(std::int64_t now, std::int32_t length);
    std::shared_ptr<FlashViewAnimNode> currAnimNode() const;
    static std::int64_t currentTimeMs();

    std::string mFlashName;
    std::filesystem::path mFlashAnimDir;
    std::shared_ptr<FlashViewNode> mFlashViewNode;
    std::shared_ptr<ui::DisplayLink> mDisplayLink;
    bool isPlaying_ = false;
    bool isPaused_ = false;
    std::int64_t mStartTimeMs = 0;
    std::int64_t mLastFrameTimeMs = 0;
    std::int64_t mLastUpdateLoopTimeMs = -1;
    std::int64_t mPauseStartTime = -1;
    std::int64_t mLastFrameNumber = -1;  // frame durations elapsed at the last tick
    std::int32_t mFromIndex = 0, mToIndex = 0;
    std::int32_t mLoopTimes = 0, mTotalLoopTimes = 0;
    std::int32_t mLastPlayIndex = -1;
    std::optional<std::string> mPlayingAnimName;
    bool mIsInitOk = false;

    EventBlock onEventBlock_;
    std::weak_ptr<FlashViewDelegate> delegate_;
    double implicitAnimDurationScale_ = 1.0;
    unsigned animPosMask_ = 0x30;
    unsigned designScreenOrientation_ = 0;
    unsigned screenOrientation_ = 0;
    ui::Point mAnimOffset;
    std::shared_ptr<ui::View> animView_;
    mutable std::shared_ptr<FlashViewTool> tool_;
};

}  // namespace vyx
