#pragma once
// What a page opened on one post (the detail page, the video player) is handed by its opener:
// the very post record, its section in the opener's list, handed back unchanged, and the
// opener to tell when the post changes.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"

namespace vyx {

class FriendDynamicOpenedPost {
public:
    virtual ~FriendDynamicOpenedPost() = default;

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
