#pragma once
// The empty-list placeholder the app's own lists share: "empty1" above a 14 pt "333333"
// title, moved up from the list's centre by half of what covers the list (the top bar, the
// bottom safe area and any tab bar above the list), so it sits in the middle of what the
// user sees of it: 32 pt up without a tab bar, 61 on a notched phone.
//
//   std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView&) override {
//       return ListPlaceholder::title("暂无数据");
//   }
//   double verticalOffsetForEmptyDataSet(ui::ScrollView&) override {
//       return ListPlaceholder::verticalOffset(kTabBarHeight);
//   }
//
// Threading: main thread only.

#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"

namespace vyx::ListPlaceholder {

ui::ImagePtr image();
ui::AttributedString title(std::string_view text);
// tabHeight: the height of a tab bar above the list, 0 where there is none.
double verticalOffset(double tabHeight);
// The bottom safe area the lists keep clear as their bottom content inset.
double bottomInset();

}  // namespace vyx::ListPlaceholder
