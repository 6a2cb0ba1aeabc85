#pragma once
// The five things every ranking view shows of an entry, the same on a podium place and on
// a row: the picture, the name, the sex-and-age badge, the score text and the noble badge.
// The score is an anchor's points with the configured earnings word ("魅力值" unless the
// server renames it) or a spender's contribution with "贡献值"; a missing score reads "0".
//
//   RankEntryViews views{cover, name, sex, noble, score};
//   views.show(*entry, isAnchor);      // or views.clear() for a place without an entry
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "home/rank/RankListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

struct RankEntryViews {
    std::shared_ptr<ui::ImageView> coverImageV;
    std::shared_ptr<ui::Label> nameLabel;
    std::shared_ptr<ui::ImageView> sexImageV;
    std::shared_ptr<ui::ImageView> statusImageV;
    std::shared_ptr<ui::Label> tipicLabel;

    // "%@ %@" of the score and its word.
    static std::string scoreText(const RankListModel& entry, bool isAnchor);

    void show(const RankListModel& entry, bool isAnchor) const;
    // Nothing shown: no picture, name, badges or score.
    void clear() const;
};

}  // namespace vyx
