/*
 * Loads the packages and the payment model, shows them under the balance and starts a payment. The
 * two requests run independently, so either answer may come first and each part of the page copes
 * with the other being absent. Tapping a package sets selectModel_ and the footer's tick sets
 * isRead_; sureRecharge() reads both before it hands the amount to the payment model. The balance
 * label is not written by the payment: it follows the user information notification, which makes
 * the stored user the single source for it.
 */
#include "usercenter/pay/UserActionAccountVC.h"

#include "foundation/base/BasisCollectionItem.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "usercenter/pay/UserActionAccountDetailVC.h"
#include "usercenter/pay/UserActionAccountHeaderView.h"
#include "usercenter/pay/UserActionAccountItem.h"
#include "usercenter/pay/UserBalance.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionAccountVC)

namespace user_action_account_vc_cpp {

constexpr double kBalanceViewHeight = 130;

}  // namespace user_action_account_vc_cpp

void UserActionAccountVC::initializeUserSource() {
    // The answers arrive later and hold the page weakly, so a page closed meanwhile is neither
    // kept alive nor touched.
    UserAccountModel::queryRechargeList([weak = weakSelf<UserActionAccountVC>()](std::shared_ptr<UserAccountModel> list) {
        auto self = weak.lock();
        if (!self) return;
        // The scale is read before the list is moved away, as the pointer is null afterwards.
        // Without a list the scale is 0 and the grid is empty.
        self->rechargeScale_ = list ? core::text::floatValue(list->pay_RMB_XNB) : 0;
        self->rechargeListDataSource_ = std::move(list);
        // The grid may not be built yet when the answer comes; it then reads the stored list when
        // it first loads.
        if (self->balanceCollectionView_) self->balanceCollectionView_->reloadData();
    });
    PayWayModel::queryUsablePayway([weak = weakSelf<UserActionAccountVC>()](std::shared_ptr<PayWayModel> model) {
        if (auto self = weak.lock()) self->payWay_ = std::move(model);
    });
}

void UserActionAccountVC::initializeUserInterface() {
    using namespace user_action_account_vc_cpp;
    const double width = ui::Screen::mainScreen().bounds().width();

    balanceView_ = ui::View::create({0, 0, width, kBalanceViewHeight});
    // The gradient has the exact size of the view, since a pattern colour would repeat a smaller
    // image.
    balanceView_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({width, kBalanceViewHeight})));
    moneyNameLabel_ = ui::Label::create({15, 24, 200, 18});
    moneyNameLabel_->setFont(ui::Font::systemFont(13));
    moneyNameLabel_->setTextColor(ui::Color::whiteColor());
    moneyNameLabel_->setText(StringHelpers::replaceMoneyName());
    userBalanceLabel_ = ui::Label::create({15, 50, width - 30, 48});
    userBalanceLabel_->setFont(ui::Font::named("DIN-Bold", 40));
    userBalanceLabel_->setTextColor(ui::Color::whiteColor());
    billsBtn_ = ui::Button::create(ui::ButtonType::Custom, {width - 85, 20, 70, 26});
    billsBtn_->setTitle("账单明细", ui::ControlState::Normal);
    billsBtn_->setTitleFont(ui::Font::systemFont(13));
    billsBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    // The page owns the button through its view, so the handler holds the page weakly to avoid a
    // cycle.
    billsBtn_->addTarget(shared_from_this(), [weak = weakSelf<UserActionAccountVC>()](ui::Control&) {
        if (auto self = weak.lock()) self->lookBalanceDetailClicked();
    }, ui::ControlEvent::TouchUpInside);
    balanceView_->addSubview(moneyNameLabel_);
    balanceView_->addSubview(userBalanceLabel_);
    balanceView_->addSubview(billsBtn_);
    view()->addSubview(balanceView_);

    balanceCollectionFlowLayout_ = ui::FlowLayout::create();
    balanceCollectionFlowLayout_->setMinimumLineSpacing(10);
    balanceCollectionFlowLayout_->setMinimumInteritemSpacing(12);
    balanceCollectionFlowLayout_->setSectionInset({10, 15, 10, 15});
    // Three items to a row: 54 is the two side insets of 15 plus two gaps of 12. A width of 375
    // gives (375 - 54) / 3 = 107 each. A change to the insets or the spacing must change this
    // number too.
    balanceCollectionFlowLayout_->setItemSize({(width - 54) / 3, 70});
    balanceCollectionView_ = ui::CollectionView::create({}, balanceCollectionFlowLayout_);
    balanceCollectionView_->setBackgroundColor(HexString::colorWithHexString("#F5F5F5"));
    balanceCollectionView_->setDataSource(weakSelf<UserActionAccountVC>());
    balanceCollectionView_->setDelegate(weakSelf<UserActionAccountVC>());
    view()->addSubview(balanceCollectionView_);
    // The grid starts below the balance view and fills the rest of the page.
    ui::LayoutConstraint::pinEdges(balanceCollectionView_, view(), {kBalanceViewHeight, 0, 0, 0});

    // The notification reports only later changes, so the label is also filled once by hand after
    // this. Both need userBalanceLabel_, which is made above.
    core::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), kUserUpdateUserInformationNTSNames, [weak = weakSelf<UserActionAccountVC>()](const auto&) {
            if (auto self = weak.lock()) self->updateUserInfo_Balance();
        });
    updateUserInfo_Balance();
}

void UserActionAccountVC::updateUserInfo_Balance() {
    if (userBalanceLabel_) userBalanceLabel_->setText(UserInfo::sharedUserInfo()->balance);
}

void UserActionAccountVC::readRechargeAgreement() {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(BasisWebVC::initWithURL(URLModel::pageAddress(&URLModel::paytest)), true);
    }
}

void UserActionAccountVC::lookBalanceDetailClicked() {
    if (auto navigation = navigationController()) navigation->pushViewController(UserActionAccountDetailVC::create(), true);
}

// The checks run in a fixed order and stop at the first that fails: the package, the agreement,
// then the payment model. With neither a package nor a tick, the user is told only about the
// package.
void UserActionAccountVC::sureRecharge() {
    if (!selectModel_) {
        HUDShow::showFailTipStr(kChooseRechargeTip);
        return;
    }
    if (!isRead_) {
        HUDShow::showFailTipStr(kReadRechargeAgreementTip);
        return;
    }
    // Null until the payment ways have loaded, and also when that request gave no model. The tap
    // then ends without a tip.
    if (!payWay_) return;
    // The amount is the package's price in yuan as text, such as "6", not the 60 coins it shows.
    payWay_->startPayingWithMoney(selectModel_->balance, PayWayModel::kRechargePayType,
                                  [](bool ok, const std::string&, const std::string&) {
                                      // Holds nothing of the page: a result after the page is gone still counts.
                                      if (ok) UserBalance::reloadFromServer();
                                  });
}

int UserActionAccountVC::numberOfItemsInSection(ui::CollectionView&, int) {
    // 0 until the list is there, so the grid can be built and laid out before the answer.
    return rechargeListDataSource_ ? static_cast<int>(rechargeListDataSource_->data.size()) : 0;
}

ui::CollectionViewCellPtr UserActionAccountVC::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                     const ui::IndexPath& indexPath) {
    auto item = BasisCollectionItem::nibCellWithCollectionView<UserActionAccountItem>(&collectionView, indexPath);
    // The scale goes first because parseEntity() works out the coin text from it.
    item->setScale(rechargeScale_);
    // An index past the list still gets an item, only without new texts, since the grid must be
    // given a cell.
    if (rechargeListDataSource_ && indexPath.item() < static_cast<int>(rechargeListDataSource_->data.size())) {
        item->parseEntity(rechargeListDataSource_->data[indexPath.item()]);
    }
    return item;
}

ui::CollectionReusableViewPtr UserActionAccountVC::viewForSupplementaryElementOfKind(ui::CollectionView& collectionView,
                                                                                    const std::string& kind,
                                                                                    const ui::IndexPath& indexPath) {
    if (kind == ui::kCollectionElementKindSectionHeader) {
        return BasisCollectionReusableView::nibViewWithCollectionView<UserActionAccountHeaderView>(&collectionView, kind,
                                                                                                  indexPath);
    }
    // Every kind other than the header is answered with the footer.
    auto footer =
        BasisCollectionReusableView::nibViewWithCollectionView<UserActionAccountFooterView>(&collectionView, kind, indexPath);
    // Runs each time the grid asks for a footer; setDelegate() allows repeated calls.
    footer->setDelegate(weakSelf<UserActionAccountVC>());
    return footer;
}

std::optional<ui::Size> UserActionAccountVC::referenceSizeForHeaderInSection(ui::CollectionView&, ui::FlowLayout&, int) {
    return ui::Size{ui::Screen::mainScreen().bounds().width(), UserActionAccountHeaderView::kHeight};
}

std::optional<ui::Size> UserActionAccountVC::referenceSizeForFooterInSection(ui::CollectionView&, ui::FlowLayout&, int) {
    return ui::Size{ui::Screen::mainScreen().bounds().width(), UserActionAccountFooterView::kHeight};
}

void UserActionAccountVC::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    if (!rechargeListDataSource_ || indexPath.item() >= static_cast<int>(rechargeListDataSource_->data.size())) return;
    // Holds the package itself and not its index, so the choice stays valid if the list is
    // replaced.
    selectModel_ = rechargeListDataSource_->data[indexPath.item()];
}

}  // namespace vyx
