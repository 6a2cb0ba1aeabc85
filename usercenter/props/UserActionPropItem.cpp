/*
 * Shows one owned prop in a collection: a picture or a pretty number, its validity text, and a
 * button to start or stop using it. parseEntity() fills the item and sets the button through
 * setCurrentPropState(), which also notes what the next tap will ask for. A tap hands the prop and
 * that wish to the delegate, and the item leaves its own state as it is. The item must be owned by
 * a shared_ptr before setDelegate() is called.
 */
#include "usercenter/props/UserActionPropItem.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace vyx {
namespace user_action_prop_item_cpp {

constexpr double kStateWidth = 64;
constexpr double kStateHeight = 30;

}  // namespace user_action_prop_item_cpp

UserActionPropItem::UserActionPropItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      bView_(ui::View::create()),
      propImageV_(ui::ImageView::create()),
      propNameLabel_(ui::Label::create()),
      propUsaTimeBtn_(ui::Button::create()),
      propStateBtn_(ui::Button::create()),
      numLabel_(ui::Label::create()) {
    bView_->setBackgroundColor(ui::Color::whiteColor());
    propImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    numLabel_->setFont(ui::Font::named("DIN-Bold", 25));
    numLabel_->setTextColor(ui::Color::whiteColor());
    numLabel_->setTextAlignment(ui::TextAlignment::Center);
    propNameLabel_->setFont(ui::Font::systemFont(14, ui::FontWeight::Medium));
    propNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    propNameLabel_->setTextAlignment(ui::TextAlignment::Center);
    propUsaTimeBtn_->setTitleFont(ui::Font::systemFont(12));
    propUsaTimeBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    propUsaTimeBtn_->setUserInteractionEnabled(false);
    propStateBtn_->setTitleFont(ui::Font::systemFont(13));
    // Sized here because setCurrentPropState() below rounds the button before any layout has run.
    propStateBtn_->setFrame({0, 0, user_action_prop_item_cpp::kStateWidth, user_action_prop_item_cpp::kStateHeight});
    bView_->addSubview(propImageV_);
    bView_->addSubview(numLabel_);
    bView_->addSubview(propNameLabel_);
    bView_->addSubview(propUsaTimeBtn_);
    bView_->addSubview(propStateBtn_);
    contentView()->addSubview(bView_);
    setCurrentPropState(false, false);
}

// The tap is wired here because shared_from_this() can't be used in the constructor. The flag
// keeps it to one handler: a later call only swaps the delegate, where a second handler would
// report each tap twice.
void UserActionPropItem::setDelegate(std::weak_ptr<UserActionPropItemDelegate> delegate) {
    delegate_ = std::move(delegate);
    if (tapsWired_) return;
    tapsWired_ = true;
    propStateBtn_->addTarget(shared_from_this(), [weak = weakSelf<UserActionPropItem>()](ui::Control&) {
        if (auto self = weak.lock()) self->currentPropActionClicked();
    }, ui::ControlEvent::TouchUpInside);
}

void UserActionPropItem::layoutSubviews() {
    using namespace user_action_prop_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const ui::Rect area = contentView()->bounds();
    const double width = area.width();
    bView_->setFrame(area);
    propImageV_->setFrame({(width - 120) / 2, 15, 120, 100});
    // Centred on the picture: both have their middle at 65, from 50 + 30 / 2 and 15 + 100 / 2. The
    // label was added after the picture, so it lies on top.
    numLabel_->setFrame({0, 50, width, 30});
    propNameLabel_->setFrame({8, 125, width - 16, 20});
    propUsaTimeBtn_->setFrame({8, 150, width - 16, 20});
    propStateBtn_->setFrame({(width - kStateWidth) / 2, area.height() - kStateHeight - 20, kStateWidth, kStateHeight});
    // The corners are cut again only when the size has changed, not at each layout pass. The state
    // button needs no such step, as its size is constant.
    if (roundedSize_ != area.size) {
        roundedSize_ = area.size;
        Corners::cutCornerWithRadius(bView_, 8, HexString::colorWithHexString("#F5F5F5"));
    }
}

void UserActionPropItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    // An item is filled again for other props, so the old picture, number and state go first; an
    // entity of another type leaves it with these cleared.
    propImageV_->setImage(nullptr);
    numLabel_->setText("");
    setCurrentPropState(false, false);
    auto prop = std::dynamic_pointer_cast<UserPropModel>(entity);
    if (!prop) return;
    if (prop->isPrettyNumber()) {
        propImageV_->setImage(ui::Image::named("user_icon_lianghao"));
        numLabel_->setText(StringHelpers::checkValidity(prop->number));
        // The reset above doesn't cover the name, so a number must clear what a gift shown earlier
        // left here.
        propNameLabel_->setText("");
    } else {
        propImageV_->setImageWithURL(prop->images, ui::Image::named("car"));
        propNameLabel_->setText(StringHelpers::checkValidity(prop->giftname));
    }
    propUsaTimeBtn_->setTitle(" " + StringHelpers::checkValidity(prop->vailddate), ui::ControlState::Normal);
    setCurrentPropState(prop->isInUse(), prop->isPrettyNumber());
}

// Both branches set the title, colours and border, since an item can go from one state to the
// other. `isNumber` matters only in use: a number then reads "使用中" and other props "禁用".
void UserActionPropItem::setCurrentPropState(bool inUse, bool isNumber) {
    using namespace user_action_prop_item_cpp;
    // The value the next tap asks for, the opposite of the present one: a prop in use reports
    // false.
    isState_ = !inUse;
    const ui::Color white = ui::Color::whiteColor();
    if (inUse) {
        propStateBtn_->setTitle(isNumber ? " 使用中 " : " 禁用 ", ui::ControlState::Normal);
        propStateBtn_->setTitleColor(white, ui::ControlState::Normal);
        // The gradient is drawn at the button's own 64 by 30, so the pattern covers it once
        // without repeating.
        propStateBtn_->setBackgroundColor(
            ui::Color::pattern(CutHelp::getMainGradientImageWithSize({kStateWidth, kStateHeight})));
        Corners::cutCornerWithRadius(propStateBtn_, kStateHeight / 2, white, HexString::colorWithHexString("999999"), 0);
    } else {
        propStateBtn_->setTitle(" 使用 ", ui::ControlState::Normal);
        propStateBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
        propStateBtn_->setBackgroundColor(ui::Color::clear());
        Corners::cutCornerWithRadius(propStateBtn_, kStateHeight / 2, white, HexString::colorWithHexString("999999"), 0.5);
    }
}

// The prop is read at the tap, so an item filled again reports the one it shows now. Nothing is
// sent if the delegate has gone or the entity isn't a prop.
void UserActionPropItem::currentPropActionClicked() {
    auto prop = std::dynamic_pointer_cast<UserPropModel>(entity());
    if (auto delegate = delegate_.lock(); delegate && prop) delegate->item(*this, prop, isState_);
}

}  // namespace vyx
