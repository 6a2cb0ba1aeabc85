/*
 * Builds the password sheet and keeps its boxes in step with a hidden text field. The field is the
 * only store of what was typed: each text-change notification makes the sheet read it again and
 * redraw the boxes, and a submission reads the field rather than the boxes. Button taps reach
 * member functions through one shared helper, and the outcome goes to the delegate. The sheet
 * never removes itself, so taking it down is left to whoever put it up.
 */
#include "liveroom/audience/LiveRoomPasswordShowView.h"

#include <algorithm>

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_password_show_view_cpp {

// The two margins are both measured from the screen's edges, though the submit button sits inside
// the panel. On a screen 375 wide the panel is 375 - 60 = 315 wide and the submit button 375 - 140
// = 235.
constexpr double kPanelHeight = 230;
constexpr double kPanelMargin = 30;
constexpr double kBoxSize = 50;
constexpr double kBoxGap = 14;
constexpr double kSubmitHeight = 50;
constexpr double kSubmitMargin = 70;
constexpr double kCloseSize = 36;

// The k-th UTF-16 unit of the text as UTF-8; half a surrogate pair reads as U+FFFD.
std::string characterAt(const std::u16string& units, std::size_t k) {
    // Callers must keep k within the text, since substr throws once k is past the end;
    // changePasswordText asks only for units that exist.
    return core::text::fromUtf16(std::u16string_view(units).substr(k, 1));
}

// A tap on the button runs the sheet's action while the sheet lives.
void onTap(LiveRoomPasswordShowView& sheet, const std::shared_ptr<ui::Button>& button,
           void (LiveRoomPasswordShowView::*action)()) {
    // The action captures the sheet weakly because the sheet owns its buttons: a strong capture
    // would close a cycle and neither would be freed.
    button->addTarget(
        sheet.self(),
        [weak = sheet.weakSelf<LiveRoomPasswordShowView>(), action](ui::Control&) {
            // The locked pointer also keeps the sheet alive until the action returns, even if the
            // delegate drops its last other reference during the call.
            if (auto self = weak.lock()) ((*self).*action)();
        },
        ui::ControlEvent::TouchUpInside);
}

}  // namespace live_room_password_show_view_cpp

// Building is a second step because self() and weakSelf() need a shared_ptr that already owns the
// sheet, which is not so inside a constructor. A sheet made by the constructor alone has no panel,
// boxes or buttons, and changePasswordText would index empty vectors.
std::shared_ptr<LiveRoomPasswordShowView> LiveRoomPasswordShowView::init() {
    auto sheet = std::make_shared<LiveRoomPasswordShowView>(ui::Screen::mainScreen().bounds());
    sheet->initializeUserInterface();
    return sheet;
}

LiveRoomPasswordShowView::~LiveRoomPasswordShowView() {
    // Named by raw pointer, as no shared_ptr to the sheet can be had once its destructor runs.
    core::NotificationCenter::defaultCenter().removeObserver(this);
}

// The panel must come first: the boxes and buttons are placed by its width and added to it, and
// the field needs its place in the panel before it takes the focus.
void LiveRoomPasswordShowView::initializeUserInterface() {
    setBackgroundColor(ui::Color::white(0, 0.5));
    buildPanel();
    buildBoxes();
    buildButtons();
    passwordTF_->becomeFirstResponder();
    core::NotificationCenter::defaultCenter().addObserver(
        self(), ui::kTextFieldTextDidChangeNotification,
        [weak = weakSelf<LiveRoomPasswordShowView>()](const core::Notification&) {
            // The notification itself is ignored: whichever field changed, the boxes are drawn
            // again from passwordTF_, so an extra call does no harm.
            if (auto self = weak.lock()) self->changePasswordText();
        });
}

void LiveRoomPasswordShowView::buildPanel() {
    namespace here = live_room_password_show_view_cpp;
    const double width = bounds().width() - 2 * here::kPanelMargin;
    inputPasswordView_ = ui::View::create(
        {here::kPanelMargin, (bounds().height() - here::kPanelHeight) / 2, width, here::kPanelHeight});
    inputPasswordView_->setBackgroundColor(ui::Color::whiteColor());
    inputPasswordView_->layer()->setCornerRadius(8);
    inputPasswordView_->setClipsToBounds(true);
    addSubview(inputPasswordView_);

    auto title = ui::Label::create({0, 20, width, 22});
    title->setText("请输入房间密码");
    title->setFont(ui::Font::systemFont(17, ui::FontWeight::Medium));
    title->setTextColor(HexString::colorWithHexString("333333"));
    title->setTextAlignment(ui::TextAlignment::Center);
    inputPasswordView_->addSubview(title);

    // The field only takes the typing; the boxes show it.
    passwordTF_->setFrame({0, 0, 1, 1});
    passwordTF_->setAlpha(0);
    // This picks a keyboard and does not filter the text, so characters outside ASCII can still
    // arrive and the counting has to cope with them.
    passwordTF_->setKeyboardType(ui::KeyboardType::ASCIICapable);
    inputPasswordView_->addSubview(passwordTF_);
}

void LiveRoomPasswordShowView::buildBoxes() {
    namespace here = live_room_password_show_view_cpp;
    // Four boxes and three gaps: 4 * 50 + 3 * 14 = 242. In a panel 315 wide the first box starts
    // at (315 - 242) / 2 = 36.5 and the next at 100.5.
    const double rowWidth = kPasswordLength * here::kBoxSize + (kPasswordLength - 1) * here::kBoxGap;
    double x = (inputPasswordView_->bounds().width() - rowWidth) / 2;
    for (std::size_t k = 0; k < kPasswordLength; ++k, x += here::kBoxSize + here::kBoxGap) {
        auto box = ui::Button::create(ui::ButtonType::Custom, {x, 64, here::kBoxSize, here::kBoxSize});
        box->layer()->setCornerRadius(4);
        box->layer()->setBorderWidth(1);
        box->layer()->setBorderColor(HexString::colorWithHexString("DDDDDD"));
        here::onTap(*this, box, &LiveRoomPasswordShowView::startInputPasswrodClicked);
        auto label = ui::Label::create(box->bounds());
        label->setFont(ui::Font::systemFont(22, ui::FontWeight::Medium));
        label->setTextColor(HexString::colorWithHexString("333333"));
        label->setTextAlignment(ui::TextAlignment::Center);
        // The label covers its whole box, so it must let touches through for the box to receive
        // the tap.
        label->setUserInteractionEnabled(false);
        box->addSubview(label);
        inputPasswordView_->addSubview(box);
        // Both vectors grow together, so index k names the same box in each; changePasswordText
        // relies on that and on there being kPasswordLength of them.
        btns_.push_back(box);
        labels_.push_back(label);
    }
}

void LiveRoomPasswordShowView::buildButtons() {
    namespace here = live_room_password_show_view_cpp;
    const double panelWidth = inputPasswordView_->bounds().width();
    const double submitWidth = bounds().width() - 2 * here::kSubmitMargin;
    enterPasswordBtn_ = ui::Button::create(
        ui::ButtonType::Custom, {(panelWidth - submitWidth) / 2, 150, submitWidth, here::kSubmitHeight});
    // A pattern colour repeats its image, so the gradient is made at exactly the button's size to
    // show once.
    enterPasswordBtn_->setBackgroundColor(
        ui::Color::pattern(CutHelp::getMainGradientImageWithSize({submitWidth, here::kSubmitHeight})));
    // Half of kSubmitHeight, which makes the ends fully round; the two have to change together.
    enterPasswordBtn_->layer()->setCornerRadius(25);
    enterPasswordBtn_->setClipsToBounds(true);
    enterPasswordBtn_->setTitle("进入房间", ui::ControlState::Normal);
    enterPasswordBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    here::onTap(*this, enterPasswordBtn_, &LiveRoomPasswordShowView::submitPasswordClicked);
    inputPasswordView_->addSubview(enterPasswordBtn_);

    closeBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                   {panelWidth - here::kCloseSize - 6, 6, here::kCloseSize, here::kCloseSize});
    closeBtn_->setTitle("✕", ui::ControlState::Normal);
    closeBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    here::onTap(*this, closeBtn_, &LiveRoomPasswordShowView::closeClicked);
    inputPasswordView_->addSubview(closeBtn_);
}

void LiveRoomPasswordShowView::startInputPasswrodClicked() {
    passwordTF_->becomeFirstResponder();
}

// Rewrites every box on each call, so deletions clear boxes as well as typing fills them. With
// "12" boxes 0 and 1 are filled and 2 and 3 emptied; with "12345" shown is capped at 4 and the
// fifth character has no box.
void LiveRoomPasswordShowView::changePasswordText() {
    const auto units = core::text::toUtf16(passwordTF_->text());
    const std::size_t shown = std::min(units.size(), kPasswordLength);
    for (std::size_t k = 0; k < kPasswordLength; ++k) {
        const bool filled = k < shown;
        btns_[k]->setSelected(filled);
        labels_[k]->setText(filled ? live_room_password_show_view_cpp::characterAt(units, k) : "");
    }
}

void LiveRoomPasswordShowView::submitPasswordClicked() {
    const std::string& password = passwordTF_->text();
    // The whole field is counted, not what the boxes show: "12345" looks complete on screen but
    // has five units, so it is refused with the same tip as a short password.
    if (core::text::utf16Length(password) != kPasswordLength) {
        HUDShow::showHudTipStr("请填写房间密码");
        return;
    }
    // Without a delegate the tap does nothing. The sheet stays up and the field keeps its text, so
    // the viewer can correct it and submit again.
    if (auto delegate = this->delegate()) delegate->inPasswordViewWithInputPasswordText(*this, password);
}

void LiveRoomPasswordShowView::closeClicked() {
    if (auto delegate = this->delegate()) delegate->inPasswordViewWithUserClickedCancel(*this, *closeBtn_);
}

}  // namespace vyx
