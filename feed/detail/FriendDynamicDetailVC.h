#pragma once
// The page of one feed post, opened from a list or from the video player with the very post
// record, its section in the opener's list, and the opener to tell when the post changes.
// This first form keeps what the opener hands over; the comments come with their own step.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisVC.h"

namespace vyx {

class FriendDynamicDetailVC : public BasisVC {
public:
    static std::shared_ptr<FriendDynamicDetailVC> create() { return std::make_shared<FriendDynamicDetailVC>(); }

    const DynamicContentModel::Ptr& dynamicModel() const { return dynamicModel_; }
    void setDynamicModel(DynamicContentModel::Ptr post) { dynamicModel_ = std::move(post); }
    int64_t contentSection() const { return contentSection_; }
    void setContentSection(int64_t section) { contentSection_ = section; }
    std::shared_ptr<FriendDynamicProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FriendDynamicProtocol> delegate) { delegate_ = std::move(delegate); }

private:
    DynamicContentModel::Ptr dynamicModel_;
    int64_t contentSection_ = 0;
    std::weak_ptr<FriendDynamicProtocol> delegate_;
};

}  // namespace vyx
