#pragma once
// The bottom of a post in a feed list: the time of posting, the like count (selected when
// the user liked the post) and the comment count. Every button tells the delegate its tag
// with the post's section; the like button's tag is kLikeButtonTag.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "feed/views/FriendDynamicSectionView.h"
#include "platform/ui/Button.h"

namespace vyx {

class FriendDynamicTableSectionFooterView : public FriendDynamicSectionView {
public:
    static constexpr int64_t kTimeButtonTag = 101;
    static constexpr int64_t kLikeButtonTag = 102;
    static constexpr int64_t kCommentButtonTag = 103;
    static constexpr double kHeight = 62;

    static std::shared_ptr<FriendDynamicTableSectionFooterView> create(const ui::Rect& frame = {});
    using FriendDynamicSectionView::FriendDynamicSectionView;

    void initializeUserInterface() override;

    void setContentModel(const std::shared_ptr<DynamicContentModel>& post) override;

    const std::shared_ptr<ui::Button>& contentOtherMessageBtn() const { return contentOtherMessageBtn_; }
    const std::shared_ptr<ui::Button>& focusNumBtn() const { return focusNumBtn_; }
    const std::shared_ptr<ui::Button>& commentNumBtn() const { return commentNumBtn_; }

    void footerEventsClicked(ui::Button& button);

private:
    std::shared_ptr<ui::Button> contentOtherMessageBtn_;
    std::shared_ptr<ui::Button> focusNumBtn_;
    std::shared_ptr<ui::Button> commentNumBtn_;
};

}  // namespace vyx
