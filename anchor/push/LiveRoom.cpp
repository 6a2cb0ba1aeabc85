/*
 * Wraps one live pusher and routes its video frames through the shared BeautyManager. create
 * builds the pusher, startLocalPreview rebuilds it if needed, and startPushVideo sends to an
 * address; quitLiveRoom stops and releases it. Without a pusher the commands do nothing to the
 * stream and the queries return false or an empty string. Beauty settings live in the manager, not
 * here: syncBeautyParams copies the panel's values into them and stores them in the user defaults.
 */
#include "anchor/push/LiveRoom.h"

#include <algorithm>

#include "foundation/helpers/JsonConversion.h"
#include "foundation/session/SessionNotifications.h"
#include "platform/core/Queues.h"
#include "platform/kits/BeautyManager.h"
#include "platform/kits/BeautyPanelView.h"
#include "platform/kits/TXLivePlayer.h"
#include "platform/net/HttpSession.h"
#include "platform/store/UserDefaults.h"

namespace vyx {
namespace live_room_cpp {

kits::TXLivePushConfig creationConfig() {
    kits::TXLivePushConfig config;
    config.homeOrientation = 1;
    config.videoFPS = 24;
    config.frontCamera = true;
    config.videoResolution = 1;
    config.enableAutoBitrate = true;
    config.videoEncodeGop = 1;
    config.pauseImg = "pause_publish";
    config.pauseFps = 15;
    config.pauseTime = 300;
    return config;
}

// Some names differ between the two sides: heavyBlur goes to blurShape and chinLevel to jewLevel.
// The selected filter is left out, because syncBeautyParams has to check it first.
void copyPanelValues(const kits::BeautyPanelValues& panel, kits::BeautySettings& settings) {
    settings.skinDetectEnable = panel.skinDetect;
    settings.blurShape = panel.heavyBlur;
    settings.blurLevel = panel.blurLevel;
    settings.whiteLevel = panel.colorLevel;
    settings.redLevel = panel.redLevel;
    settings.eyelightingLevel = panel.eyeBrightLevel;
    settings.beautyToothLevel = panel.toothWhitenLevel;
    settings.vLevel = panel.vLevel;
    settings.eggLevel = panel.eggLevel;
    settings.narrowLevel = panel.narrowLevel;
    settings.smallLevel = panel.smallLevel;
    settings.enlargingLevel = panel.enlargingLevel;
    settings.thinningLevel = panel.thinningLevel;
    settings.jewLevel = panel.chinLevel;
    settings.foreheadLevel = panel.foreheadLevel;
    settings.noseLevel = panel.noseLevel;
    settings.mouthLevel = panel.mouthLevel;
}

}  // namespace live_room_cpp

std::shared_ptr<LiveRoom> LiveRoom::create() {
    auto liveRoom = std::make_shared<LiveRoom>();
    // Kept out of the constructor because the pusher is given weak references to this object,
    // which exist only once a shared pointer owns it.
    liveRoom->initLivePusher();
    return liveRoom;
}

LiveRoom::LiveRoom()
    : queue_(std::make_shared<core::SerialQueue>("LiveRoomQueue")), httpSession_(std::make_shared<net::HttpSession>()) {}

LiveRoom::~LiveRoom() = default;

std::shared_ptr<LiveRoomDelegate> LiveRoom::delegate() const {
    std::lock_guard lock(mutex_);
    // The caller gets an owning reference, so the delegate stays alive after the mutex is
    // released, even if another thread replaces it meanwhile.
    return delegate_.lock();
}

void LiveRoom::setDelegate(std::weak_ptr<LiveRoomDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

void LiveRoom::initLivePusher() {
    // An existing pusher is kept, so repeated calls are harmless to a running preview or push.
    // After quitLiveRoom the pointer is empty and a new pusher is built.
    if (livePusher_) return;
    const auto config = live_room_cpp::creationConfig();
    videoQuality_ = 2;
    livePusher_ = kits::TXLivePush::create(config);
    livePusher_->setDelegate(weakSelf<LiveRoom>());
    livePusher_->setVideoProcessDelegate(weakSelf<LiveRoom>());
    livePusher_->setMicVolume(3.0f);
    livePusher_->setMirror(false);
    livePusher_->setConfig(config);
}

void LiveRoom::startLocalPreview(const std::shared_ptr<ui::View>& view) {
    if (!view) return;
    initLivePusher();
    livePusher_->startPreview(view);
}

int LiveRoom::startPushVideo(const core::Json& address) {
    // The order of the tests matters: get_ref throws on a value that is not a string, so the type
    // is checked first. A null, a number, an empty string or a missing pusher all give
    // kNoPushAddress.
    if (!address.is_string() || address.get_ref<const std::string&>().empty() || !livePusher_) {
        return kNoPushAddress;
    }
    // Ends a push that may still run to an earlier address before the new one starts. A rejected
    // address returns above and leaves the running push alone.
    livePusher_->stopPush();
    return livePusher_->startPush(address.get<std::string>());
}

void LiveRoom::stopPush() {
    if (livePusher_) livePusher_->stopPush();
}

void LiveRoom::pausePush() {
    if (livePusher_) livePusher_->pausePush();
}

void LiveRoom::resumePush() {
    if (livePusher_) livePusher_->resumePush();
}

bool LiveRoom::isPushData() const { return livePusher_ && livePusher_->isPublishing(); }

std::string LiveRoom::currentRTMPURL() const { return livePusher_ ? livePusher_->rtmpURL() : std::string(); }

bool LiveRoom::frontCamera() const { return livePusher_ && livePusher_->frontCamera(); }

void LiveRoom::switchCamera() {
    if (!livePusher_) return;
    livePusher_->switchCamera();
    kits::BeautyManager::shareManager().onCameraChange();
    // Asked after the switch, so the mirror follows the camera now in use: on for the front one,
    // off for the back one.
    livePusher_->setMirror(livePusher_->frontCamera());
}

void LiveRoom::setVideMirror() {
    videoMirror_ = !videoMirror_;
    if (livePusher_) livePusher_->setMirror(videoMirror_);
}

void LiveRoom::setToggleTorch() {
    toggleTorch_ = !toggleTorch_;
    if (livePusher_) livePusher_->toggleTorch(toggleTorch_);
}

void LiveRoom::quitLiveRoom() {
    if (!livePusher_) return;
    livePusher_->stopPush();
    // Detached before the release, so this room hears no more push events from the old pusher if
    // something else still holds it.
    livePusher_->setDelegate({});
    livePusher_.reset();
}

void LiveRoom::loadFUProps() {
    auto& manager = kits::BeautyManager::shareManager();
    manager.loadItem("noitem");
    manager.loadFilter();
    manager.setEnableMaxFaces(true);
}

void LiveRoom::destoryFUProps() {
    auto& manager = kits::BeautyManager::shareManager();
    manager.destoryAnimojiFaxxBundle();
    manager.destoryItems();
}

void LiveRoom::loadFUPropsItem(const std::string& item) { kits::BeautyManager::shareManager().loadItem(item); }

void LiveRoom::syncBeautyParams(const std::shared_ptr<kits::BeautyPanelView>& panel) {
    if (!panel) return;
    const auto& values = panel->values();
    // A reference to the manager's own settings: the copy below takes effect there, and
    // saveBeautyParams reads the same object.
    auto& settings = kits::BeautyManager::shareManager().settings();
    live_room_cpp::copyPanelValues(values, settings);
    // Saved before the filter check, since an unknown filter returns early and the other values
    // must be stored even then.
    saveBeautyParams();
    const auto& beautyFilters = settings.beautyFiltersDataSource;
    // A filter missing from the manager's list leaves the previous filter and its level in place.
    // A listed one is set with its level and saved by the second call.
    if (std::find(beautyFilters.begin(), beautyFilters.end(), values.selectedFilter) == beautyFilters.end()) return;
    settings.selectedFilter = values.selectedFilter;
    settings.selectedFilterLevel = values.selectedFilterLevel;
    saveBeautyParams();
}

void LiveRoom::saveBeautyParams() {
    const auto data = JsonConversion::conversionJSONData(kits::BeautyManager::shareManager().settings().toJson());
    // The converted JSON is held as a binary value, and get_binary throws on any other type. Its
    // bytes are copied unchanged into the string that is stored.
    const auto& bytes = data.get_binary();
    auto& defaults = store::UserDefaults::standard();
    defaults.setData(std::string(bytes.begin(), bytes.end()), kSaveBeautyParamsKeys);
    defaults.synchronize();
}

void LiveRoom::defaultBeautyParams(const std::function<void()>& handler) {
    if (handler) handler();
}

void LiveRoom::onPushEvent(int /*eventId*/, const core::Json& /*param*/) {}

void LiveRoom::onNetStatus(const core::Json& /*param*/) {}

uint32_t LiveRoom::onPreProcessTexture(uint32_t texture, double width, double height) {
    // Hands back the texture id the manager returns. The casts drop any fraction of the size, so
    // 719.9 becomes 719.
    return kits::BeautyManager::shareManager().renderItemsToTexture(texture, static_cast<int>(width),
                                                                    static_cast<int>(height));
}

}  // namespace vyx
