#pragma once
// Pull-down refresh and load-more for the app's lists, over the refresh kit
// (kits::RefreshHeader, kits::RefreshFooter). A list screen installs both once when it builds
// its interface and stops them when its page comes back:
//
//   Refresh::addObjectDown_pullRefresh(tableView, [weak] { if (auto s = weak.lock()) s->loadPage(1); });
//   Refresh::addObjectUp_pullRefresh(tableView, [weak] { if (auto s = weak.lock()) s->loadNextPage(); });
//   ... the page came with fewer entries than the page size:
//   Refresh::stopDown_pullRefresh(*tableView);
//   Refresh::hideUp_pullRefresh(*tableView);      // else showUp_pullRefresh
//
// The header shows only its arrow and spinner (no state or last-update text); the footer
// fires when the list is scrolled to its end and shows no title while loading. A list
// without the header or footer ignores the calls for it.
//
// Threading: main thread only.

#include <functional>
#include <memory>

#include "platform/ui/ScrollView.h"

namespace vyx::Refresh {

void addObjectDown_pullRefresh(const std::shared_ptr<ui::ScrollView>& list, std::function<void()> block);
// Ends the header's refreshing.
void stopDown_pullRefresh(const ui::ScrollView& list);

void addObjectUp_pullRefresh(const std::shared_ptr<ui::ScrollView>& list, std::function<void()> block);
// Ends the footer's refreshing.
void stopUp_pullRefresh(const ui::ScrollView& list);
// The last page has come: the footer ends refreshing with its no-more-data text and stops firing.
void hideUp_pullRefresh(const ui::ScrollView& list);
// Leaves the no-more-data state, so the footer fires again.
void showUp_pullRefresh(const ui::ScrollView& list);

}  // namespace vyx::Refresh
