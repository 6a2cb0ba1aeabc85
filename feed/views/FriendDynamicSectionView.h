#pragma once
// What the header and the footer of a post have in common: the post they show, its section
// in the host's list and the host to tell of taps. The host sets the index and the delegate
// first and the post last, which fills the view.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisView.h"

namespace vyx {

class FriendDynamicSectionView : public BasisView {
public:
    using BasisView::BasisView;

    const std::shared_ptr<DynamicContentModel>& contentModel() const { return contentModel_; }
    virtual void setContentModel(const std::shared_ptr<DynamicContentModel>& post) { contentModel_ = post; }
    int64_t index() const { return index_; }
    void setIndex(int64_t index) { index_ = index; }
    std::shared_ptr<FriendDynamicProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FriendDynamicProtocol> delegate) { delegate_ = std::move(delegate); }

private:
    std::shared_ptr<DynamicContentModel> contentModel_;
    int64_t index_ = 0;
    std::weak_ptr<FriendDynamicProtocol> delegate_;
};

}  // namespace vyx
