/*
 * Builds chat lines from JSON dictionaries, reads their render values and compares them with
 * expected text, colour runs, badge boxes, sizes and bubble colours. Small helpers flatten an
 * attributed string into short words such as "white*4" or "26x11", so a table row can hold a whole
 * expectation. Most render values are kept after the first read, so a test sets fields like the
 * host mark or the font before reading, and table loops build a new line per case. The fixture
 * swaps the shared image loader for a silent one, whose recorded addresses show where a badge view
 * would load from.
 */
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/Paths.h"
#include "liveroom/chat/ChatTextImageViewAttachment.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextLayout.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::live_room_chat_message_detail_model_test {

using Line = std::shared_ptr<LiveRoomChatMessageDetailModel>;

// GoogleTest builds a new fixture object for each test, so the loader and its recorded addresses
// start empty every time and no test sees the requests of another.
class ChatLineTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::RemoteImageLoader::setShared(loader);
    }
    std::shared_ptr<testing::SilentImageLoader> loader = std::make_shared<testing::SilentImageLoader>();
};

// A run with no colour attribute gives "none", which is different from white: it shows text that
// no range painted. Red is tested twice because it comes from two places, rgba(1, 0, 0) for an
// error line and the hexadecimal parser for a colour range.
std::string nameOf(const std::optional<ui::Color>& color) {
    if (!color) return "none";
    if (*color == ui::Color::whiteColor()) return "white";
    if (*color == ui::Color::rgba(1, 0, 0)) return "red";
    if (*color == HexString::colorWithHexString("#FF0000")) return "red";
    return "other";
}

// The text part's colour per UTF-16 unit, run-length written: "white*2 red*2".
std::string colours(const ui::AttributedString& text) {
    // The expected strings rely on neighbouring units with equal attributes coming back as one
    // run. For "abcd" with red on its last two units the result is "none*2 red*2".
    std::string out;
    for (const auto& run : text.runs()) {
        if (!out.empty()) out += " ";
        out += nameOf(run.attributes.color) + "*" + std::to_string(run.range.length);
    }
    return out;
}

// The badges at the start of the content: each attachment's box ("26x11") and the unit
// after it, up to the text part.
std::vector<std::string> badges(const ui::AttributedString& content) {
    std::vector<std::string> out;
    for (const auto& run : content.runs()) {
        // The spaces and the text part carry no attachment and are skipped. The height is the sum
        // of ascent and descent, since a text attachment is placed around the baseline and has no
        // height of its own.
        if (const auto& attachment = run.attributes.attachment) {
            out.push_back(std::to_string(static_cast<int>(attachment->width)) + "x" +
                          std::to_string(static_cast<int>(attachment->ascent + attachment->descent)));
        }
    }
    return out;
}

// The index counts units of the content, so 0 is the first badge. The result is null where there
// is no attachment, and also where the attachment holds another kind of view, as the host badge
// does with its plain image view.
std::shared_ptr<ChatTextImageViewAttachment> badgeAt(const ui::AttributedString& content, std::size_t index) {
    const auto attachment = content.attributesAt(index).attachment;
    return attachment ? std::dynamic_pointer_cast<ChatTextImageViewAttachment>(attachment->view) : nullptr;
}

// Both numbers are sent as text because the model's fields are strings. The second is a length,
// not an end: redRange(2, 2) covers units 2 and 3.
core::Json redRange(int start, int len) {
    return {{"color", "#FF0000"}, {"start", std::to_string(start)}, {"len", std::to_string(len)}};
}

// The conversions run both ways: the text "-9999" fills the integer `type`, and the number 3 fills
// the string `giftnum`. Input that is no dictionary must still give an empty model, since callers
// read fields from the result without a null test.
TEST_F(ChatLineTest, FieldsComeFromTheFrameWithTheBorderColourRenamedAndTheKindFromNumberOrText) {
    auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(
        {{"bordercolor", "#FFAA00"}, {"type", "-9999"}, {"time", 1.5}, {"giftnum", 3}, {"imgall", {{{"img", "a.png"}}}},
         {"color", {redRange(0, 2)}}});
    EXPECT_EQ(line->bcolors, "#FFAA00");
    EXPECT_EQ(line->type, -9999);
    EXPECT_EQ(line->time, 1.5);
    EXPECT_EQ(line->giftnum, "3");
    ASSERT_EQ(line->imgall.size(), 1u);
    EXPECT_EQ(line->imgall[0]->img, "a.png");
    ASSERT_EQ(line->color.size(), 1u);
    EXPECT_EQ(line->color[0]->len, "2");
    EXPECT_EQ(LiveRoomChatMessageDetailModel::modelWithDictionary({{"type", 5}})->type, 5);
    EXPECT_EQ(LiveRoomChatMessageDetailModel::modelWithDictionary("not a dictionary")->sendmsg, "");
}

// The height is read before the count is raised, which fixes it for the rest of the test. The text
// and the content are remade on each read for type 1, so both show 5 afterwards.
TEST_F(ChatLineTest, AGiftLineShowsItsRaisedCountWhileItsRowKeepsItsFirstHeight) {
    auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(
        {{"type", 1}, {"nickname", "A"}, {"giftnum", "3"}, {"giftname", "B"}});
    EXPECT_EQ(line->messageText().string(), "A送给主播3个B");
    const double height = line->cellHeight();
    line->giftnum = "5";
    EXPECT_EQ(line->messageText().string(), "A送给主播5个B");
    EXPECT_EQ(line->chatMessageContent().string(), "A送给主播5个B");
    // The count is joined into the text as a string and never parsed, so a number far beyond 64
    // bits is laid out like any other text. Measuring the longer line does not touch the stored
    // height.
    line->giftnum = "5000000000000000000000000000000000000000";
    EXPECT_GT(line->messageLabelSize().height, 0);
    EXPECT_EQ(line->cellHeight(), height);
}

// An ordinary line paints its ranges when the last one's start plus length equals the text length
// in UTF-16 units; otherwise the whole text is white. When ranges do paint, there is no white
// underneath, so a gap has no colour. Gift lines start white and skip the length test.
TEST_F(ChatLineTest, ColourRangesPaintOnlyWhenTheLastEndsTheTextAndNeverPastIt) {
    struct Case {
        const char* what;
        core::Json line;
        const char* colours;
    };
    // "a😀b" has 1 + 2 + 1 = 4 units, so a range of 0 and 4 ends it and one of 0 and 3 does not. A
    // range of 3 and 99 on "abcd" is clamped to 4 - 3 = 1 unit. "A送给主播3个B" has 8 units, so a
    // length of 99 paints 8. The largest 64-bit start is refused by comparison with the text
    // length, before any sum could overflow.
    const std::vector<Case> cases = {
        {"four characters, red 0..2: the range ends early, all white",
         {{"sendmsg", "abcd"}, {"color", {redRange(0, 2)}}},
         "white*4"},
        {"four characters, red 0..4", {{"sendmsg", "abcd"}, {"color", {redRange(0, 4)}}}, "red*4"},
        {"CJK, red 0..2", {{"sendmsg", "大家好呀"}, {"color", {redRange(0, 2)}}}, "white*4"},
        {"CJK, red 0..4", {{"sendmsg", "大家好呀"}, {"color", {redRange(0, 4)}}}, "red*4"},
        {"an emoji counts two units: red 0..4 ends the text", {{"sendmsg", "a😀b"}, {"color", {redRange(0, 4)}}},
         "red*4"},
        {"an emoji counts two units: red 0..3 does not", {{"sendmsg", "a😀b"}, {"color", {redRange(0, 3)}}},
         "white*4"},
        {"uncovered parts keep no colour of their own", {{"sendmsg", "abcd"}, {"color", {redRange(2, 2)}}},
         "none*2 red*2"},
        {"an earlier range past the end paints its part inside",
         {{"sendmsg", "abcd"}, {"color", {redRange(3, 99), redRange(0, 4)}}},
         "red*4"},
        {"a negative start paints nothing",
         {{"sendmsg", "abcd"}, {"color", {redRange(-2, 3), redRange(2, 2)}}},
         "none*2 red*2"},
        {"an error line without colours is red", {{"sendmsg", "abcd"}, {"type", -9999}}, "red*4"},
        {"the same text of kind 5 is white", {{"sendmsg", "abcd"}, {"type", 5}}, "white*4"},
        {"a gift line paints without the length test, past the end too",
         {{"type", 1}, {"nickname", "A"}, {"giftnum", "3"}, {"giftname", "B"}, {"color", {redRange(0, 99)}}},
         "red*8"},
        {"a gift line without a nickname stays white",
         {{"type", 1}, {"giftnum", "3"}, {"giftname", "B"}, {"color", {redRange(0, 1)}}},
         "white*7"},
        {"huge numbers neither end the text nor overflow",
         {{"sendmsg", "abcd"},
          {"color", {{{"color", "#FF0000"}, {"start", "9223372036854775807"}, {"len", "9223372036854775807"}}}}},
         "white*4"},
    };
    for (const auto& c : cases) {
        auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(c.line);
        EXPECT_EQ(colours(line->messageText()), c.colours) << c.what;
    }
}

// The host mark is tested first in appendBadges, which then returns. A host's notice line
// therefore still gets its one badge, while another sender's notice line gets none, although both
// frames carry a level and three images.
TEST_F(ChatLineTest, BadgesFollowTheKindAndTheHostMark) {
    const core::Json badged = {{"sendmsg", "hi"},
                               {"level", "lv.png"},
                               {"network_level", "http://img/lv.png"},
                               {"imgall",
                                {{{"img", "a.png"}, {"network_img", "http://img/a.png"}},
                                 {{"img", "b.png"}, {"network_img", "http://img/b.png"}},
                                 {{"img", "c.png"}, {"network_img", "http://img/c.png"}}}}};
    struct Case {
        const char* what;
        int64_t type;
        bool isHost;
        core::Json imgall;
        std::vector<std::string> badges;
        const char* text;
    };
    // The bytes EF BF BC are the UTF-8 form of U+FFFC, the object replacement character that
    // stands for one attachment. The host badge takes its box from the picture's own size instead
    // of a constant, which is why its row expects 0x0.
    const std::vector<Case> cases = {
        {"a chat line: level, then three badges, each with a space", 0, false, badged["imgall"],
         {"26x11", "14x14", "14x14", "14x14"}, "\xEF\xBF\xBC \xEF\xBF\xBC \xEF\xBF\xBC \xEF\xBF\xBC hi"},
        {"no imgall adds nothing", 0, false, core::Json::array(), {"26x11"}, "\xEF\xBF\xBC hi"},
        {"a notice line shows no badge", 9999, false, badged["imgall"], {}, "hi"},
        {"the host badge alone", 9999, true, badged["imgall"], {"0x0"}, "\xEF\xBF\xBC hi"},
    };
    for (const auto& c : cases) {
        auto frame = badged;
        frame["type"] = c.type;
        frame["imgall"] = c.imgall;
        auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(frame);
        // The mark has to be set before the content is read: for these kinds the content is kept
        // once made, and a later change would not show.
        line->isHost = c.isHost;
        const auto& content = line->chatMessageContent();
        EXPECT_EQ(badges(content), c.badges) << c.what;
        EXPECT_EQ(content.string(), c.text) << c.what;
        // Unit 0 is a badge in three of the four cases, so this also shows that the paragraph
        // style is applied over the badges and not just over the text part.
        const auto style = content.attributesAt(0).paragraphStyle;
        ASSERT_TRUE(style) << c.what;
        EXPECT_EQ(style->lineSpacing, 4) << c.what;
        EXPECT_EQ(style->hyphenationFactor, 1.0) << c.what;
    }
}

// The text is cut at 1,000 UTF-16 units and the badges at 16, so the layout work of one line stays
// bounded whatever the frame holds. The mark adds one unit, which makes 1,001 for a cut line.
TEST_F(ChatLineTest, AHugeLineShowsItsFirstThousandCharactersAndSixteenImages) {
    const std::string oneMegabyte(1 << 20, 'x');
    core::Json images = core::Json::array();
    for (int i = 0; i < 100; ++i) images.push_back({{"img", "b.png"}, {"network_img", "http://img/b.png"}});
    struct Case {
        const char* what;
        std::string sendmsg;
        core::Json colorRanges;
        std::string shown;
        std::string colours;
    };
    const std::string emoji = "\xF0\x9F\x91\x8B";  // two UTF-16 units
    // With 999 letters before a two-unit emoji, a cut at 1,000 would split the pair, so the emoji
    // is dropped whole: 999 units plus the mark make 1,000. In the last case the range is compared
    // with the full 1,048,576 units, not the shown 1,001, and its painting is then clamped to the
    // shown part.
    const std::vector<Case> cases = {
        {"1 MB", oneMegabyte, core::Json::array(), std::string(1000, 'x') + "…", "white*1001"},
        {"exactly 1,000 stays whole", std::string(1000, 'y'), core::Json::array(), std::string(1000, 'y'),
         "white*1000"},
        {"never cut inside a character", std::string(999, 'z') + emoji + "tail", core::Json::array(),
         std::string(999, 'z') + "…", "white*1000"},
        {"a range ending the whole text still paints", oneMegabyte, core::Json::array({redRange(0, 1 << 20)}),
         std::string(1000, 'x') + "…", "red*1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(
            {{"sendmsg", c.sendmsg}, {"color", c.colorRanges}, {"imgall", images}});
        EXPECT_EQ(line->messageText().string(), c.shown);
        EXPECT_EQ(colours(line->messageText()), c.colours);
        EXPECT_EQ(badges(line->chatMessageContent()), std::vector<std::string>(16, "14x14"));
    }
}

// A badge gets a path or an address, never both: the path is filled when the name is a plain file
// name and the file exists, and the address otherwise. The box is 26 by 11 either way, so a row's
// layout does not depend on where the picture comes from.
TEST_F(ChatLineTest, ALevelBadgeReadsAPlainFileInTheDocumentsFolderElseItsAddress) {
    writeFile(Paths::documentsPath() + "/lv3.png", "png");
    struct Case {
        const char* level;
        bool fromFile;
    };
    const std::vector<Case> cases = {{"lv3.png", true}, {"missing.png", false}, {"../x", false}, {"/etc/passwd", false}};
    for (const auto& c : cases) {
        auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(
            {{"sendmsg", "hi"}, {"level", c.level}, {"network_level", "http://img/lv.png"}});
        auto badge = badgeAt(line->chatMessageContent(), 0);
        ASSERT_TRUE(badge) << c.level;
        EXPECT_EQ(badge->imagePath, c.fromFile ? Paths::documentsPath() + "/lv3.png" : "") << c.level;
        EXPECT_EQ(badge->imageURL, c.fromFile ? "" : "http://img/lv.png") << c.level;
        EXPECT_EQ(badge->size, ui::Size(26, 11)) << c.level;
    }
}

// For the colours `is_admin` wins over `isguard`, which wins over `isguizhu`. For the icon
// `is_admin` gives none, and `isguizhu` wins over `isguard`: a sender with both has the guard's
// border but the cover icon. The flags arrive as text, so "true" and "Y" count as set, "0" and
// "no" do not, and "x" is no `isguizhu` rank.
TEST_F(ChatLineTest, TheBubbleTakesTheAdminsThenTheGuardsThenTheNoblesColoursAndTheIconAnotherOrder) {
    struct Case {
        const char* what;
        core::Json sender;
        const char* border;
        const char* icon;
    };
    const std::vector<Case> cases = {
        {"admin, guard and noble", {{"is_admin", "1"}, {"isguard", "1"}, {"isguizhu", "2"}}, "#74B9FF", ""},
        {"guard and noble", {{"isguard", "true"}, {"isguizhu", "1"}}, "#FF9ABE", "liveRoom_icon_cover"},
        {"guard", {{"isguard", "Y"}}, "#FF9ABE", "liveRoom_icon_love"},
        {"noble", {{"isguizhu", "3"}}, "#FDCB6E", "liveRoom_icon_cover"},
        {"nothing: texts that read false", {{"is_admin", "0"}, {"isguard", "no"}, {"isguizhu", "x"}}, "", ""},
    };
    for (const auto& c : cases) {
        auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(c.sender);
        // An empty border in the table stands for a sender without rank, who gets a clear border
        // over black at 0.2 opacity. In the other cases the background is the border's colour at
        // that same opacity.
        const bool plain = std::string(c.border).empty();
        EXPECT_EQ(line->borderColor(), plain ? ui::Color::clear() : HexString::colorWithHexString(c.border)) << c.what;
        EXPECT_EQ(line->chatViewBackgroundColor(),
                  plain ? ui::Color::black().withAlpha(0.2) : HexString::colorWithHexString(c.border).withAlpha(0.2))
            << c.what;
        EXPECT_EQ(line->borderRightImageName(), c.icon) << c.what;
    }
}

TEST_F(ChatLineTest, TheRowIsTheLaidOutTextPlusThirteenPoints) {
    auto line = LiveRoomChatMessageDetailModel::modelWithDictionary({{"sendmsg", "大家好"}});
    line->userSelectMessageFont = ui::Font::systemFont(14, ui::FontWeight::Medium);
    // The text is measured at the 245 point width the model uses. The 13 points are the bubble's 9
    // plus 2 above and 2 below.
    const auto expected = ui::TextLayout::boundingSize(line->chatMessageContent(), {245, 0});
    EXPECT_EQ(line->messageLabelSize(), expected);
    EXPECT_EQ(line->cellHeight(), expected.height + 13);
    // Unlike a gift line, an ordinary line keeps its first text, so a field changed after the
    // first read has no effect on what is shown.
    line->sendmsg = "changed later";
    EXPECT_EQ(line->messageText().string(), "大家好") << "kept once made";
}

// The texts "(null)" and "null" count as empty. What remains is the level badge and the space
// after it, so the content is never an empty string here.
TEST_F(ChatLineTest, AnEmptyOrNullTextStillShowsTheBadges) {
    for (const char* text : {"", "(null)", "null"}) {
        auto line = LiveRoomChatMessageDetailModel::modelWithDictionary({{"sendmsg", text}, {"level", "lv.png"}});
        EXPECT_EQ(line->chatMessageContent().string(), "\xEF\xBF\xBC ") << text;
    }
}

TEST_F(ChatLineTest, TheBadgesImageViewIsMadeOnceAndLoadsItsFileOrItsAddress) {
    writeFile(Paths::documentsPath() + "/lv.png", "not a picture");
    auto fromFile = ChatTextImageViewAttachment::create();
    fromFile->size = {26, 11};
    fromFile->imagePath = Paths::documentsPath() + "/lv.png";
    auto view = std::dynamic_pointer_cast<ui::ImageView>(fromFile->content());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame(), ui::Rect(0, 0, 26, 11));
    EXPECT_EQ(view->contentMode(), ui::ContentMode::ScaleAspectFit);
    // A badge with a path asks the loader for nothing, even when the file's bytes are no picture.
    // The second read below must return the same view, or a redrawn row would build its image
    // views again.
    EXPECT_TRUE(loader->urls.empty());
    EXPECT_EQ(fromFile->content(), view);

    auto fromAddress = ChatTextImageViewAttachment::create();
    fromAddress->imageURL = "http://127.0.0.1:1/lv.png";
    auto remote = std::dynamic_pointer_cast<ui::ImageView>(fromAddress->content());
    ASSERT_TRUE(remote);
    EXPECT_EQ(loader->urls, std::vector<std::string>{"http://127.0.0.1:1/lv.png"});

    auto elsewhere = ChatTextImageViewAttachment::create();
    bool madeNothing = false;
    // This is the first read of this attachment's content, so the view would have to be made on
    // the other thread. Joining before the flag is read makes the captured result visible here
    // without a race.
    std::thread([&] { madeNothing = elsewhere->content() == nullptr; }).join();
    EXPECT_TRUE(madeNothing) << "no view is made off the main thread";

    auto replaced = ui::View::create();
    // A view set from outside takes the place of the one already made, and later reads return it.
    fromAddress->setContent(replaced);
    EXPECT_EQ(fromAddress->content(), replaced);
}

}  // namespace vyx::live_room_chat_message_detail_model_test
