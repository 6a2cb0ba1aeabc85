/*
 * Builds a card from plain subviews, fills it from the goods it is handed and passes taps on with
 * those same goods. The constructor creates the views, setDelegate() wires the two action buttons,
 * parseEntity() fills in the content and layoutSubviews() places it by the current bounds. A tap
 * runs through buyGoodsVideoClicked() or giveGoodsClicked() into report(), which reads the goods
 * back from entity(). Both setDelegate() and parseEntity() can be called again on the same card.
 */
#include "usercenter/store/UserActionStoreItem.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace vyx {
namespace user_action_store_item_cpp {

constexpr double kActionWidth = 64;
constexpr double kActionHeight = 30;

std::shared_ptr<ui::Button> actionButton(const char* title) {
    auto button = ui::Button::create(ui::ButtonType::Custom, {0, 0, kActionWidth, kActionHeight});
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(13));
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    // The pattern is asked for at 100 x 30, larger than the 64 x 30 button, so it need not repeat
    // across it.
    button->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({100, 30})));
    return button;
}

}  // namespace user_action_store_item_cpp

UserActionStoreItem::UserActionStoreItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      bView_(ui::View::create()),
      storeCoverImageV_(ui::ImageView::create()),
      playerBtn_(ui::Button::create()),
      goodsNameLabel_(ui::Label::create()),
      priceBtn_(ui::Button::create()),
      numLabel_(ui::Label::create()),
      shopBtn_(user_action_store_item_cpp::actionButton("购买")),
      giveBtn_(user_action_store_item_cpp::actionButton("赠送")) {
    bView_->setBackgroundColor(ui::Color::whiteColor());
    storeCoverImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    numLabel_->setFont(ui::Font::named("DIN-Bold", 25));
    numLabel_->setTextColor(ui::Color::whiteColor());
    numLabel_->setTextAlignment(ui::TextAlignment::Center);
    goodsNameLabel_->setFont(ui::Font::systemFont(14, ui::FontWeight::Medium));
    goodsNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    goodsNameLabel_->setTextAlignment(ui::TextAlignment::Center);
    priceBtn_->setImage(ui::Image::named("user_icon_coin"), ui::ControlState::Normal);
    priceBtn_->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    priceBtn_->setTitleFont(ui::Font::systemFont(12));
    priceBtn_->setTitleColor(HexString::colorWithHexString("C471F5"), ui::ControlState::Normal);
    // This button serves only to set a coin beside a text, so it takes no touches.
    priceBtn_->setUserInteractionEnabled(false);
    bView_->addSubview(storeCoverImageV_);
    // Added after the cover picture so that the number is drawn over it.
    bView_->addSubview(numLabel_);
    bView_->addSubview(playerBtn_);
    bView_->addSubview(goodsNameLabel_);
    bView_->addSubview(priceBtn_);
    bView_->addSubview(shopBtn_);
    bView_->addSubview(giveBtn_);
    contentView()->addSubview(bView_);
    // Half of the 30 pt height is 15, which makes the buttons' ends half circles.
    Corners::cutCornerWithRadius(shopBtn_, user_action_store_item_cpp::kActionHeight / 2, ui::Color::whiteColor());
    Corners::cutCornerWithRadius(giveBtn_, user_action_store_item_cpp::kActionHeight / 2, ui::Color::whiteColor());
}

// The taps are wired here and not in the constructor because shared_from_this() works only once a
// shared_ptr owns the card.
void UserActionStoreItem::setDelegate(std::weak_ptr<UserActionStoreItemDelegate> delegate) {
    delegate_ = std::move(delegate);
    // The delegate is replaced on each call, but the targets are added once; adding them again
    // would report one tap several times.
    if (tapsWired_) return;
    tapsWired_ = true;
    shopBtn_->addTarget(shared_from_this(), [weak = weakSelf<UserActionStoreItem>()](ui::Control&) {
        if (auto self = weak.lock()) self->buyGoodsVideoClicked();
    }, ui::ControlEvent::TouchUpInside);
    giveBtn_->addTarget(shared_from_this(), [weak = weakSelf<UserActionStoreItem>()](ui::Control&) {
        if (auto self = weak.lock()) self->giveGoodsClicked();
    }, ui::ControlEvent::TouchUpInside);
}

void UserActionStoreItem::layoutSubviews() {
    using namespace user_action_store_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const ui::Rect area = contentView()->bounds();
    const double width = area.width();
    bView_->setFrame(area);
    storeCoverImageV_->setFrame({(width - 120) / 2, 15, 120, 100});
    numLabel_->setFrame({0, 50, width, 30});
    playerBtn_->setFrame({width - 34, 8, 26, 26});
    goodsNameLabel_->setFrame({8, 125, width - 16, 20});
    priceBtn_->setFrame({8, 150, width - 16, 20});
    // Shares the free width out as three equal gaps: at 167.5 wide, (167.5 - 128) / 3 is about
    // 13.2, which puts the buttons at about 13.2 and 90.3.
    const double gap = (width - 2 * kActionWidth) / 3;
    shopBtn_->setFrame({gap, area.height() - kActionHeight - 20, kActionWidth, kActionHeight});
    giveBtn_->setFrame({2 * gap + kActionWidth, area.height() - kActionHeight - 20, kActionWidth, kActionHeight});
    // Layout can run many times at one size; the corners are cut again only when the size has
    // changed.
    if (roundedSize_ != area.size) {
        roundedSize_ = area.size;
        Corners::cutCornerWithRadius(bView_, 8, HexString::colorWithHexString("#F5F5F5"));
    }
}

void UserActionStoreItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    auto goods = std::dynamic_pointer_cast<UserStoreModel>(entity);
    // Anything but a UserStoreModel leaves the views as they were.
    if (!goods) return;
    // Set on every fill, in both directions, so a card filled again does not keep the last goods'
    // state.
    shopBtn_->setEnabled(goods->hasValidPrice());
    if (goods->isPrettyNumber()) {
        storeCoverImageV_->setImage(ui::Image::named("user_icon_lianghao"));
        numLabel_->setText(StringHelpers::checkValidity(goods->number));
        goodsNameLabel_->setText("靓 " + numLabel_->text());
        priceBtn_->setTitle(" " + goods->price + "/月", ui::ControlState::Normal);
    } else {
        // Clears what a pretty number may have left on this card before the car's picture is
        // loaded.
        storeCoverImageV_->setImage(nullptr);
        numLabel_->setText("");
        storeCoverImageV_->setImageWithURL(goods->icon, ui::Image::named("car"));
        goodsNameLabel_->setText(StringHelpers::checkValidity(goods->giftname));
        priceBtn_->setTitle(" " + goods->giftprice, ui::ControlState::Normal);
    }
}

void UserActionStoreItem::report(int actionTag) {
    auto goods = std::dynamic_pointer_cast<UserStoreModel>(entity());
    // Reports only while the delegate is alive and the card holds store goods; otherwise the tap
    // does nothing.
    if (auto delegate = delegate_.lock(); delegate && goods) delegate->item(*this, goods, actionTag);
}

}  // namespace vyx
