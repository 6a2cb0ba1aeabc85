/*
 * Lets the user edit one text and hands the result to a delegate. The row dictionary in params_
 * supplies the title and the limit, which are read from it at each use rather than kept. Each text
 * change passes through textViewChange, which enforces the limit and refreshes the counter; save
 * then gives the text to the delegate and leaves the screen. Params, delegate and starting text
 * have to be set before the interface is built, because the starting text is read only there.
 */
#include "usercenter/profile/EditDetailUserInfoVC.h"

#include <cstdio>

#include "foundation/helpers/BarButtonItems.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace vyx {

VYX_REGISTER_CLASS(EditDetailUserInfoVC)

std::string EditDetailUserInfoVC::title() const {
    return StringHelpers::checkValidity(SafeAccess::objectForKey(params_, "title"));
}

std::size_t EditDetailUserInfoVC::maxLength() const {
    const auto limit = core::text::integerValue(StringHelpers::checkValidity(SafeAccess::objectForKey(params_, "maxLength")));
    // A negative limit would turn into a huge one in the cast to an unsigned type, so whatever is
    // not above zero becomes 0.
    return limit > 0 ? static_cast<std::size_t>(limit) : 0;
}

void EditDetailUserInfoVC::initializeUserInterface() {
    const auto dark = HexString::colorWithHexString("333333");
    const double width = view()->bounds().width();
    view()->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    textView_->setFrame({15, 10, width - 30, 150});
    textView_->setBackgroundColor(ui::Color::whiteColor());
    textView_->setPlaceholder("请填写" + title() + "(最大长度" +
                              StringHelpers::checkValidity(SafeAccess::objectForKey(params_, "maxLength")) + ")");
    textView_->setPlaceholderColor(HexString::colorWithHexString("999999"));
    textView_->setPlaceholderFont(ui::Font::systemFont(15));
    textView_->setFont(ui::Font::systemFont(15));
    textView_->setTextColor(dark);
    textView_->setTintColor(dark);
    textView_->setText(updateText_);
    maxLengthLabel_->setFrame({15, 165, width - 30, 20});
    maxLengthLabel_->setFont(ui::Font::named("DIN-Bold", 12));
    maxLengthLabel_->setTextColor(HexString::colorWithHexString("999999"));
    maxLengthLabel_->setTextAlignment(ui::TextAlignment::Right);
    view()->addSubview(textView_);
    view()->addSubview(maxLengthLabel_);
    // Passing textView_ as the sender limits this to changes of this field, and the weak reference
    // keeps the observer from holding the screen alive.
    core::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), ui::kTextViewTextDidChangeNotification,
        [weak = weakSelf<EditDetailUserInfoVC>()](const core::Notification&) {
            if (auto self = weak.lock()) self->textViewChange();
        },
        textView_);
    // The starting text was set before the observer existed, so this call cuts it to the limit and
    // fills the counter for the first time.
    textViewChange();
}

void EditDetailUserInfoVC::initializeNavigationBar() {
    setNavTitle("修改" + title());
    navigationItem()->setRightBarButtonItem(BarButtonItems::initRightItemWithTitle(
        "保存", HexString::colorWithHexString("333333"), ui::Font::boldSystemFont(15),
        [weak = weakSelf<EditDetailUserInfoVC>()](ui::Button&) {
            if (auto self = weak.lock()) self->save();
        }));
}

void EditDetailUserInfoVC::textViewChange() {
    const std::size_t limit = maxLength();
    if (core::text::utf16Length(textView_->text()) > limit) {
        // With a limit of 50, a paste that makes 53 units is cut back to the first 50.
        textView_->setText(core::text::utf16Substring(textView_->text(), 0, limit));
    }
    // Two 64-bit numbers of up to 20 digits, the slash and the closing null need 42 bytes.
    char counter[48];
    // The length is measured again after the cut, as it can end below the limit: 49/50 when a
    // two-unit character would have straddled unit 50.
    std::snprintf(counter, sizeof counter, "%zu/%zu", core::text::utf16Length(textView_->text()), limit);
    maxLengthLabel_->setText(counter);
}

void EditDetailUserInfoVC::save() {
    const std::string text = textView_->text();
    if (text.empty()) return HUDShow::showFailTipStr("请填写" + title());
    // The delegate hears of the text before the pop; if it no longer exists, the screen closes all
    // the same.
    if (auto delegate = delegate_.lock()) delegate->editSuccessWithFixText(text, params_);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

}  // namespace vyx
