/*
 * Fills one small user cell: a round avatar with a contribution label across its bottom edge. The
 * place in the row sets the label's colour, while the user record sets the picture and the text,
 * so the two calls don't depend on each other's result. Both set every state they control in
 * either direction, which lets a reused cell drop what its last user left.
 */
#include "liveroom/overlays/LiveRoomOnlineUserItem.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/records/JoinUserModel.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"

namespace vyx {
namespace live_room_online_user_item_cpp {

constexpr double kLabelHeight = 10;
constexpr double kLabelRadius = 5;
constexpr double kPlaceAlpha = 0.8;
constexpr double kOtherAlpha = 0.2;
// Indexed by the place in the row, with 0 as the first. The array's size is also the limit for the
// coloured places, so adding a colour extends them.
constexpr std::array<const char*, 3> kPlaceColors = {"#FCB040", "#E2E4E4", "#FB8860"};

// The server's figures are shown as the phone formats a float, so "万" values round as it does.
std::string tenThousands(int64_t cost, const char* format) {
    // The division is done in float on purpose, and widening to double for printing doesn't bring
    // back lost digits. The format must take exactly one double. Even the largest 64-bit cost
    // gives 15 digits before the unit, which fits the buffer.
    const float value = static_cast<float>(cost) / 10000.0f;
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

}  // namespace live_room_online_user_item_cpp

LiveRoomOnlineUserItem::LiveRoomOnlineUserItem(const ui::Rect& frame)
    : BasisCollectionItem(frame), coverImageV_(ui::ImageView::create()), gxLabel_(ui::Label::create()) {
    namespace here = live_room_online_user_item_cpp;
    coverImageV_->setClipsToBounds(true);
    gxLabel_->layer()->setCornerRadius(here::kLabelRadius);
    gxLabel_->setClipsToBounds(true);
    gxLabel_->setBackgroundColor(HexString::colorWithHexString("#000000", here::kOtherAlpha));
    gxLabel_->setFont(ui::Font::named("DIN-Bold", 8));
    gxLabel_->setTextColor(ui::Color::whiteColor());
    gxLabel_->setTextAlignment(ui::TextAlignment::Center);
    gxLabel_->setText("0");
    contentView()->addSubview(coverImageV_);
    contentView()->addSubview(gxLabel_);
}

// Each limit belongs to the lower step: 10000 stays as written, 100000 gives "10.00万" and 1000000
// gives "100.0万". In between, 12345 becomes "1.23万" and 123456 becomes "12.3万"; above the last
// limit, 1234567 becomes "123万".
std::string LiveRoomOnlineUserItem::contributionText(const std::string& cost) {
    namespace here = live_room_online_user_item_cpp;
    const int64_t value = core::text::integerValue(cost);
    if (value == 0) return "";
    if (value <= 10000) return StringHelpers::checkValidityWithReplace(cost, "0");
    if (value <= 100000) return here::tenThousands(value, "%.2f万");
    if (value <= 1000000) return here::tenThousands(value, "%.1f万");
    return here::tenThousands(value, "%.0f万");
}

void LiveRoomOnlineUserItem::setIndexRow(size_t indexRow) {
    namespace here = live_room_online_user_item_cpp;
    indexRow_ = indexRow;
    gxLabel_->setBackgroundColor(indexRow < here::kPlaceColors.size()
                                     ? HexString::colorWithHexString(here::kPlaceColors[indexRow], here::kPlaceAlpha)
                                     : HexString::colorWithHexString("#000000", here::kOtherAlpha));
}

void LiveRoomOnlineUserItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    auto user = std::dynamic_pointer_cast<JoinUserModel>(entity);
    // The base class has already been given the entity by now; only this cell's picture and label
    // stay untouched.
    if (!user) return;
    coverImageV_->setImageWithURL(user->avatar, CutHelp::getRandomColorPlaceholderImage());
    const std::string text = contributionText(user->cost);
    // Set on both outcomes, so a cell hidden for a cost of 0 shows its label again for the next
    // user.
    gxLabel_->setHidden(text.empty());
    gxLabel_->setText(text);
}

void LiveRoomOnlineUserItem::layoutSubviews() {
    namespace here = live_room_online_user_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const ui::Rect area = contentView()->bounds();
    coverImageV_->setFrame(area);
    // Half the width makes a circle when the cell is square. It depends on the current size, so it
    // is worked out again on each layout pass.
    coverImageV_->layer()->setCornerRadius(area.size.width / 2);
    gxLabel_->setFrame({0, area.size.height - here::kLabelHeight, area.size.width, here::kLabelHeight});
}

}  // namespace vyx
