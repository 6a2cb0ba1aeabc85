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

#include "feed/views/FriendDynamicSectionView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class FriendDynamicTableSectionHeaderView : public FriendDynamicSectionView {
public:
    static std::shared_ptr<FriendDynamicTableSectionHeaderView> create(const ui::Rect& frame = {});
    using FriendDynamicSectionView::FriendDynamicSectionView;

    void initializeUserInterface() override;

    void setContentModel(const std::shared_ptr<DynamicContentModel>& post) override;
    bool isDynamicDetail() const { return isDynamicDetail_; }
    void setIsDynamicDetail(bool detail) { isDynamicDetail_ = detail; }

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
    bool isDynamicDetail_ = false;
    std::shared_ptr<ui::Button> publishPeopleCoverBtn_;
    std::shared_ptr<ui::Label> publishPeopleNameLabel_;
    std::shared_ptr<ui::ImageView> publishPeopleSexImageV_;
    std::shared_ptr<ui::Button> publishContentBtn_;
    std::shared_ptr<ui::ImageView> publishUserStateImageV_;
    std::shared_ptr<ui::Button> moreActionBtn_;
};

}  // namespace vyx
