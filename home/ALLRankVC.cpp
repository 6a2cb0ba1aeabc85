/*
 * Turns the ranking list's kind and period choices into request settings, then reloads; an unknown
 * code reloads with the settings unchanged.
 */
#include "home/ALLRankVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(ALLRankVC)

void ALLRankVC::kindChange(int code) {
    tableHeaderView()->changeViewBackgroundWithTag(code);
    if (code == kRankKindAnchors) setIsLookAnchor(true);
    if (code == kRankKindSpenders) setIsLookAnchor(false);
    initializeUserSource();
}

void ALLRankVC::periodChange(int code) {
    // The two services number their periods differently.
    const bool popularity = rankRequestURL() == kAnchorRankService;
    // For a week, the popularity service is sent "3" and the other one "2".
    if (code == kRankPeriodDay) setRankTimeType(popularity ? "2" : "1");
    if (code == kRankPeriodWeek) setRankTimeType(popularity ? "3" : "2");
    if (code == kRankPeriodMonth) setRankTimeType(popularity ? "4" : "3");
    initializeUserSource();
}

}  // namespace vyx
