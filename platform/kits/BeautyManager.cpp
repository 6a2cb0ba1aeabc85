/*
 * Keeps one set of beauty settings, a log of operations and the load state that tests read back.
 * Operations append their name to the log under the render mutex, and the loading ones change the
 * item or filter state in the same locked step. Rendering takes that mutex too, so a frame and a
 * load on different threads never overlap. The settings are reached by reference and are not
 * covered by the mutex, so they rely on being used from one thread.
 */
#include "platform/kits/BeautyManager.h"

#include "platform/core/SharedInstances.h"

namespace vyx::kits {

core::Json BeautySettings::toJson() const {
    // The JSON library turns this list into an object because every element is a pair that starts
    // with a string. The list is kept by hand: a setting added to the struct takes part in the
    // defaulted comparison at once, but appears in the JSON only when it is added here.
    return {
        {"deviceOrientation", deviceOrientation},
        {"blurShape", blurShape},
        {"faceShape", faceShape},
        {"selectedBlur", selectedBlur},
        {"enableGesture", enableGesture},
        {"enableMaxFaces", enableMaxFaces},
        {"skinDetectEnable", skinDetectEnable},
        {"showFaceUnityEffect", showFaceUnityEffect},
        {"blurLevel", blurLevel},
        {"whiteLevel", whiteLevel},
        {"redLevel", redLevel},
        {"eyelightingLevel", eyelightingLevel},
        {"beautyToothLevel", beautyToothLevel},
        {"enlargingLevel", enlargingLevel},
        {"thinningLevel", thinningLevel},
        {"enlargingLevel_new", enlargingLevel_new},
        {"thinningLevel_new", thinningLevel_new},
        {"jewLevel", jewLevel},
        {"foreheadLevel", foreheadLevel},
        {"noseLevel", noseLevel},
        {"mouthLevel", mouthLevel},
        {"vLevel", vLevel},
        {"eggLevel", eggLevel},
        {"narrowLevel", narrowLevel},
        {"smallLevel", smallLevel},
        {"selectedFilterLevel", selectedFilterLevel},
        {"filtersDataSource", filtersDataSource},
        {"beautyFiltersDataSource", beautyFiltersDataSource},
        {"itemsDataSource", itemsDataSource},
        {"filtersCHName", filtersCHName},
        {"selectedFilter", selectedFilter},
        {"selectedItem", selectedItem},
    };
}

BeautyManager& BeautyManager::shareManager() {
    static BeautyManager manager;
    // A second static makes the enrolment run once, on the first call, after the manager itself
    // has been constructed.
    static BeautyManager& enrolled = core::enrolShared(manager);
    return enrolled;
}

// Takes the render mutex itself, and that mutex is not recursive. Methods that already hold the
// lock must therefore push onto the log directly, as loadItem does, or they would deadlock.
void BeautyManager::record(const std::string& call) {
    std::lock_guard lock(renderMutex_);
    calls_.push_back(call);
}

void BeautyManager::loadItem(const std::string& name) {
    std::lock_guard lock(renderMutex_);
    calls_.push_back("loadItem:" + name);
    // "noitem" is stored as an empty string, so loadedItem() answers "" both after it and after
    // destoryItems. The log still keeps the name as given.
    loadedItem_ = name == "noitem" ? std::string() : name;
    itemLoadThread_ = std::this_thread::get_id();
}

void BeautyManager::loadFilter() {
    std::lock_guard lock(renderMutex_);
    calls_.push_back("loadFilter");
    filterLoaded_ = true;
}

void BeautyManager::setEnableMaxFaces(bool enable) {
    record(enable ? "setEnableMaxFaces:YES" : "setEnableMaxFaces:NO");
    settings_.enableMaxFaces = enable;
}

void BeautyManager::destoryAnimojiFaxxBundle() { record("destoryAnimojiFaxxBundle"); }

void BeautyManager::destoryItems() {
    std::lock_guard lock(renderMutex_);
    calls_.push_back("destoryItems");
    loadedItem_.clear();
    filterLoaded_ = false;
}

void BeautyManager::onCameraChange() { record("onCameraChange"); }

void BeautyManager::resetAllBeautyParams() { record("resetAllBeautyParams"); }

uint32_t BeautyManager::renderItemsToTexture(uint32_t texture, int width, int height) {
    std::lock_guard lock(renderMutex_);
    lastWidth_ = width;
    lastHeight_ = height;
    renderedFrames_.fetch_add(1, std::memory_order_relaxed);
    // Only the top bit changes, so input 3 gives 0x80000003. An id that already has that bit comes
    // back unchanged.
    return texture | 0x8000'0000u;
}

std::vector<std::string> BeautyManager::calls() const {
    std::lock_guard lock(renderMutex_);
    // The copy is made while the lock is held, so the caller can walk it while other threads go on
    // adding entries.
    return calls_;
}

std::string BeautyManager::loadedItem() const {
    std::lock_guard lock(renderMutex_);
    return loadedItem_;
}

std::thread::id BeautyManager::lastItemLoadThread() const {
    std::lock_guard lock(renderMutex_);
    return itemLoadThread_;
}

bool BeautyManager::filterLoaded() const {
    std::lock_guard lock(renderMutex_);
    return filterLoaded_;
}

std::pair<int, int> BeautyManager::lastFrameSize() const {
    std::lock_guard lock(renderMutex_);
    return {lastWidth_, lastHeight_};
}

void BeautyManager::resetForTesting() {
    std::lock_guard lock(renderMutex_);
    // Assigning a fresh value restores every default in place, so references obtained earlier from
    // settings() stay valid and see the defaults.
    settings_ = BeautySettings{};
    loadedItem_.clear();
    itemLoadThread_ = {};
    filterLoaded_ = false;
    lastWidth_ = lastHeight_ = 0;
    calls_.clear();
    renderedFrames_ = 0;
}

}  // namespace vyx::kits
