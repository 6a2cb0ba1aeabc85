/*
 * Writes a ranking entry into views that the caller supplies and shares, or blanks them.
 * `isAnchor` affects just the score text; the rest is filled alike for both kinds of ranking.
 */
#include "home/rank/RankEntryViews.h"

#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"

namespace vyx {

// A spender whose `totalcost` is "250" reads "250 贡献值"; for an anchor `point` is used and
// `totalcost` ignored.
std::string RankEntryViews::scoreText(const RankListModel& entry, bool isAnchor) {
    const auto& score = isAnchor ? entry.point : entry.totalcost;
    const auto word = isAnchor ? StringHelpers::replaceUserEarnings() : std::string("贡献值");
    return StringHelpers::checkValidityWithReplace(score, "0") + " " + word;
}

void RankEntryViews::show(const RankListModel& entry, bool isAnchor) const {
    coverImageV->setImageWithURL(entry.avatar, CutHelp::getRandomColorPlaceholderImage());
    nameLabel->setText(StringHelpers::checkValidity(entry.nickname));
    sexImageV->setImage(SexAgeBadge::getAddImageUserSex(entry.gender, entry.birthday));
    statusImageV->setImage(BadgeImages::getUserGuiZhuImage(entry.guizhu));
    tipicLabel->setText(scoreText(entry, isAnchor));
}

// Resets each view that `show` sets. A view added there needs a line here too, or a reused place
// keeps the old entry's value.
void RankEntryViews::clear() const {
    coverImageV->setImage(nullptr);
    nameLabel->setText("");
    sexImageV->setImage(nullptr);
    statusImageV->setImage(nullptr);
    tipicLabel->setText("");
}

}  // namespace vyx
