#pragma once
// The comment bar at the foot of a post's detail page: a rounded field whose Send key sends
// the typed text to the page, to the post or, after the user tapped a comment, as an answer
// to that comment's author, which it keeps answering until another comment is tapped.
//
//   auto bar = FriendDynamicDetailEditCommentsView::create();
//   bar->setDelegate(page);   // sendCommentsWithMessage; a YES empties the field
//   bar->setupCommentsMessagePlaceholder("回复 小鹿 : ", "10086");
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisView.h"
#include "platform/ui/TextField.h"

namespace vyx {

class FriendDynamicDetailEditCommentsView : public BasisView, public ui::TextFieldDelegate {
public:
    // Framed (0, 0, screen width, 83 on a notched phone, else 49).
    static std::shared_ptr<FriendDynamicDetailEditCommentsView> create();
    using BasisView::BasisView;

    void initializeUserInterface() override;

    // Only when both are non-empty: the placeholder, the reply target, and the keyboard opens.
    void setupCommentsMessagePlaceholder(const std::string& placeholder, const std::string& commentPublishUId);

    const std::string& commentPublishUserId() const { return commentPublishUserId_; }
    std::shared_ptr<FriendDynamicProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FriendDynamicProtocol> delegate) { delegate_ = std::move(delegate); }

    const ui::ViewPtr& bView() const { return bView_; }
    const ui::ViewPtr& tfSuperView() const { return tfSuperView_; }
    const std::shared_ptr<ui::TextField>& commentsTF() const { return commentsTF_; }

    bool textFieldShouldReturn(ui::TextField& field) override;

private:
    std::string commentPublishUserId_;
    std::weak_ptr<FriendDynamicProtocol> delegate_;
    ui::ViewPtr bView_;
    ui::ViewPtr tfSuperView_;
    std::shared_ptr<ui::TextField> commentsTF_;
};

}  // namespace vyx
