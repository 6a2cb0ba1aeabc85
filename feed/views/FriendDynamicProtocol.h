#pragma once
// What the feed's item views and pages tell the screen that hosts a post: taps on a post's
// header, footer and media, and that a post changed and its section must be drawn again.
// Every operation is optional (the defaults do nothing); a view calls its delegate only
// while it is set. Sections are the post's section in the host's list.
//
// Threading: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"

namespace vyx {

class DynamicContentModel;
class FriendDynamicTableSectionHeaderView;
class FriendDynamicTableSectionFooterView;

class FriendDynamicProtocol {
public:
    virtual ~FriendDynamicProtocol() = default;

    // The text of a post without a playable video.
    virtual void headerViewWithClickedTextInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t /*section*/) {}
    // The avatar.
    virtual void headerViewWithClickedCoverInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t /*section*/) {}
    // The more button.
    virtual void headerViewWithClickedMoreInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t /*section*/) {}
    // Any footer button, with its tag (the like button is 102).
    virtual void footerView(FriendDynamicTableSectionFooterView&, int64_t /*section*/, int64_t /*tag*/) {}
    virtual void playTheVideoAtIndexPath(const ui::IndexPath&) {}
    // The grid's background of a post that is not a one-cover video post.
    virtual void didTableSelectCellWithIndexPath(const ui::IndexPath&) {}
    virtual void sendCommentsWithMessage(const std::string& /*message*/, const std::string& /*publishUId*/,
                                         std::function<void(bool success)> /*complate*/) {}
    // The post changed (like, comment, follow) and its section must be drawn again.
    virtual void reloadDynamicListWithSection(int64_t /*section*/, const std::shared_ptr<DynamicContentModel>&) {}
};

}  // namespace vyx
