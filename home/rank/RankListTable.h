#pragma once
// The list under every ranking (the ranking screens and the fans ranking): plain, rows of
// the ranking row's height, no estimates, separators, scroll indicators or automatic
// insets, on white.
//
//   auto table = RankListTable::create();
//   table->setDataSource(weakSelf<FansRankListVC>());
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/TableView.h"

namespace vyx::RankListTable {

inline constexpr double kRowHeight = 76;

std::shared_ptr<ui::TableView> create();

}  // namespace vyx::RankListTable
