#pragma once
// The top of a post in a feed list: the publisher's avatar, nickname, sex and age badge and
// noble badge, the more button, and the post's text as a multi-line button. It decides
// nothing: taps go to its delegate with the post's section. In detail mode (the detail page)
// the more button is hidden.
//
//   auto header = FriendDynamicTableSectionHeaderView::create({0, 0, width, post->headerViewHeight()});
//   header->setIndex(section);
//   header->setDelegate(list);
//   header->setContentModel(post);   // last: fills the view
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class FriendDynamicTableSectionHeaderView : public BasisView {
public:
    static std::shared_ptr<FriendDynamicTableSectionHeaderView> create(const ui::Rect& frame = {});
    using BasisView::BasisView;

    void initializeUserInterface() override;

    const std::shared_ptr<DynamicContentModel>& contentModel() const { return contentModel_; }
    void setContentModel(const std::shared_ptr<DynamicContentModel>& post);
    int64_t index() const { return index_; }
    void setIndex(int64_t index) { index_ = index; }
    bool isDynamicDetail() const { return isDynamicDetail_; }
    void setIsDynamicDetail(bool detail) { isDynamicDetail_ = detail; }
    std::shared_ptr<FriendDynamicProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FriendDynamicProtocol> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ui::Button>& publishPeopleCoverBtn() const { return publishPeopleCoverBtn_; }
    const std::shared_ptr<ui::Label>& publishPeopleNameLabel() const { return publishPeopleNameLabel_; }
    const std::shared_ptr<ui::ImageView>& publishPeopleSexImageV() const { return publishPeopleSexImageV_; }
    const std::shared_ptr<ui::Button>& publishContentBtn() const { return publishContentBtn_; }
    const std::shared_ptr<ui::ImageView>& publishUserStateImageV() const { return publishUserStateImageV_; }
    const std::shared_ptr<ui::Button>& moreActionBtn() const { return moreActionBtn_; }

    void publishPeopleCoverClicked();
    void publishContentMoreClicked();
    void publishPeopleContentClicked();

private:
    std::shared_ptr<DynamicContentModel> contentModel_;
    int64_t index_ = 0;
    bool isDynamicDetail_ = false;
    std::weak_ptr<FriendDynamicProtocol> delegate_;
    std::shared_ptr<ui::Button> publishPeopleCoverBtn_;
    std::shared_ptr<ui::Label> publishPeopleNameLabel_;
    std::shared_ptr<ui::ImageView> publishPeopleSexImageV_;
    std::shared_ptr<ui::Button> publishContentBtn_;
    std::shared_ptr<ui::ImageView> publishUserStateImageV_;
    std::shared_ptr<ui::Button> moreActionBtn_;
};

}  // namespace vyx
