#pragma once
// Places the pictures of the other anchors of a connection in the room view: the first two
// holders' views side by side in a band of W/2 x (H/2 x W/375) points from a top offset,
// the first at the left edge and the second at W/2; a single one takes the right half,
// beside the anchor's own preview. Frames are set directly, from the screen's size.
//
//   layouter.layoutSessions(videoSessions, pkShowView_Y(), superView());
//
// Beside the band it can fill the container with one view, lay 100 x 100 tiles in a row,
// and tell which holder's picture a gesture is on.
//
// Threading: main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "anchor/live/RemoteVideoHolder.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace vyx {

class VideoViewLayouter {
public:
    using Sessions = std::vector<std::shared_ptr<RemoteVideoHolder>>;
    using Views = std::vector<std::shared_ptr<ui::View>>;

    static constexpr std::size_t kMaxBandViews = 2;

    // Every holder's view leaves its parent; the first two come back in the band.
    void layoutSessions(const Sessions& sessions, double topMargin, const std::shared_ptr<ui::View>& container);
    // The holders' views in order, at most `maxCount`.
    static Views viewListFromSessions(const Sessions& sessions, std::size_t maxCount);
    // One or two views in the band at the last top offset; any other count places nothing.
    void layoutGridViews(const Views& views, const std::shared_ptr<ui::View>& container) const;
    static void layoutFullScreenView(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& container);
    // 100 x 100 tiles, 65 below the top, each 5 right of the one before.
    static void layoutSmallViews(const Views& views, const std::shared_ptr<ui::View>& container);
    // The first holder whose picture holds the gesture's point, or none.
    static std::shared_ptr<RemoteVideoHolder> responseSessionOfGesture(const ui::GestureRecognizer& gesture,
                                                                       const Sessions& sessions,
                                                                       const std::shared_ptr<ui::View>& container);

    double topMargin() const { return topMargin_; }

private:
    double topMargin_ = 0;
};

}  // namespace vyx
