#pragma once
// One line of the room's chat list: a chat line, a gift line ("A送给主播3个B"), a tip or system
// line, a notice or an error line; the same record carries the join barrage and the site-wide
// gift notice that the gift views show. It holds the fields of the frame's data and renders
// itself on first read: the rich text of the line with the sender's badges, its size, the row
// height and the bubble's colours, each kept once made.
//
//   auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(frame->data);
//   line->isHost = line->userid == anchor->userid;
//   line->userSelectMessageFont = chatFont;     // the chat list does this on insert
//   cell->messageLabel()->setAttributedText(line->chatMessageContent());
//
// Caches: every render value is kept once made and never cleared, so a font chosen later
// reaches only lines taken afterwards. A gift line (type 1, not a barrage) remakes its text,
// content and size on every read, so a count raised by merging shows; its cellHeight stays
// the first one.
//
// Threading: a model of the main thread; render values are read there only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"
#include "liveroom/chat/LiveRoomChatMessageDetail_ImageModel.h"
#include "liveroom/chat/LiveRoomTextColorsModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace vyx {

class LiveRoomChatMessageDetailModel : public Model<LiveRoomChatMessageDetailModel> {
public:
    // Kinds of line the room tells apart by `type`; any other value is ordinary chat.
    static constexpr int64_t kGiftLine = 1;
    static constexpr int64_t kSystemLine = 19;
    static constexpr int64_t kNoticeLine = 9999;
    static constexpr int64_t kErrorLine = -9999;

    // From the frame, in the server's order ("bordercolor" arrives in `bcolors`).
    std::vector<std::shared_ptr<LiveRoomChatMessageDetail_ImageModel>> imgall;
    std::string sendmsg, level, guizhu, nickname, guard, isfav, isguard, fav, isguizhu, is_admin, adminimg, userid,
        giftnum, giftname, giftid, network_fav, network_guizhu, network_level, network_admin, network_guard;
    double time = 0;  // milliseconds since 1970; the chat list stamps it on insert
    int64_t type = 0;
    std::vector<std::shared_ptr<LiveRoomTextColorsModel>> color;
    std::string x, y, bgcolor, backcolor, bcolors, horn;

    // Set by the app (the dispatcher overwrites `isHost` for every chat frame).
    bool isHost = false;
    bool isBarrage = false;
    bool isGiftShow = false;
    ui::Font userSelectMessageFont = ui::Font::systemFont(14, ui::FontWeight::Medium);

    static ModelFieldList fields();
    static PropertyMapper modelCustomPropertyMapper() { return {{"ids", "id"}, {"bcolors", "bordercolor"}}; }

    // The font of join barrages.
    static ui::Font barrageFont();

    // The text part of the line, in its font and colours.
    const ui::AttributedString& messageText();
    // The sender's badges, then messageText, with the line's paragraph style.
    const ui::AttributedString& chatMessageContent();
    // The laid-out size of chatMessageContent.
    ui::Size messageLabelSize();
    // The chat row's height: the text's, the bubble's 9 points and 2 points above and below.
    double cellHeight();
    const ui::Color& borderColor();
    const ui::Color& chatViewBackgroundColor();
    // The small icon on the bubble's top right corner; empty for none.
    const std::string& borderRightImageName();

    bool isGiftLine() const { return type == kGiftLine && !isBarrage; }

private:
    ui::Font textFont() const;
    ui::Font badgeFont() const { return isBarrage ? barrageFont() : userSelectMessageFont; }
    ui::AttributedString makeMessageText() const;
    ui::AttributedString makeChatMessageContent();
    void appendBadges(ui::AttributedString& content) const;

    std::optional<ui::AttributedString> messageText_;
    std::optional<ui::AttributedString> chatMessageContent_;
    ui::Size messageLabelSize_;
    double cellHeight_ = 0;
    std::optional<ui::Color> borderColor_;
    std::optional<ui::Color> chatViewBackgroundColor_;
    std::optional<std::string> borderRightImageName_;
};

}  // namespace vyx
