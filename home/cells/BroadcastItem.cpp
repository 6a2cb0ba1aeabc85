/*
 * Builds one ticker line, a text label with a small picture to its right, placing both once from
 * the frame given to the constructor.
 */
#include "home/cells/BroadcastItem.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx {

// For a 300 by 30 frame the label is 252 wide and the picture spans 256 to 292, which leaves 4
// between them and 8 at the right edge; 7 above and 7 below centre the picture's 16.
BroadcastItem::BroadcastItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      label_(ui::Label::create({0, 0, frame.size.width - 48, frame.size.height})),
      tipicImageV_(ui::ImageView::create({frame.size.width - 44, 7, 36, 16})) {
    label_->setTextColor(HexString::colorWithHexString("#333333"));
    label_->setFont(ui::Font::systemFont(12));
    tipicImageV_->setImage(ui::Image::named("homepage_icon_broadcastdetail"));
    contentView()->addSubview(label_);
    contentView()->addSubview(tipicImageV_);
}

}  // namespace vyx
