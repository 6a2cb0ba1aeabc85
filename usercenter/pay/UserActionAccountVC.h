#pragma once
// The recharge page ("账户余额"): the user's coin balance, a grid of recharge packages and
// the recharge button. A chosen package, with the agreement ticked, is paid through the
// page's own payment model (pay type 0); a paid order makes the page read the balance from
// the server ("App.User.balance") and store it, which every balance on screen follows. The
// model keeps listening while the page lives, so each later payment notification reads the
// balance again. The page also opens the recharge agreement and the bills page.
//
// Made by class name: core::Registry knows "UserActionAccountVC", so the room, the me
// screen's menu and the store's bar open it without depending on the user centre.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "usercenter/pay/PayWayModel.h"
#include "usercenter/pay/UserAccountModel.h"
#include "usercenter/pay/UserActionAccountFooterView.h"

namespace vyx {

inline constexpr const char* kChooseRechargeTip = "请选择充值金额";
inline constexpr const char* kReadRechargeAgreementTip = "请先阅读用户充值协议";

class UserActionAccountVC : public BasisVC,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegateFlowLayout,
                            public UserActionAccountFooterViewDelegate {
public:
    static std::shared_ptr<UserActionAccountVC> create() { return std::make_shared<UserActionAccountVC>(); }

    const std::shared_ptr<UserAccountModel>& rechargeListDataSource() const { return rechargeListDataSource_; }
    const std::shared_ptr<UserAccountListModel>& selectModel() const { return selectModel_; }
    const std::shared_ptr<PayWayModel>& payWay() const { return payWay_; }
    double rechargeScale() const { return rechargeScale_; }
    bool isRead() const { return isRead_; }

    const std::shared_ptr<ui::Label>& userBalanceLabel() const { return userBalanceLabel_; }
    const std::shared_ptr<ui::Label>& moneyNameLabel() const { return moneyNameLabel_; }
    const std::shared_ptr<ui::Button>& billsBtn() const { return billsBtn_; }
    const std::shared_ptr<ui::CollectionView>& balanceCollectionView() const { return balanceCollectionView_; }

    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override { setNavTitle("账户余额"); }

    void reader(bool ticked) override { isRead_ = ticked; }
    void readRechargeAgreement() override;
    void sureRecharge() override;
    void lookBalanceDetailClicked();
    void updateUserInfo_Balance();

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
    ui::CollectionReusableViewPtr viewForSupplementaryElementOfKind(ui::CollectionView& collectionView,
                                                                    const std::string& kind,
                                                                    const ui::IndexPath& indexPath) override;
    std::optional<ui::Size> referenceSizeForHeaderInSection(ui::CollectionView&, ui::FlowLayout&, int) override;
    std::optional<ui::Size> referenceSizeForFooterInSection(ui::CollectionView&, ui::FlowLayout&, int) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<UserAccountModel> rechargeListDataSource_;
    std::shared_ptr<UserAccountListModel> selectModel_;
    std::shared_ptr<PayWayModel> payWay_;
    double rechargeScale_ = 0;
    bool isRead_ = false;

    std::shared_ptr<ui::View> balanceView_;
    std::shared_ptr<ui::Label> userBalanceLabel_;
    std::shared_ptr<ui::Label> moneyNameLabel_;
    std::shared_ptr<ui::Button> billsBtn_;
    std::shared_ptr<ui::FlowLayout> balanceCollectionFlowLayout_;
    std::shared_ptr<ui::CollectionView> balanceCollectionView_;
};

}  // namespace vyx
