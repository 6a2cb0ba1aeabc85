#pragma once
// The empty-list placeholder of the home screen's tabs: "empty1" above a 14 pt "333333"
// title, moved up from the list's centre by half the top bar and the bottom safe area, so
// it sits in the middle of what the user sees of the tab (32 pt up, 61 on a notched phone).
//
//   std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView&) override {
//       return HomeTabPlaceholder::title("暂无数据");
//   }
//
// Threading: main thread only.

#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"

namespace vyx::HomeTabPlaceholder {

ui::ImagePtr image();
ui::AttributedString title(std::string_view text);
double verticalOffset();
// The bottom safe area the tabs' lists keep clear as their bottom content inset.
double bottomInset();

}  // namespace vyx::HomeTabPlaceholder
