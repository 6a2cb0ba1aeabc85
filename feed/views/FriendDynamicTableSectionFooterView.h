#pragma once
// The bottom of a post in a feed list: the time of posting, the like count (selected when
// the user liked the post) and the comment count. Every button tells the delegate its tag
// with the post's section; the like button's tag is kLikeButtonTag.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"

namespace vyx {

class FriendDynamicTableSectionFooterView : public BasisView {
public:
    static constexpr int64_t kTimeButtonTag = 101;
    static constexpr int64_t kLikeButtonTag = 102;
    static constexpr int64_t kCommentButtonTag = 103;
    static constexpr double kHeight = 62;

    static std::shared_ptr<FriendDynamicTableSectionFooterView> create(const ui::Rect& frame = {});
    using BasisView::BasisView;

    void initializeUserInterface() override;

    const std::shared_ptr<DynamicContentModel>& contentModel() const { return contentModel_; }
    void setContentModel(const std::shared_ptr<DynamicContentModel>& post);
    int64_t index() const { return index_; }
    void setIndex(int64_t index) { index_ = index; }
    std::shared_ptr<FriendDynamicProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FriendDynamicProtocol> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ui::Button>& contentOtherMessageBtn() const { return contentOtherMessageBtn_; }
    const std::shared_ptr<ui::Button>& focusNumBtn() const { return focusNumBtn_; }
    const std::shared_ptr<ui::Button>& commentNumBtn() const { return commentNumBtn_; }

    void footerEventsClicked(ui::Button& button);

private:
    std::shared_ptr<DynamicContentModel> contentModel_;
    int64_t index_ = 0;
    std::weak_ptr<FriendDynamicProtocol> delegate_;
    std::shared_ptr<ui::Button> contentOtherMessageBtn_;
    std::shared_ptr<ui::Button> focusNumBtn_;
    std::shared_ptr<ui::Button> commentNumBtn_;
};

}  // namespace vyx
