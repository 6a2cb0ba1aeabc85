#pragma once
// The podium over a ranking list: the first three entries as three places standing on
// podium blocks that rise into view under a lamp light, on a red (anchors, theme 101) or blue
// (spenders, theme 102) gradient. It shows exactly the list it is given: a place without an
// entry is empty, so a shorter list never leaves an earlier ranking's users standing.
//
//   auto podium = RankTableHeaderView::create();       // screen width x 440 (416 without a notch)
//   podium->changeViewBackgroundWithTag(101);
//   podium->autoResetRankAnimation();                  // while a list loads
//   podium->autoStartRankAnimationWithComplate([&] {   // runs at once, not after the rise
//       podium->setIsAnchor(true);
//       podium->setRankContent(list);
//   });
//
// Threading: main thread only; the rise runs on the main run loop's clock.

#include <array>
#include <functional>
#include <memory>

#include "foundation/base/BasisView.h"
#include "home/rank/RankEntryViews.h"
#include "home/rank/RankListModel.h"
#include "platform/ui/ImageView.h"

namespace vyx {

inline constexpr int kRankRedTheme = 101;
inline constexpr int kRankBlueTheme = 102;

class RankTableHeaderView : public BasisView {
public:
    static constexpr double kBlockHeight = 300;
    static constexpr double kFirstBlockDrop = 135;
    static constexpr double kOtherBlockDrop = 100;
    static constexpr double kLampFadeDuration = 4;
    static constexpr std::array<double, 3> kRiseDurations = {0.9, 0.98, 1.04};

    // Always (0, 0, screen width, podium height), whatever frame is asked for, then or by a
    // later setFrame; the blocks start rising at once.
    static std::shared_ptr<RankTableHeaderView> create(const ui::Rect& frame = {});
    using BasisView::BasisView;

    static double podiumHeight();
    static ui::Rect fixedFrame();

    // 101 red, 102 blue; other codes change nothing.
    void changeViewBackgroundWithTag(int code);

    bool isAnchor() const { return isAnchor_; }
    void setIsAnchor(bool isAnchor) { isAnchor_ = isAnchor; }
    const RankListModel::RankList& rankContent() const { return rankContent_; }
    // Places 1 to 3 show entries 0 to 2; places without an entry are emptied.
    void setRankContent(RankListModel::RankList list);

    // The blocks back down and the lamp out, without animation.
    void autoResetRankAnimation();
    // The blocks rise and the lamp fades in; `complate` runs at once, before anything has risen.
    void autoStartRankAnimationWithComplate(const std::function<void()>& complate);

    const std::shared_ptr<ui::View>& setView() const { return setView_; }
    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    // Place 1, 2 or 3.
    const std::shared_ptr<ui::View>& rankView(int place) const { return places_.at(place - 1).view; }
    const RankEntryViews& rankEntryViews(int place) const { return places_.at(place - 1).entry; }
    // The podium block of place 1, 2 or 3.
    const std::shared_ptr<ui::ImageView>& rankImageV(int place) const { return blocks_.at(place - 1); }
    const std::shared_ptr<ui::ImageView>& rankLightImageV() const { return rankLightImageV_; }
    double rank1ViewTopMargin() const { return rank1ViewTopMargin_; }

    void initializeUserInterface() override;

protected:
    ui::Rect adjustedFrame(const ui::Rect& asked) const override;

private:
    struct Place {
        std::shared_ptr<ui::View> view;
        RankEntryViews entry;
    };
    void createPlaces();
    void createAnimationView();
    // A podium block's frame, `drop` below its resting place.
    ui::Rect blockFrame(double drop) const;

    std::shared_ptr<ui::View> setView_;
    std::shared_ptr<ui::View> bView_;
    std::array<Place, 3> places_;
    std::array<std::shared_ptr<ui::ImageView>, 3> blocks_;
    std::shared_ptr<ui::ImageView> rankLightImageV_;
    double rank1ViewTopMargin_ = 0;
    bool isAnchor_ = false;
    RankListModel::RankList rankContent_;
};

}  // namespace vyx
