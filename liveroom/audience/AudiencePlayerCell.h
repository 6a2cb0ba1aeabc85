#pragma once
// The audience screen's one row: the live player of the room's stream. Given the room's
// anchor it plays the anchor's stream address in its screen-sized container; it stops and
// takes the video out when the viewer leaves a room, and moves the container when a PK
// mixes a second anchor's picture into the stream (and back when it ends). The screen
// reuses the same cell, player and container from room to room.
//
//   auto cell = BasisTableCell::cellWithTableView<AudiencePlayerCell>(&table);
//   cell->parseEntity(anchorInfoModel);      // plays its videoadress (an empty one: nothing)
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisTableCell.h"
#include "liveroom/controller/BasisLiveView.h"
#include "platform/kits/TXLivePlayer.h"

namespace vyx {

class AudiencePlayerCell : public BasisTableCell,
                           public kits::TXLivePlayListener,
                           public kits::TXVideoCustomProcessDelegate,
                           public kits::TXAudioRawDataDelegate {
public:
    static constexpr double kPlayerMoveDuration = 0.5;
    static constexpr int kVideoInsertIndex = 1;

    explicit AudiencePlayerCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                std::string reuseIdentifier = {});

    // The video's container: screen-sized and clear.
    const std::shared_ptr<BasisLiveView>& superView() const { return superView_; }
    const std::shared_ptr<kits::TXLivePlayer>& txPlayer() const { return txPlayer_; }
    const std::shared_ptr<kits::TXLivePlayConfig>& playConfig() const { return playConfig_; }

    // Keeps the anchor (LiveRoomAnchorModel) and plays its stream with the low-latency type.
    void parseEntity(const core::ObjectPtr& entity) override;
    // The viewer left the room: the stream stops and its video leaves the container.
    void callUserQuitTheLiveRoom();
    // Moves the container to the rectangle written as text, over kPlayerMoveDuration;
    // unreadable text changes nothing.
    void updatePlayerSize(const std::string& rectText);

    void layoutSubviews() override;

private:
    // The cell holds the video's container, and the player hears back from the cell, once
    // the cell is shared.
    void holdVideoContainer();
    void listenToPlayer();

    std::shared_ptr<BasisLiveView> superView_;
    std::shared_ptr<kits::TXLivePlayConfig> playConfig_;
    std::shared_ptr<kits::TXLivePlayer> txPlayer_;
    // Observes the room's notifications for exactly the cell's life.
    std::shared_ptr<core::Object> observer_ = std::make_shared<core::Object>();
    bool listening_ = false;
};

}  // namespace vyx
