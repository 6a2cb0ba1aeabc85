#pragma once
// The strip of icon buttons along the bottom of a live room, with the pill on its left that
// invites the viewer to type. Each icon asks the room screen to open a card, sheet or panel
// by the icon's tag (10001 for the first icon upwards); the pill asks it to open the input
// bar. The first icon stands rightmost and the icons run 45 points apart to the left; the
// pill ends 10 points left of the last one. The icons depend on the side and on whether the
// room has a shop:
//
//   audience at creation     close, share, more, gift
//   anchor at creation       close, share, more
//   addStore(true), audience close, share, more, store, gift
//   addStore, any other case close, share, more, gift
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisButton.h"
#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"

namespace vyx {

class LiveRoomToolBarView : public BasisView, public LiveRoomDelegating {
public:
    static constexpr int kFirstToolTag = 10001;
    static constexpr int kMessageButtonTag = 100010;

    static std::shared_ptr<LiveRoomToolBarView> initWithFrame(const ui::Rect& frame, int terType);
    LiveRoomToolBarView(const ui::Rect& frame, int terType);

    int terType() const { return terType_; }
    // The icon names, first (tag kFirstToolTag) to last.
    const std::vector<std::string>& iconNames() const { return iconNames_; }
    // The tag of the icon with this name; 0 when the bar has none.
    int tagOfIcon(const std::string& iconName) const;
    // (Re)builds the icon buttons and the pill for these icons.
    void initializeUserInterface(const std::vector<std::string>& iconNames);
    // Rebuilds the icons for a room with or without a shop.
    void addStore(bool hasStore);

    // A tap on the icon with `tag`, and on the pill.
    void toolButtonClicked(int tag);
    void messageButtonClicked();

    std::shared_ptr<BasisButton> messageButton() const;

private:
    int terType_;
    std::vector<std::string> iconNames_;
};

}  // namespace vyx
