#pragma once
// The all-rankings screen, opened from the home screen's ranking button: the ranking screen
// with two kinds, "人气榜" (anchors by popularity) and "土豪榜" (spenders), and three periods,
// "日榜", "周榜" and "月榜". Whatever it is set up with, it settles on the popularity day list
// as its switcher reports its first choices; a change of kind shows that kind's day list.
//
//   auto rankings = ALLRankVC::create();
//   rankings->setIsLookAnchor(true);
//   navigation->pushViewController(rankings, true);
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>

#include "home/RankListVC.h"

namespace vyx {

class ALLRankVC : public RankListVC {
public:
    static std::shared_ptr<ALLRankVC> create() { return std::make_shared<ALLRankVC>(); }

    void kindChange(int code) override;
    void periodChange(int code) override;

protected:
    bool isAllRank() const override { return true; }
};

}  // namespace vyx
