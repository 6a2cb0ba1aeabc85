/*
 * Ties one stream player to a table row and lets both be used again for room after room. The
 * constructor does what needs no shared cell: it configures the player, gives it superView_ to
 * draw in and subscribes to two notifications. Adding the container and setting the delegates wait
 * for parseEntity or a layout pass, when the cell is shared. From then on parseEntity starts a
 * stream, one notification stops it and the other moves the container.
 */
#include "liveroom/audience/AudiencePlayerCell.h"

#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace audience_player_cell_cpp {

constexpr double kCacheTime = 1.0;

}  // namespace audience_player_cell_cpp

AudiencePlayerCell::AudiencePlayerCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)),
      superView_(BasisLiveView::initWithFrame(ui::Screen::mainScreen().bounds())),
      playConfig_(kits::TXLivePlayConfig::create()),
      txPlayer_(kits::TXLivePlayer::create()) {
    namespace here = audience_player_cell_cpp;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());

    // Automatic adjustment is off and both limits are the same one second, so the player's buffer
    // has a single target instead of a range.
    playConfig_->setBAutoAdjustCacheTime(false);
    playConfig_->setMinAutoAdjustCacheTime(here::kCacheTime);
    playConfig_->setMaxAutoAdjustCacheTime(here::kCacheTime);
    txPlayer_->setEnableHWAcceleration(true);
    txPlayer_->setupVideoWidget({}, superView_, kVideoInsertIndex);
    txPlayer_->setConfig(playConfig_);

    // The observer token dies with the cell, so the handlers never outlive it.
    auto& center = core::NotificationCenter::defaultCenter();
    center.addObserver(observer_, UserQuitTheLiveRoomNTSName,
                       [this](const core::Notification&) { callUserQuitTheLiveRoom(); });
    // The kind of value is checked before it is read; anything but a string goes on as empty text.
    center.addObserver(observer_, LiveRoomAudienceUpdatePlayerSizeNTSName, [this](const core::Notification& note) {
        updatePlayerSize(note.value.is_string() ? note.value.get<std::string>() : "");
    });
}

void AudiencePlayerCell::layoutSubviews() {
    BasisTableCell::layoutSubviews();
    // Covers a cell that is laid out before it gets an entity. The superview check makes the
    // repeated calls harmless.
    holdVideoContainer();
}

// A view takes subviews only once it is shared, which a cell is not while it is made.
void AudiencePlayerCell::holdVideoContainer() {
    if (!superView_->superview()) addSubview(superView_);
}

void AudiencePlayerCell::listenToPlayer() {
    if (listening_) return;
    listening_ = true;
    // The cell owns the player, so the player gets weak pointers; strong ones would keep both
    // alive for good. The flag limits this to once per cell.
    txPlayer_->setDelegate(weakSelf<AudiencePlayerCell>());
    txPlayer_->setVideoProcessDelegate(weakSelf<AudiencePlayerCell>());
    txPlayer_->setAudioRawDataDelegate(weakSelf<AudiencePlayerCell>());
}

void AudiencePlayerCell::parseEntity(const core::ObjectPtr& entity) {
    BasisTableCell::parseEntity(entity);
    holdVideoContainer();
    // Listening comes before startPlay, so the cell also hears the first events of the stream.
    listenToPlayer();
    // An entity of another type casts to null and is played as an empty address.
    auto anchor = std::dynamic_pointer_cast<LiveRoomAnchorModel>(entity);
    txPlayer_->startPlay(anchor ? anchor->videoadress : "", kits::PLAY_TYPE_LIVE_RTMP_ACC);
}

void AudiencePlayerCell::callUserQuitTheLiveRoom() {
    txPlayer_->stopPlay();
    txPlayer_->removeVideoWidget();
}

void AudiencePlayerCell::updatePlayerSize(const std::string& rectText) {
    const auto frame = ui::rectFromString(rectText);
    if (!frame) return;
    // The closure borrows the local frame by reference, so it has to run before this method
    // returns.
    ui::animate(kPlayerMoveDuration, [&] { superView_->setFrame(*frame); });
}

}  // namespace vyx
