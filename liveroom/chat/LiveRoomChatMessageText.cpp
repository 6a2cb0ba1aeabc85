// The rendered text of a chat line: its text part with the colour ranges, and the badges
// before it.
#include <cstdint>

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/Paths.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/chat/ChatTextImageViewAttachment.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/core/Text.h"
#include "platform/kits/RichTextLabel.h"
#include "platform/store/PlainFileName.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace vyx {
namespace live_room_chat_message_text_cpp {

constexpr ui::Size kLevelBadgeSize{26, 11};
constexpr ui::Size kImageBadgeSize{14, 14};
// One line's main-thread work (layout, badge loads) stays within these, whatever arrives.
constexpr std::size_t kMaxShownTextLength = 1000;  // UTF-16 code units
constexpr std::size_t kMaxShownImages = 16;
constexpr const char* kCutTextMark = "…";

// The text as the line shows it: a longer one is cut after its first kMaxShownTextLength
// characters, never inside one, and marked.
std::string shownText(const std::string& text) {
    if (core::text::utf16Length(text) <= kMaxShownTextLength) return text;
    return core::text::utf16Substring(text, 0, kMaxShownTextLength) + kCutTextMark;
}

using Ranges = std::vector<std::shared_ptr<LiveRoomTextColorsModel>>;

// A range paints only its part inside the text; one with a negative start or length, or
// starting past the end, paints nothing.
void paint(ui::AttributedString& text, const LiveRoomTextColorsModel& range) {
    const int64_t start = core::text::integerValue(range.start);
    const int64_t length = core::text::integerValue(range.len);
    const auto textLength = static_cast<int64_t>(text.length());
    if (start < 0 || length < 0 || start >= textLength) return;
    const int64_t painted = length < textLength - start ? length : textLength - start;
    text.addAttributes({.color = HexString::colorWithHexString(range.color)},
                       {static_cast<std::size_t>(start), static_cast<std::size_t>(painted)});
}

void paintAll(ui::AttributedString& text, const Ranges& ranges) {
    for (const auto& range : ranges) {
        if (range) paint(text, *range);
    }
}

// Whether the last range ends exactly at the end of the text (no overflow on huge numbers).
bool lastRangeEndsText(const Ranges& ranges, std::size_t textLength) {
    if (ranges.empty() || !ranges.back()) return false;
    const int64_t start = core::text::integerValue(ranges.back()->start);
    const int64_t length = core::text::integerValue(ranges.back()->len);
    const auto total = static_cast<int64_t>(textLength);
    return start >= 0 && length >= 0 && start <= total && length == total - start;
}

// The badge file inside the documents folder when the name is a plain file name and the file
// is there; "" otherwise, so the badge loads from its address.
std::string badgeFile(const std::string& name) {
    if (!store::isPlainFileName(name)) return "";
    std::string path = Paths::documentsPath() + "/" + name;
    return Paths::pathIsExist(path) ? path : "";
}

ui::AttributedString badge(const std::string& fileName, const std::string& url, ui::Size size,
                           const ui::Font& font) {
    auto attachment = ChatTextImageViewAttachment::create();
    attachment->size = size;
    attachment->imagePath = badgeFile(fileName);
    if (attachment->imagePath.empty()) attachment->imageURL = url;
    return kits::attachmentStringWithContent(attachment, size, font);
}

ui::AttributedString hostBadge(const ui::Font& font) {
    auto image = ui::Image::named("liveRoom_icon_host");
    auto view = ui::ImageView::createWithImage(image);
    view->setContentMode(ui::ContentMode::Center);
    return kits::attachmentStringWithContent(view, image->size(), font);
}

}  // namespace live_room_chat_message_text_cpp

const ui::AttributedString& LiveRoomChatMessageDetailModel::messageText() {
    if (!messageText_ || type == kGiftLine) messageText_ = makeMessageText();
    return *messageText_;
}

ui::AttributedString LiveRoomChatMessageDetailModel::makeMessageText() const {
    using namespace live_room_chat_message_text_cpp;
    const ui::Color white = ui::Color::whiteColor();
    if (isGiftLine()) {
        ui::AttributedString text(nickname + "送给主播" + giftnum + "个" + giftname,
                                  {.font = textFont(), .color = white});
        if (!nickname.empty() && !color.empty()) paintAll(text, color);
        return text;
    }
    const std::string fullText = StringHelpers::checkValidity(core::Json(sendmsg));
    ui::AttributedString text(shownText(fullText), {.font = textFont()});
    const ui::TextRange all{0, text.length()};
    if (color.empty()) {
        text.addAttributes({.color = type == kErrorLine ? ui::Color::rgba(1, 0, 0) : white}, all);
    } else if (lastRangeEndsText(color, core::text::utf16Length(fullText))) {
        paintAll(text, color);
    } else {
        text.addAttributes({.color = white}, all);
    }
    return text;
}

const ui::AttributedString& LiveRoomChatMessageDetailModel::chatMessageContent() {
    if (!chatMessageContent_ || type == kGiftLine) chatMessageContent_ = makeChatMessageContent();
    return *chatMessageContent_;
}

ui::AttributedString LiveRoomChatMessageDetailModel::makeChatMessageContent() {
    ui::AttributedString content;
    appendBadges(content);
    content.append(messageText());
    ui::ParagraphStyle style;
    style.alignment = ui::TextAlignment::Left;
    style.lineSpacing = 4;
    style.hyphenationFactor = 1.0;
    content.addAttributes({.paragraphStyle = style}, {0, content.length()});
    return content;
}

void LiveRoomChatMessageDetailModel::appendBadges(ui::AttributedString& content) const {
    using namespace live_room_chat_message_text_cpp;
    const ui::Font font = badgeFont();
    if (isHost) {
        content.append(hostBadge(font));
        content.append(" ");
        return;
    }
    if (type == kNoticeLine) return;
    if (!level.empty()) {
        content.append(badge(level, network_level, kLevelBadgeSize, font));
        content.append(" ");
    }
    std::size_t shown = 0;
    for (const auto& image : imgall) {
        if (!image) continue;
        if (shown++ == kMaxShownImages) break;
        content.append(badge(image->img, image->network_img, kImageBadgeSize, font));
        content.append(" ");
    }
}

}  // namespace vyx
