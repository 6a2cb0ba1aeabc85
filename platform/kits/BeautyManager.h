#pragma once
// Stands in for the beauty and sticker kit's manager (FaceUnity Nama behind its demo
// manager): one instance for the whole app that holds the beauty settings, loads sticker
// items and the filter, and renders what is loaded onto each camera texture. This stand-in
// keeps the settings, records every operation but the per-frame render in order, and counts
// the frames it rendered.
//
//   auto& manager = kits::BeautyManager::shareManager();
//   manager.settings().blurLevel = 0.7;
//   manager.resetAllBeautyParams();                          // applied to the next frame
//   texture = manager.renderItemsToTexture(texture, 720, 1280); // on the video thread
//
// Threading: settings() and the operations belong to the main thread, except loadItem,
// which may run on a background queue while frames render, and renderItemsToTexture, which
// runs on the pusher's video thread. An item loads under the render lock, so a frame sees
// the items before or after the load, never half of it.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::kits {

// The manager's settings, under the names the kit gives them.
struct BeautySettings {
    int deviceOrientation = 0;
    int blurShape = 0;  // 0 clear blur, 1 heavy blur
    int faceShape = 4;
    int selectedBlur = 6;
    bool enableGesture = false;
    bool enableMaxFaces = false;
    bool skinDetectEnable = true;
    bool showFaceUnityEffect = true;
    double blurLevel = 0.7, whiteLevel = 0.5, redLevel = 0.5, eyelightingLevel = 0.7, beautyToothLevel = 0.7;
    double enlargingLevel = 0.4, thinningLevel = 0.4, enlargingLevel_new = 0.4, thinningLevel_new = 0.4;
    double jewLevel = 0.3, foreheadLevel = 0.3, noseLevel = 0.5, mouthLevel = 0.4;
    double vLevel = 0.5, eggLevel = 0.0, narrowLevel = 0.0, smallLevel = 0.0;
    double selectedFilterLevel = 0.5;
    std::vector<std::string> filtersDataSource = {"origin", "delta", "electric", "slowlived", "tokyo", "warm"};
    std::vector<std::string> beautyFiltersDataSource = {"origin", "ziran", "danya", "fennen", "qingxin", "hongrun"};
    std::vector<std::string> itemsDataSource = {"noitem", "yuguan", "mask_hat", "yazui", "lixiaolong",
                                                "Mood", "gradient", "hartshorn", "fengya_ztt_fu"};
    std::map<std::string, std::string> filtersCHName = {
        {"origin", "原图"}, {"ziran", "自然"}, {"danya", "淡雅"}, {"fennen", "粉嫩"}, {"qingxin", "清新"},
        {"hongrun", "红润"}, {"delta", "delta"}, {"electric", "electric"}, {"slowlived", "slowlived"},
        {"tokyo", "tokyo"}, {"warm", "warm"}};
    std::string selectedFilter = "ziran";
    std::string selectedItem = "noitem";

    // One member per setting, named as the setting: integers, booleans, numbers, arrays
    // of text, an object of text and texts.
    core::Json toJson() const;

    bool operator==(const BeautySettings&) const = default;
};

class BeautyManager {
public:
    static BeautyManager& shareManager();

    BeautySettings& settings() { return settings_; }
    const BeautySettings& settings() const { return settings_; }

    // Loads the named sticker item in place of the current one; "noitem" loads none.
    void loadItem(const std::string& name);
    void loadFilter();
    void setEnableMaxFaces(bool enable);
    void destoryAnimojiFaxxBundle();
    void destoryItems();
    void onCameraChange();
    // Applies every beauty setting to the render again.
    void resetAllBeautyParams();

    // Draws the loaded item, the filter and the beauty settings onto `texture` and answers
    // the texture it drew into: the kit's output texture, the input's id with the high bit set.
    uint32_t renderItemsToTexture(uint32_t texture, int width, int height);

    // Test reading: the operations in order, the item loaded now ("" for none) and the
    // thread the last item load ran on, the frames rendered and the size of the last one.
    std::vector<std::string> calls() const;
    std::string loadedItem() const;
    std::thread::id lastItemLoadThread() const;
    bool filterLoaded() const;
    int64_t renderedFrames() const { return renderedFrames_.load(); }
    std::pair<int, int> lastFrameSize() const;

    void resetForTesting();

private:
    BeautyManager() = default;
    void record(const std::string& call);

    BeautySettings settings_;
    mutable std::mutex renderMutex_;  // guards what a frame reads: items, filter, calls
    std::string loadedItem_;
    std::thread::id itemLoadThread_;
    bool filterLoaded_ = false;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::vector<std::string> calls_;
    std::atomic<int64_t> renderedFrames_{0};
};

}  // namespace vyx::kits
