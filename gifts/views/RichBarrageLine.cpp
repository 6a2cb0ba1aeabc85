/*
 * Finds the chat record behind a rich barrage descriptor and measures its text in the same font
 * that font() gives to callers.
 */
#include "gifts/views/RichBarrageLine.h"

#include <algorithm>

#include "foundation/helpers/StringHelpers.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/ui/Screen.h"

namespace vyx::RichBarrageLine {
namespace rich_barrage_line_cpp {
constexpr double kFontSize = 14;
constexpr double kLineHeight = 20;
constexpr double kScreenMargin = 20;
}  // namespace rich_barrage_line_cpp

ui::Font font() { return ui::Font::systemFont(rich_barrage_line_cpp::kFontSize); }

std::shared_ptr<LiveRoomChatMessageDetailModel> of(const kits::BarrageDescriptor& descriptor) {
    // Gives null when otherParams is empty or holds another type, so callers must check before
    // passing the record on by reference.
    return std::dynamic_pointer_cast<LiveRoomChatMessageDetailModel>(descriptor.otherParams);
}

std::string chatMessageContent(const LiveRoomChatMessageDetailModel& line) { return line.sendmsg; }

ui::Size messageLabelSize(const LiveRoomChatMessageDetailModel& line) {
    namespace local = rich_barrage_line_cpp;
    const double room = ui::Screen::mainScreen().bounds().width() - local::kScreenMargin;
    const double width = StringHelpers::calculateTextWidthWithFont(chatMessageContent(line), font(), local::kLineHeight);
    // On a 390 wide screen the room is 370: a text of 120 keeps its width, one of 500 gets 370.
    // The height stays 20 either way.
    return {std::min(width, room), local::kLineHeight};
}

}  // namespace vyx::RichBarrageLine
