#pragma once
// Under the recharge packages: the agreement box with its link ("我已阅读并同意" and
// "《用户充值协议》") and the recharge button ("立即充值", rounded over the brand fill),
// screen width x 95. It reports to its delegate; the page decides.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionReusableView.h"
#include "platform/ui/Button.h"

namespace vyx {

class UserActionAccountFooterViewDelegate {
public:
    virtual ~UserActionAccountFooterViewDelegate() = default;
    // The box was ticked (true) or cleared.
    virtual void reader(bool /*ticked*/) {}
    virtual void readRechargeAgreement() {}
    virtual void sureRecharge() {}
};

class UserActionAccountFooterView : public BasisCollectionReusableView {
public:
    static constexpr double kHeight = 95;

    explicit UserActionAccountFooterView(const ui::Rect& frame = {});

    // Also makes the controls answer taps (the view must be held by a shared_ptr by then).
    void setDelegate(std::weak_ptr<UserActionAccountFooterViewDelegate> delegate);

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::Button>& agreeBtn() const { return agreeBtn_; }
    const std::shared_ptr<ui::Button>& readBtn() const { return readBtn_; }
    const std::shared_ptr<ui::Button>& sureRechargeBtn() const { return sureRechargeBtn_; }

    // The controls' actions.
    void agreeRechargeProtocolClicked();
    void readRechargeProtocolClicked();
    void sureRechargeProtocolClicked();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::Button> agreeBtn_;
    std::shared_ptr<ui::Button> readBtn_;
    std::shared_ptr<ui::Button> sureRechargeBtn_;
    std::weak_ptr<UserActionAccountFooterViewDelegate> delegate_;
    bool tapsWired_ = false;
};

}  // namespace vyx
