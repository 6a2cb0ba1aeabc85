#pragma once
// The heading above a post's comments on the detail page: "最新评论 (N)", N being the number
// of comments loaded so far.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "platform/ui/Label.h"

namespace vyx {

class FriendDynamicDetailTableSectionHeaderView : public BasisView {
public:
    // Framed (0, 0, screen width, 44).
    static std::shared_ptr<FriendDynamicDetailTableSectionHeaderView> create();
    using BasisView::BasisView;

    void initializeUserInterface() override;

    const std::string& nums() const { return nums_; }
    void setNums(const std::string& nums);
    const std::shared_ptr<ui::Label>& commentNumLabel() const { return commentNumLabel_; }

private:
    std::string nums_;
    std::shared_ptr<ui::Label> commentNumLabel_;
};

}  // namespace vyx
