/*
 * Builds the bottom sheet that offers two WeChat targets and sends the configured link to the one
 * tapped. A fixed table of targets gives each button its title, its icon and the name of an
 * operation; the button's tag leads back to its row. A tap closes the sheet first, then looks the
 * name up and runs the operation, which hands a scene to the common send step. Showing and closing
 * go through the shared PopupHelper.
 */
#include "foundation/share/ShareView.h"

#include <array>
#include <utility>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/popups/PopupHelper.h"
#include "platform/kits/WXApi.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace share_view_cpp {

constexpr double kTitleTop = 15;
constexpr double kTitleHeight = 15;
constexpr double kItemsBelowTitle = 20;
constexpr double kNotchedBottomInset = 34;
constexpr double kSeparatorHeight = 0.5;
constexpr double kCornerRadius = 8;

// The operations a target may name; a name outside this table runs nothing.
using Operation = void (ShareView::*)();
// These names must match the third column of the target table in the constructor; a mismatch
// compiles, and the tap then only closes the sheet.
constexpr std::array<std::pair<const char*, Operation>, 2> kOperations{{
    {"shareWechat", &ShareView::shareWechat},
    {"shareFriends", &ShareView::shareFriends},
}};

ui::Color textColor() { return HexString::colorWithHexString("333333"); }

}  // namespace share_view_cpp

// The interface is built after make_shared because it calls shared_from_this and weakSelf, which
// need an owning pointer that does not exist yet inside the constructor.
std::shared_ptr<ShareView> ShareView::create() {
    auto sheet = std::make_shared<ShareView>();
    sheet->initializeUserInterface();
    return sheet;
}

// Row order is both the left-to-right order of the buttons and the index stored in their tags.
ShareView::ShareView()
    : itemArray_{{"微信好友", "shareItem_wechat", "shareWechat"},
                 {"朋友圈", "shareItem_wechatFriends", "shareFriends"}} {}

void ShareView::initializeUserInterface() {
    namespace local = share_view_cpp;
    const bool notched = NotchedPhone::isNotchedPhone();
    const double width = ui::Screen::mainScreen().bounds().width();
    const double height = notched ? kNotchedSheetHeight : kSheetHeight;
    setFrame({0, 0, width, height});
    setBackgroundColor(HexString::colorWithHexString("ffffff"));
    Corners::cutCornerWithRadius(self<ui::View>(), local::kCornerRadius, ui::RectCornerTopLeft | ui::RectCornerTopRight);

    titleLabel_ = ui::Label::create();
    titleLabel_->setText("分享到");
    titleLabel_->setTextColor(local::textColor());
    titleLabel_->setFont(ui::Font::systemFont(15));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    // Measured only after text and font are set, since both decide the width. On a 375-wide screen
    // a title 45 wide starts at (375 - 45) / 2 = 165.
    const double titleWidth = titleLabel_->intrinsicContentSize().width;
    titleLabel_->setFrame({(width - titleWidth) / 2, local::kTitleTop, titleWidth, local::kTitleHeight});
    addSubview(titleLabel_);

    // The handlers hold the sheet weakly: the sheet owns its buttons, so a strong capture in a
    // button's handler would keep both alive for good.
    const auto weak = weakSelf<ShareView>();
    cancelButton_ = ui::Button::create(ui::ButtonType::Custom);
    cancelButton_->setTitle("取消", ui::ControlState::Normal);
    cancelButton_->setTitleColor(local::textColor(), ui::ControlState::Normal);
    cancelButton_->setTitleFont(ui::Font::systemFont(16));
    // On a notched phone the button ends 34 above the sheet's bottom edge; elsewhere it touches
    // the edge.
    const double cancelBottom = height - (notched ? local::kNotchedBottomInset : 0);
    cancelButton_->setFrame({0, cancelBottom - kCancelHeight, width, kCancelHeight});
    cancelButton_->addTarget(
        shared_from_this(),
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->dismissShareViewClicked();
        },
        ui::ControlEvent::TouchUpInside);
    addSubview(cancelButton_);

    // Placed from the cancel button's frame, so that frame must be set before this line.
    separatorLine_ = ui::View::create(
        {0, cancelButton_->frame().minY() - local::kSeparatorHeight, width, local::kSeparatorHeight});
    separatorLine_->setBackgroundColor(HexString::colorWithHexString("f2f2f2"));
    addSubview(separatorLine_);

    // The targets share the width equally: two on a 375-wide screen get 187.5 each and start at 0
    // and 187.5. Their top is 15 + 15 + 20 = 50.
    const double itemWidth = width / static_cast<double>(itemArray_.size());
    const double itemTop = titleLabel_->frame().maxY() + local::kItemsBelowTitle;
    for (std::size_t i = 0; i < itemArray_.size(); ++i) {
        auto item = ShareItem::create(ui::ButtonType::Custom,
                                      {itemWidth * static_cast<double>(i), itemTop, itemWidth, kItemHeight});
        // shareItemClicked uses this tag as the index into itemArray_, so it must stay equal to
        // the row the title and icon come from.
        item->setTag(static_cast<int>(i));
        item->nameLabel()->setText(itemArray_[i].title);
        // Replaces the 12-point font that ShareItem gives its name label.
        item->nameLabel()->setFont(ui::Font::systemFont(14));
        item->nameLabel()->setTextColor(local::textColor());
        item->topImageV()->setImage(ui::Image::named(itemArray_[i].icon));
        item->addTarget(
            shared_from_this(),
            [weak](ui::Control& sender) {
                auto self = weak.lock();
                // The handler receives a plain control, so the cast recovers the ShareItem; a
                // sheet already gone or another kind of sender does nothing.
                if (auto* tapped = dynamic_cast<ShareItem*>(&sender); self && tapped) self->shareItemClicked(*tapped);
            },
            ui::ControlEvent::TouchUpInside);
        addSubview(item);
        items_.push_back(std::move(item));
    }
}

void ShareView::showShareView() {
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void ShareView::shareItemClicked(ShareItem& item) {
    // The presenter lets go of the sheet once it has slid out; keep it for the operation.
    auto keepAlive = self<ShareView>();
    dismiss();
    const int index = item.tag();
    // The negative test comes first because converting a negative tag to size_t would give a huge
    // index. A tag outside the table still closes the sheet but shares nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= itemArray_.size()) return;
    runOperationNamed(itemArray_[static_cast<std::size_t>(index)].callM);
}

void ShareView::runOperationNamed(const std::string& callM) {
    // callM is a std::string, so the comparison is by characters, not by pointer; the first match
    // runs and ends the search.
    for (const auto& [name, operation] : share_view_cpp::kOperations) {
        if (callM == name) {
            (this->*operation)();
            return;
        }
    }
}

void ShareView::dismissShareViewClicked() { dismiss(); }

void ShareView::dismiss() {
    // Only this sheet: a sheet that is not the panel up must not close another panel.
    auto presenter = PopupHelper::sharedInstance();
    if (presenter->contentView().get() != this) return;
    presenter->dismissContentView();
}

void ShareView::shareWechat() { sendToScene(kits::WXSceneSession); }

void ShareView::shareFriends() { sendToScene(kits::WXSceneTimeline); }

// Both targets send the same web page link and differ only in the scene. Without WeChat installed
// the user gets a failure tip and no request is built.
void ShareView::sendToScene(int scene) {
    if (!kits::WXApi::isWXAppInstalled()) {
        HUDShow::showFailTipStr(kShareWithoutWechatTip);
        return;
    }
    auto request = std::make_shared<kits::SendMessageToWXReq>();
    // False marks the request as a media message, so WeChat takes the title, description,
    // thumbnail and link from message instead of a plain text.
    request->bText = false;
    request->message.title = shareTitle_;
    request->message.description = shareDesc_;
    request->message.thumbImageName = "appicon";
    request->message.mediaObject.webpageUrl = shareURL_;
    request->scene = scene;
    kits::WXApi::sendReq(request);
}

}  // namespace vyx
