#pragma once
// What every page that lists posts one section each (the feed lists, a user's posts tab)
// makes alike: the section's header, media row and footer views for a post, and the page
// opened on a post (its detail page or its video player), handed the very post, its section
// and the lister to tell when the post changes.
//
//   return FeedSections::header(tableView, section, post, weakSelf<FriendDynamicBasisVC>());
//   FeedSections::pushPostPage(FeedSections::PostPage::Detail, *navigation, post, section, weakSelf<...>());
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace vyx::FeedSections {

inline constexpr double kFooterHeight = 62;

enum class PostPage { Detail, Player };

ui::TableViewCellPtr cell(ui::TableView& table, const ui::IndexPath& indexPath, const DynamicContentModel::Ptr& post,
                          std::weak_ptr<FriendDynamicProtocol> lister);
// nullptr without a post.
ui::ViewPtr header(ui::TableView& table, int section, const DynamicContentModel::Ptr& post,
                   std::weak_ptr<FriendDynamicProtocol> lister);
ui::ViewPtr footer(ui::TableView& table, int section, const DynamicContentModel::Ptr& post,
                   std::weak_ptr<FriendDynamicProtocol> lister);
// Pushed, animated.
void pushPostPage(PostPage page, ui::NavigationController& navigation, const DynamicContentModel::Ptr& post,
                  int64_t section, std::weak_ptr<FriendDynamicProtocol> lister);

}  // namespace vyx::FeedSections
