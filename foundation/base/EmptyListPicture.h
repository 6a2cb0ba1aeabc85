#pragma once
// The app's common empty-list picture, shown by BasisTableView and BasisCollectionView:
// "chanpin_kong_icon" above the title "暂无数据" in the system font of 15, colour "bfc7d3".
//
// Threading: main thread only.

#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"

namespace vyx::EmptyListPicture {

ui::ImagePtr image();
ui::AttributedString title();

}  // namespace vyx::EmptyListPicture
