#pragma once
// The grid the store and the props page share: two cards of 235 pt a row on "#F5F5F5",
// 10 pt apart, inset 10 from the top and 15 from the sides, without scroll indicators. The
// page sets itself as data source and delegate.
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/CollectionView.h"

namespace vyx {

std::shared_ptr<ui::CollectionView> makeGoodsGrid();

}  // namespace vyx
