#pragma once
// What a rich barrage line shows of its chat-line record: the line's text and the size it
// is laid out to, within the screen width less 20, in one line of the chat's font. The
// chat-line record carries the text; its size is worked out here.
//
//   auto line = RichBarrageLine::of(descriptor);   // the record under "otherParams"
//   double width = RichBarrageLine::messageLabelSize(*line).width;
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/kits/BarrageWalkingSprite.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace vyx {

class LiveRoomChatMessageDetailModel;

namespace RichBarrageLine {

ui::Font font();
// The chat-line record a descriptor carries, or none.
std::shared_ptr<LiveRoomChatMessageDetailModel> of(const kits::BarrageDescriptor& descriptor);
std::string chatMessageContent(const LiveRoomChatMessageDetailModel& line);
ui::Size messageLabelSize(const LiveRoomChatMessageDetailModel& line);

}  // namespace RichBarrageLine
}  // namespace vyx
