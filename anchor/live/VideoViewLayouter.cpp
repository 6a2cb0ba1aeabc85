/*
 * Works out the frames of the other anchors' pictures and adds their views to a container.
 * layoutSessions stores the top offset, detaches the views and hands the first two to
 * layoutGridViews, which reads that offset; called directly, it therefore uses the last one
 * stored. The remaining placements and the gesture lookup use no stored state.
 */
#include "anchor/live/VideoViewLayouter.h"

#include "platform/ui/Screen.h"

namespace vyx {
namespace video_view_layouter_cpp {

constexpr double kTileSide = 100;
constexpr double kTileGap = 5;
constexpr double kTileTop = 65;

}  // namespace video_view_layouter_cpp

void VideoViewLayouter::layoutSessions(const Sessions& sessions, double topMargin,
                                       const std::shared_ptr<ui::View>& container) {
    topMargin_ = topMargin;
    // Views beyond the second are detached too and stay off screen. A holder no longer in the list
    // is not reached, so its view must be removed elsewhere.
    for (const auto& session : sessions) session->videoView()->removeFromSuperview();
    layoutGridViews(viewListFromSessions(sessions, kMaxBandViews), container);
}

VideoViewLayouter::Views VideoViewLayouter::viewListFromSessions(const Sessions& sessions, std::size_t maxCount) {
    Views views;
    for (const auto& session : sessions) {
        if (views.size() >= maxCount) break;
        views.push_back(session->videoView());
    }
    return views;
}

void VideoViewLayouter::layoutGridViews(const Views& views, const std::shared_ptr<ui::View>& container) const {
    if (views.empty() || views.size() > kMaxBandViews) return;
    const auto screen = ui::Screen::mainScreen().bounds();
    const double width = screen.width() * 0.5;
    // Half the screen height, scaled by the width relative to 375: a 375 x 667 screen gives 333.5,
    // a 414 x 896 one 448 x 1.104, about 494.6.
    const double height = screen.height() * 0.5 * (screen.width() / 375);
    // A single picture sits beside the anchor's own preview, in the right half.
    double left = views.size() == 1 ? width : 0;
    for (const auto& view : views) {
        container->addSubview(view);
        view->setFrame({left, topMargin_, width, height});
        left += width;
    }
}

void VideoViewLayouter::layoutFullScreenView(const std::shared_ptr<ui::View>& view,
                                             const std::shared_ptr<ui::View>& container) {
    container->addSubview(view);
    view->setFrame(container->bounds());
}

void VideoViewLayouter::layoutSmallViews(const Views& views, const std::shared_ptr<ui::View>& container) {
    namespace here = video_view_layouter_cpp;
    double left = 0;
    for (const auto& view : views) {
        container->addSubview(view);
        view->setFrame({left + here::kTileGap, here::kTileTop, here::kTileSide, here::kTileSide});
        // The next tile starts from the frame just set, so the left edges run 5, 110, 215.
        left = view->frame().maxX();
    }
}

std::shared_ptr<RemoteVideoHolder> VideoViewLayouter::responseSessionOfGesture(
    const ui::GestureRecognizer& gesture, const Sessions& sessions, const std::shared_ptr<ui::View>& container) {
    // The point is taken in the container's coordinates, the ones its subviews' frames use. Where
    // pictures overlap, the earlier holder wins.
    const auto point = gesture.locationInView(container.get());
    for (const auto& session : sessions) {
        if (session->videoView()->frame().contains(point)) return session;
    }
    return nullptr;
}

}  // namespace vyx
