/*
 * Builds the pill, avatar and label once, then fills and sizes them from a line's data. create
 * must run initializeUserInterface before configureWithParams, which uses the three subviews
 * without checking them. Configuring stores selfWidth_, sizeThatFits reports it to whoever sizes
 * the view, and layoutSubviews fits the pill and label to the bounds that result.
 */
#include "gifts/views/OrdinaryBarrageView.h"

#include <algorithm>

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "gifts/views/OrdinaryBarrageSprite.h"
#include "platform/core/Registry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(OrdinaryBarrageView)

namespace ordinary_barrage_view_cpp {
constexpr double kInitialWidth = 45;
constexpr double kUnconfiguredWidth = 200;
constexpr double kTextPadding = 10;
constexpr double kPillAlpha = 0.2;
}  // namespace ordinary_barrage_view_cpp

std::shared_ptr<OrdinaryBarrageView> OrdinaryBarrageView::create() {
    auto view = std::make_shared<OrdinaryBarrageView>(
        ui::Rect{0, 0, ordinary_barrage_view_cpp::kInitialWidth, kHeight});
    view->initializeUserInterface();
    return view;
}

void OrdinaryBarrageView::initializeUserInterface() {
    bView_ = ui::View::create(bounds());
    // Half the height gives the pill semicircular ends, and the same radius makes the square
    // avatar a circle.
    bView_->layer()->setCornerRadius(kHeight / 2);
    bView_->setClipsToBounds(true);
    // Added first, so that the avatar and label lie above it as siblings.
    addSubview(bView_);
    avatarImageV_ = ui::ImageView::create({0, 0, kHeight, kHeight});
    avatarImageV_->layer()->setCornerRadius(kHeight / 2);
    avatarImageV_->setClipsToBounds(true);
    addSubview(avatarImageV_);
    barrageTextLabel_ = ui::Label::create();
    // Must stay the font that OrdinaryBarrageSprite::lineTextWidth measures with, or the label no
    // longer fits its text.
    barrageTextLabel_->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    addSubview(barrageTextLabel_);
}

void OrdinaryBarrageView::configureWithParams(const kits::BarrageDescriptor& descriptor) {
    namespace local = ordinary_barrage_view_cpp;
    const core::Json& line = OrdinaryBarrageSprite::lineOf(descriptor.params);
    // Only the text is capped to the screen width; the avatar and padding come on top. On a 390
    // wide screen a text of 500 gives 390 + 20 + 24 = 434, and one of 100 gives 144.
    const double width =
        std::min(OrdinaryBarrageSprite::lineTextWidth(line), ui::Screen::mainScreen().bounds().width());
    selfWidth_ = width + 2 * local::kTextPadding + kHeight;
    bView_->setBackgroundColor(HexString::colorWithHexString(core::json::textOrEmpty(line, "bgcolor"), local::kPillAlpha));
    barrageTextLabel_->setTextColor(HexString::colorWithHexString(core::json::textOrEmpty(line, "fontcolor")));
    barrageTextLabel_->setText(OrdinaryBarrageSprite::lineText(line));
    avatarImageV_->setImageWithURL(core::json::textOrEmpty(line, "avatar"), CutHelp::getRandomColorPlaceholderImage());
    // The label's frame depends on the view's width, so it is worked out again in layoutSubviews.
    setNeedsLayout();
}

ui::Size OrdinaryBarrageView::sizeThatFits(ui::Size) const {
    // Zero can stand for "not configured" because a configured width includes 44 for avatar and
    // padding.
    return {selfWidth_ > 0 ? selfWidth_ : ordinary_barrage_view_cpp::kUnconfiguredWidth, kHeight};
}

void OrdinaryBarrageView::layoutSubviews() {
    BasisView::layoutSubviews();
    bView_->setFrame(bounds());
    const double textX = kHeight + ordinary_barrage_view_cpp::kTextPadding;
    // At a width of 144 the label starts at 34 and gets 144 - 34 - 10 = 100, exactly the measured
    // text. Below 44 the difference turns negative and is held at 0.
    barrageTextLabel_->setFrame({textX, 0, std::max(0.0, bounds().width() - textX - ordinary_barrage_view_cpp::kTextPadding), kHeight});
}

}  // namespace vyx
