/*
 * Builds a bottom sheet of three stacked panes of equal size and moves the anchor through them:
 * main pane, length list, back to main, then the wait pane. Each tap ends in switchToPane or
 * dismiss, which share the paneChanges_ counter so that an overtaken animation cannot bring back
 * its pane. The chosen length and the opponent are kept in the sheet and reach the delegate
 * together when the invitation is submitted. The sheet is also the data source of its list and the
 * delegate of its length field, so create has to finish the setup before it is shown.
 */
#include "anchor/pk/AnchorSelectPKTimeView.h"

#include "anchor/pk/PKSheetStyle.h"
#include "foundation/base/BasisTableCell.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/popups/PopupHelper.h"
#include "gifts/views/GiftSelectNumCell.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace anchor_select_pk_time_view_cpp {

constexpr double kMargin = 15;
constexpr double kButtonWidth = 200;
constexpr double kButtonHeight = 44;
// A button ends at 115 + 44 = 159, inside the sheet height of 175. Main and wait pane use the same
// place for theirs.
constexpr double kButtonY = 115;
// The list gets the remaining 175 - 40 = 135 points, a little over three rows of 40, so the nine
// lengths have to scroll.
constexpr double kListTop = 40;

std::shared_ptr<ui::ImageView> avatar() {
    auto view = ui::ImageView::create({kMargin, 20, 30, 30});
    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    return view;
}

std::shared_ptr<ui::View> pane(const ui::Rect& frame, bool hidden) {
    auto view = ui::View::create(frame);
    view->setHidden(hidden);
    return view;
}

std::shared_ptr<ui::Button> centredButton(double width, const char* title, const ui::Color& titleColor) {
    auto button = ui::Button::create(ui::ButtonType::Custom, {(width - kButtonWidth) / 2, kButtonY, kButtonWidth, kButtonHeight});
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(titleColor, ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(15));
    return button;
}

// Adds the unit for display only: "5" becomes "5分钟". The stored length and the one given to the
// delegate stay bare numbers.
std::string minutesText(const std::string& minutes) { return minutes + "分钟"; }

}  // namespace anchor_select_pk_time_view_cpp

// Setup is a second step after construction because the build methods hand out self(), which needs
// the sheet to be owned by a shared_ptr already.
std::shared_ptr<AnchorSelectPKTimeView> AnchorSelectPKTimeView::create() {
    auto sheet = std::make_shared<AnchorSelectPKTimeView>(
        ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), kSheetHeight});
    sheet->initializeUserInterface();
    return sheet;
}

void AnchorSelectPKTimeView::initializeUserInterface() {
    const double width = bounds().width();
    setBackgroundColor(ui::Color::whiteColor());
    buildMainView(width);
    buildSelectTimeView(width);
    buildWaitView(width);
}

void AnchorSelectPKTimeView::buildMainView(double width) {
    namespace here = anchor_select_pk_time_view_cpp;
    mainView_ = here::pane(bounds(), false);
    addSubview(mainView_);
    pkObjectAvatarImageV_ = here::avatar();
    pkObjectNickNameLabel_ = ui::Label::create({55, 20, width - 55 - here::kMargin, 30});
    pkObjectNickNameLabel_->setFont(ui::Font::systemFont(15));
    pkObjectNickNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    pkTimeTF_ = ui::TextField::create({here::kMargin, 65, width - 2 * here::kMargin, 36});
    pkTimeTF_->setPlaceholder("请选择PK时长");
    pkTimeTF_->setFont(ui::Font::systemFont(14));
    pkTimeTF_->setBackgroundColor(HexString::colorWithHexString("F5F5F5"));
    // Makes the field ask textFieldShouldBeginEditing first, which is how a tap on it reaches the
    // list.
    pkTimeTF_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self<AnchorSelectPKTimeView>()));
    submitPKBtn_ = here::centredButton(width, "发起PK", ui::Color::whiteColor());
    // The element type is spelled out because the views have different pointer types, from which a
    // plain braced list could not deduce one.
    for (const ui::ViewPtr& view :
         std::initializer_list<ui::ViewPtr>{pkObjectAvatarImageV_, pkObjectNickNameLabel_, pkTimeTF_, submitPKBtn_}) {
        mainView_->addSubview(view);
    }
    PKSheetStyle::mainButton(submitPKBtn_);
    // The avatar is 30 by 30, so a radius of 15 makes it a circle.
    PKSheetStyle::roundedByOverlay(pkObjectAvatarImageV_, 15);
    PKSheetStyle::onTap(submitPKBtn_, *this, &AnchorSelectPKTimeView::submitPKClicked);
}

void AnchorSelectPKTimeView::buildSelectTimeView(double width) {
    namespace here = anchor_select_pk_time_view_cpp;
    selectTimeView_ = here::pane(bounds(), true);
    addSubview(selectTimeView_);
    backBtn_ = ui::Button::create(ui::ButtonType::Custom, {0, 0, 60, here::kListTop});
    backBtn_->setTitle("返回", ui::ControlState::Normal);
    backBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    backBtn_->setTitleFont(ui::Font::systemFont(14));
    timeTable_ = ui::TableView::create({0, here::kListTop, width, kSheetHeight - here::kListTop});
    timeTable_->setRowHeight(40);
    timeTable_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self<AnchorSelectPKTimeView>()));
    selectTimeView_->addSubview(backBtn_);
    selectTimeView_->addSubview(timeTable_);
    PKSheetStyle::onTap(backBtn_, *this, &AnchorSelectPKTimeView::cancelPKTimeClicked);
}

void AnchorSelectPKTimeView::buildWaitView(double width) {
    namespace here = anchor_select_pk_time_view_cpp;
    waitView_ = here::pane(bounds(), true);
    addSubview(waitView_);
    waitPKObjectAvatarImageV_ = here::avatar();
    waitPKObjectNickNameBtn_ = ui::Button::create(ui::ButtonType::Custom, {55, 20, width - 55 - here::kMargin, 30});
    waitPKObjectNickNameBtn_->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    waitPKObjectNickNameBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // This button only displays the name, so it must not react to taps.
    waitPKObjectNickNameBtn_->setUserInteractionEnabled(false);
    waitCancelBtn_ = here::centredButton(width, "取消PK邀请", HexString::colorWithHexString("999999"));
    for (const ui::ViewPtr& view :
         std::initializer_list<ui::ViewPtr>{waitPKObjectAvatarImageV_, waitPKObjectNickNameBtn_, waitCancelBtn_}) {
        waitView_->addSubview(view);
    }
    PKSheetStyle::roundedByOverlay(waitPKObjectAvatarImageV_, 15);
    PKSheetStyle::outlinedButton(waitCancelBtn_, "#CCCCCC");
    PKSheetStyle::onTap(waitCancelBtn_, *this, &AnchorSelectPKTimeView::cancelWaitClicked);
}

int AnchorSelectPKTimeView::numberOfRowsInSection(ui::TableView&, int) { return int(timeDataSource_.size()); }

// Sets every property of the row's button again, since a reused cell still carries those of its
// former row. The tag holds the row index, from which selectPKtimeNum finds the length: row 3
// gives timeDataSource_[3], which is "5".
ui::TableViewCellPtr AnchorSelectPKTimeView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                  const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<GiftSelectNumCell>(&tableView);
    const auto& button = cell->titleBtn();
    button->setBackgroundColor(ui::Color::whiteColor());
    button->setTag(indexPath.row);
    button->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    button->setTitle(anchor_select_pk_time_view_cpp::minutesText(timeDataSource_.at(std::size_t(indexPath.row))),
                     ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(12, ui::FontWeight::Medium));
    // A reused row keeps its button: one action, not one per use.
    button->removeTarget(this);
    PKSheetStyle::onTap(button, *this, &AnchorSelectPKTimeView::selectPKtimeNum);
    return cell;
}

// Refusing to edit keeps the field a mere display of the choice; its text is set in
// selectPKtimeNum.
bool AnchorSelectPKTimeView::textFieldShouldBeginEditing(ui::TextField&) {
    selectPKTimeClicked();
    return false;
}

// Fills the main and the wait pane together, so a later switch needs no more data. With a null
// model the old name and pictures stay and the sheet still opens, but submitPKClicked then stops
// before the delegate. The visible pane is left as it was; resetting it is up to dismiss.
void AnchorSelectPKTimeView::showSelectPKTimeView(const std::shared_ptr<AnchorPKModel>& pkModel) {
    pkModel_ = pkModel;
    if (pkModel_) {
        pkObjectAvatarImageV_->setImageWithURL(pkModel_->avatar, CutHelp::getRandomColorPlaceholderImage());
        waitPKObjectAvatarImageV_->setImageWithURL(pkModel_->avatar, CutHelp::getRandomColorPlaceholderImage());
        const auto nickname = StringHelpers::checkValidity(pkModel_->tousernickname);
        pkObjectNickNameLabel_->setText(nickname);
        waitPKObjectNickNameBtn_->setTitle(" " + nickname, ui::ControlState::Normal);
    }
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void AnchorSelectPKTimeView::switchToPane(const std::shared_ptr<ui::View>& shown) {
    // Take a number for this switch, which its completion compares with the latest one. If a
    // switch takes 1 and dismiss raises the counter to 2 after 0.2 s, the completion at 0.5 s
    // finds 2 and leaves its pane hidden.
    const unsigned change = ++paneChanges_;
    ui::animate(kPaneDuration, [this, &shown] {
        for (const auto& pane : {mainView_, selectTimeView_, waitView_}) {
            if (pane != shown) pane->setHidden(true);
        }
    }, [weak = weakSelf<AnchorSelectPKTimeView>(), shown, change](bool) {
        auto sheet = weak.lock();
        if (sheet && sheet->paneChanges_ == change) shown->setHidden(false);
    });
}

void AnchorSelectPKTimeView::selectPKTimeClicked() { switchToPane(selectTimeView_); }

void AnchorSelectPKTimeView::cancelPKTimeClicked(ui::Button&) { switchToPane(mainView_); }

void AnchorSelectPKTimeView::showWaitView() { switchToPane(waitView_); }

void AnchorSelectPKTimeView::selectPKtimeNum(ui::Button& sender) {
    // The negative test comes first because the cast to size_t would turn -1 into a huge number. A
    // tag outside the list changes nothing.
    if (sender.tag() < 0 || std::size_t(sender.tag()) >= timeDataSource_.size()) return;
    selectPKTime_ = timeDataSource_[std::size_t(sender.tag())];
    pkTimeTF_->setText(anchor_select_pk_time_view_cpp::minutesText(selectPKTime_));
    // Returns to the main pane just as the back button does; the sender is not used there.
    cancelPKTimeClicked(sender);
}

// Checks the length before the opponent, so a missing length gives a tip while a missing opponent
// ends the tap silently.
void AnchorSelectPKTimeView::submitPKClicked(ui::Button&) {
    if (selectPKTime_.empty()) {
        HUDShow::showHudTipStr("请选择PK时间", self<ui::View>());
        return;
    }
    if (!pkModel_) return;
    // The switch has to start before the delegate is told. A delegate that calls dismiss straight
    // away then overrides it; in the other order the switch would begin after the reset and leave
    // the closed sheet on its wait pane.
    showWaitView();
    auto delegate = delegate_.lock();
    if (delegate && delegate->selectPKTimeViewWithSelectPKTimeWithPKObject)
        delegate->selectPKTimeViewWithSelectPKTimeWithPKObject(*this, selectPKTime_, pkModel_);
}

// Withdraws only if a delegate can be told. Otherwise the sheet stays open on the wait pane, since
// closing it would hide an invitation that nobody has withdrawn.
void AnchorSelectPKTimeView::cancelWaitClicked(ui::Button& sender) {
    auto delegate = delegate_.lock();
    if (!delegate || !delegate->selectPKTimeViewWithUserCancelPK) return;
    delegate->selectPKTimeViewWithUserCancelPK(*this, sender);
    dismiss();
}

// Resets the panes directly, without animation, and then closes the sheet. The chosen length and
// the opponent are kept for the next show.
void AnchorSelectPKTimeView::dismiss() {
    // Outdates a switch still under way, whose completion would otherwise show its pane on top of
    // the main one.
    ++paneChanges_;
    mainView_->setHidden(false);
    selectTimeView_->setHidden(true);
    waitView_->setHidden(true);
    PKSheetStyle::closePresented(*this);
}

}  // namespace vyx
