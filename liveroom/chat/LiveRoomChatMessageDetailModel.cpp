/*
 * Maps a chat message record to its fields and works out how its line is drawn: font, text size,
 * row height, bubble colours and icon. Row height builds on the measured text, and the bubble's
 * fill builds on its border colour. These results are computed when first asked for and then kept,
 * apart from the font and a gift line's text size. The record's fields and display flags therefore
 * have to be set before the first request.
 */
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"

#include "foundation/helpers/HexString.h"
#include "platform/core/Text.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

namespace vyx {
namespace live_room_chat_message_detail_model_cpp {

// Above and below the bubble 2 points each; the bubble is 9 points taller than its text.
constexpr double kRowPadding = 9 + 4;

// The level arrives as text; 1 and above counts as noble, "0" does not.
bool isNoble(const std::string& isguizhu) {
    return core::text::integerValue(isguizhu) >= 1;
}

}  // namespace live_room_chat_message_detail_model_cpp

ModelFieldList LiveRoomChatMessageDetailModel::fields() {
    using M = LiveRoomChatMessageDetailModel;
    // Pairs each record key with the member that holds it. The cached sizes, colours and icon name
    // are left out, as they are derived from these fields.
    return {field("imgall", &M::imgall),
            field("sendmsg", &M::sendmsg),
            field("level", &M::level),
            field("guizhu", &M::guizhu),
            field("nickname", &M::nickname),
            field("guard", &M::guard),
            field("isfav", &M::isfav),
            field("isguard", &M::isguard),
            field("fav", &M::fav),
            field("isguizhu", &M::isguizhu),
            field("is_admin", &M::is_admin),
            field("adminimg", &M::adminimg),
            field("userid", &M::userid),
            field("giftnum", &M::giftnum),
            field("giftname", &M::giftname),
            field("giftid", &M::giftid),
            field("network_fav", &M::network_fav),
            field("network_guizhu", &M::network_guizhu),
            field("network_level", &M::network_level),
            field("network_admin", &M::network_admin),
            field("network_guard", &M::network_guard),
            field("time", &M::time),
            field("type", &M::type),
            field("color", &M::color),
            field("x", &M::x),
            field("y", &M::y),
            field("bgcolor", &M::bgcolor),
            field("backcolor", &M::backcolor),
            field("bcolors", &M::bcolors),
            field("horn", &M::horn),
            // Written out with the record, for the views of subsystem 3 that read it as a
            // dictionary (the join barrage's sprite).
            field("isHost", &M::isHost),
            field("isBarrage", &M::isBarrage),
            field("isGiftShow", &M::isGiftShow)};
}

ui::Font LiveRoomChatMessageDetailModel::barrageFont() {
    return ui::Font::systemFont(12, ui::FontWeight::Medium);
}

// The barrage flag is tested first, so a line with both flags set gets the medium weight barrage
// font.
ui::Font LiveRoomChatMessageDetailModel::textFont() const {
    if (isBarrage) return barrageFont();
    if (isGiftShow) return ui::Font::systemFont(12);
    return userSelectMessageFont;
}

ui::Size LiveRoomChatMessageDetailModel::messageLabelSize() {
    // A default size stands for "not measured yet". A gift line is measured again on every call,
    // so its size follows its current content.
    if (messageLabelSize_ == ui::Size() || type == kGiftLine) {
        const double screenWidth = ui::Screen::mainScreen().bounds().width();
        // On a screen 375 wide a barrage line may take 375 - 20 = 355 and an ordinary one 375 -
        // 100 - 30 = 245. The middle term scales with the screen: at 414 it is 110.4, leaving
        // 273.6.
        const double maxWidth = isBarrage ? screenWidth - 20 : screenWidth - screenWidth * 100 / 375 - 30;
        messageLabelSize_ = ui::TextLayout::boundingSize(chatMessageContent(), {maxWidth, 0});
    }
    return messageLabelSize_;
}

double LiveRoomChatMessageDetailModel::cellHeight() {
    // Zero can mark "not computed" because the padding keeps a real height above it: text 20 high
    // gives 33.
    if (cellHeight_ == 0) cellHeight_ = messageLabelSize().height + live_room_chat_message_detail_model_cpp::kRowPadding;
    return cellHeight_;
}

// The first match wins, in the order admin, guard, noble, so an admin who is also a guard gets the
// admin colour. Anyone else gets a clear border, which chatViewBackgroundColor tests for.
const ui::Color& LiveRoomChatMessageDetailModel::borderColor() {
    if (!borderColor_) {
        using live_room_chat_message_detail_model_cpp::isNoble;
        if (core::text::boolValue(is_admin)) borderColor_ = HexString::colorWithHexString("#74B9FF");
        else if (core::text::boolValue(isguard)) borderColor_ = HexString::colorWithHexString("#FF9ABE");
        else if (isNoble(isguizhu)) borderColor_ = HexString::colorWithHexString("#FDCB6E");
        else borderColor_ = ui::Color::clear();
    }
    return *borderColor_;
}

const ui::Color& LiveRoomChatMessageDetailModel::chatViewBackgroundColor() {
    if (!chatViewBackgroundColor_) {
        const ui::Color& border = borderColor();
        // An admin's bubble is filled with #74B9FF at 0.2 alpha. A clear border has no colour of
        // its own to tint with, so black is used instead.
        chatViewBackgroundColor_ = border.isClear() ? ui::Color::black().withAlpha(0.2) : border.withAlpha(0.2);
    }
    return *chatViewBackgroundColor_;
}

const std::string& LiveRoomChatMessageDetailModel::borderRightImageName() {
    // An empty name is a valid answer meaning no icon, so the cache tests whether a value was set,
    // not whether it is empty. An admin gets no icon even when also a guard or noble.
    if (!borderRightImageName_) {
        // Not the bubble's order: a guard who is also a noble shows the noble's icon.
        if (core::text::boolValue(is_admin)) borderRightImageName_ = "";
        else if (live_room_chat_message_detail_model_cpp::isNoble(isguizhu)) borderRightImageName_ = "liveRoom_icon_cover";
        else if (core::text::boolValue(isguard)) borderRightImageName_ = "liveRoom_icon_love";
        else borderRightImageName_ = "";
    }
    return *borderRightImageName_;
}

}  // namespace vyx
