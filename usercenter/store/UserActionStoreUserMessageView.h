#pragma once
// The store's bottom bar: the user's avatar and coin balance (" %@"), a link to the user's
// props ("我的道具") and one to the recharge page ("充值"). The links name their screens
// ("UserActionPropVC", "UserActionAccountVC") to the delegate, which opens them; the balance
// follows every change of the stored user record.
//
//   auto bar = UserActionStoreUserMessageView::create();   // screen width x 83 (notched) or 49
//   bar->setDelegate(weakSelf<UserActionStoreVC>());
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace vyx {

class UserActionStoreUserMessageViewDelegate {
public:
    virtual ~UserActionStoreUserMessageViewDelegate() = default;
    virtual void pushOtherVC(const std::string& /*className*/) {}
};

class UserActionStoreUserMessageView : public BasisView {
public:
    static std::shared_ptr<UserActionStoreUserMessageView> create();
    explicit UserActionStoreUserMessageView(const ui::Rect& frame = {});
    ~UserActionStoreUserMessageView() override;

    // 83 on a notched phone, else 49.
    static double barHeight();

    void setDelegate(std::weak_ptr<UserActionStoreUserMessageViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<ui::ImageView>& userCoverImageV() const { return userCoverImageV_; }
    const std::shared_ptr<ui::Button>& userBalanceBtn() const { return userBalanceBtn_; }
    const std::shared_ptr<ui::Button>& goRechargeBtn() const { return goRechargeBtn_; }
    const std::shared_ptr<ui::Button>& userPropBtn() const { return userPropBtn_; }

    void initializeUserInterface() override;
    void updateUserInfo();
    void goMyPropClicked();
    void goRechargeClicked();

private:
    std::shared_ptr<ui::ImageView> userCoverImageV_;
    std::shared_ptr<ui::Button> userBalanceBtn_;
    std::shared_ptr<ui::Button> goRechargeBtn_;
    std::shared_ptr<ui::Button> userPropBtn_;
    std::weak_ptr<UserActionStoreUserMessageViewDelegate> delegate_;
};

}  // namespace vyx
