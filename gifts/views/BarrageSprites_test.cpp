/*
 * Drives barrage lines through a real renderer on a simulated main run loop and checks where their
 * sprites start, how large their pills are and when they leave. The helpers build descriptors for
 * the two sprite kinds, one fed by JSON and one by a chat-line record, and the fixture's show()
 * hands a descriptor to a fresh renderer and returns the sprite it made. Expected widths are
 * measured from the text at run time, so the tests do not depend on the metrics of a particular
 * font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "gifts/views/OrdinaryBarrageView.h"
#include "gifts/views/UserJoinBarrageView.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/BarrageRenderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "testing/MainWindowTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::barrage_sprites_test {

// An ordinary line carries its content as JSON under otherParams, with no record attached;
// richLine does the reverse and passes the record itself plus a newHeight.
kits::BarrageDescriptor ordinaryLine(core::Json data, double speed = 100) {
    return {"OrdinaryBarrageSprite", {{"speed", speed}, {"direction", 1}, {"side", 1}, {"otherParams", std::move(data)}},
            nullptr, {}};
}

std::shared_ptr<LiveRoomChatMessageDetailModel> chatLine(const std::string& text, const std::string& y = "",
                                                         const std::string& bgcolor = "") {
    auto line = LiveRoomChatMessageDetailModel::create();
    line->sendmsg = text;
    line->y = y;
    line->bgcolor = bgcolor;
    return line;
}

kits::BarrageDescriptor richLine(const std::shared_ptr<LiveRoomChatMessageDetailModel>& line, double newHeight) {
    return {"UserJoinBarrageSprite",
            {{"speed", 100}, {"direction", 1}, {"side", 1}, {"newHeight", newHeight}},
            line,
            {}};
}

// Must measure with the same font and arguments as the ordinary pill does, since the tests compare
// widths exactly or to within 1e-9. The pill's own 44 points of padding are added by the callers.
double textWidth(const std::string& text) {
    return StringHelpers::calculateTextWidthWithFont(text, ui::Font::systemFont(15, ui::FontWeight::Medium), 30);
}

class BarrageSpritesTest : public vyx::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }

    // The line's sprite, as the renderer over the whole screen started it.
    std::shared_ptr<kits::BarrageWalkingSprite> show(const kits::BarrageDescriptor& descriptor) {
        // Each call replaces the renderer, so a case in a loop starts without the sprites of the
        // case before it. The fixture keeps the renderer because the tests still need it after
        // show() returns.
        renderer = kits::BarrageRenderer::create();
        renderer->view()->setFrame(ui::Screen::mainScreen().bounds());
        renderer->start();
        core::RunLoop::main().advance(1);  // past the renderer's first frame
        renderer->receive(descriptor);
        return renderer->sprites().empty() ? nullptr : renderer->sprites().back();
    }

    std::shared_ptr<kits::BarrageRenderer> renderer;
};

// A line starts at 0.9 of the width, 0.9 * 375 = 337.5, and ends at minus its own width, so its
// right edge has just passed the left side of the screen.
TEST_F(BarrageSpritesTest, LinesStartAtNineTenthsOfTheWidthAndEndWhollyOffTheLeft) {
    struct Case {
        const char* name;
        double width, height;
        kits::BarrageDescriptor descriptor;
        ui::Point start;
        double endX;
    };
    const double hello = textWidth("你好");
    // A rich line is measured by its record, not by textWidth, and its padding is 20 rather than
    // 44.
    const double richWidth = chatLine("欢迎")->messageLabelSize().width;
    // The height scales y by a 16:9 screen of the same width, not by the real height: 375 * 16 / 9
    // is 666.67, so y 0.5 gives 333.33 - 24 = 309.33. Values outside 0.1 to 0.9 are pulled to the
    // nearer end. On the 500-point screen y 0.9 would give 576, so the line is held at 500 - 24 =
    // 476, where a pill 24 high still fits.
    const std::vector<Case> cases = {
        {"y 0.5", 375, 667, ordinaryLine({{"sendmsg", "你好"}, {"y", 0.5}}), {337.5, 0.5 * 375 * 16 / 9 - 24},
         -(hello + 44)},
        {"y as text", 375, 667, ordinaryLine({{"sendmsg", "你好"}, {"y", "0.5"}}), {337.5, 0.5 * 375 * 16 / 9 - 24},
         -(hello + 44)},
        {"y 0 reads 0.1", 375, 667, ordinaryLine({{"sendmsg", "你好"}, {"y", 0}}), {337.5, 0.1 * 375 * 16 / 9 - 24},
         -(hello + 44)},
        {"no y reads 0.1", 375, 667, ordinaryLine({{"sendmsg", "你好"}}), {337.5, 0.1 * 375 * 16 / 9 - 24},
         -(hello + 44)},
        {"y 2 reads 0.9", 375, 667, ordinaryLine({{"sendmsg", "你好"}, {"y", 2}}), {337.5, 0.9 * 375 * 16 / 9 - 24},
         -(hello + 44)},
        {"below a short screen", 375, 500, ordinaryLine({{"sendmsg", "你好"}, {"y", 0.9}}), {337.5, 476},
         -(hello + 44)},
        {"escapes that do not decode", 375, 667, ordinaryLine({{"sendmsg", "100%"}, {"y", 0.5}}),
         {337.5, 0.5 * 375 * 16 / 9 - 24}, -(textWidth("100%") + 44)},
        {"escapes decoded", 375, 667, ordinaryLine({{"sendmsg", "%E4%BD%A0%E5%A5%BD"}, {"y", 0.5}}),
         {337.5, 0.5 * 375 * 16 / 9 - 24}, -(hello + 44)},
        {"a rich line at newHeight, whatever its y", 375, 667, richLine(chatLine("欢迎", "0.9"), 300), {337.5, 300},
         -(richWidth + 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen must be set before show(), which sizes the renderer's view from it.
        useScreen(c.width, c.height, 2);
        const auto sprite = show(c.descriptor);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->trackNumber(), 2);
        EXPECT_NEAR(sprite->view()->frame().minX(), c.start.x, 1e-9);
        EXPECT_NEAR(sprite->view()->frame().minY(), c.start.y, 1e-9);
        EXPECT_NEAR(sprite->destination().x, c.endX, 1e-9);
        // The destination keeps the starting height, so the walk is purely horizontal.
        EXPECT_NEAR(sprite->destination().y, c.start.y, 1e-9);
    }
}

TEST_F(BarrageSpritesTest, AnOrdinaryPillFitsItsTextUpToTheScreenWidthInTheLinesColours) {
    // 200 wide letters far exceed the screen, which forces the width cap.
    const std::string wide(200, 'W');
    struct Case {
        const char* name;
        core::Json data;
        double width;
        ui::Color pill;
    };
    // The cap applies to the text and not to the pill: the long line gets 375 + 44 = 419 points,
    // wider than the screen itself. A line without bgcolor gets a clear pill.
    const std::vector<Case> cases = {
        {"short text on red", {{"sendmsg", "你好"}, {"bgcolor", "FF0000"}, {"fontcolor", "FFFFFF"}},
         textWidth("你好") + 44, HexString::colorWithHexString("FF0000", 0.2)},
        {"text wider than the screen, no colour", {{"sendmsg", wide}}, 375 + 44, ui::Color::clear()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sprite = show(ordinaryLine(c.data));
        auto view = std::dynamic_pointer_cast<OrdinaryBarrageView>(sprite->view());
        ASSERT_TRUE(view);
        EXPECT_EQ(view->selfWidth(), c.width);
        EXPECT_EQ(view->frame().size, (ui::Size{c.width, 24}));
        EXPECT_EQ(view->bView()->backgroundColor(), c.pill);
        EXPECT_EQ(view->bView()->layer()->cornerRadius(), 12);
        // Capping the width does not shorten the text; the label still holds the full string.
        EXPECT_EQ(view->barrageTextLabel()->text(), c.data["sendmsg"].get<std::string>());
    }
    EXPECT_EQ(OrdinaryBarrageView::create()->sizeThatFits({}), (ui::Size{200, 24})) << "before any line";
}

// Rich pills are 20 points high against 24 for ordinary ones, but share the 0.2 opacity of the
// background colour.
TEST_F(BarrageSpritesTest, ARichPillIsItsLinePlusTwentyOnTheLinesColour) {
    const auto line = chatLine("欢迎来到直播间", "", "00FF00");
    const auto sprite = show(richLine(line, 300));
    auto view = std::dynamic_pointer_cast<UserJoinBarrageView>(sprite->view());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame().size, (ui::Size{line->messageLabelSize().width + 20, 20}));
    EXPECT_EQ(view->bView()->backgroundColor(), HexString::colorWithHexString("00FF00", 0.2));
    EXPECT_EQ(view->messageLabel()->text(), "欢迎来到直播间");
}

TEST_F(BarrageSpritesTest, ALineWalksToItsEndAtItsSpeedAndLeaves) {
    const auto sprite = show(ordinaryLine({{"sendmsg", "你好"}, {"y", 0.5}}, 100));
    const auto view = sprite->view();
    // The whole path runs from 337.5 to minus the pill's width, so its length is the sum of the
    // two.
    const double distance = 337.5 + textWidth("你好") + 44;
    core::RunLoop::main().advance(1);
    // Movement happens in display frames, so the position may be off by what the line covers in
    // one frame at 100 points a second.
    EXPECT_NEAR(view->frame().minX(), 337.5 - 100, 100 * ui::DisplayLink::kFrameDuration);
    // One second has already passed, so this stops 0.1 s before the end of the walk; the next 0.2
    // s step crosses it. Together they bracket the moment of removal without relying on an exact
    // frame.
    core::RunLoop::main().advance(distance / 100 - 1 - 0.1);
    EXPECT_EQ(view->superview(), renderer->view());
    core::RunLoop::main().advance(0.2);
    EXPECT_FALSE(view->superview());
    EXPECT_TRUE(renderer->sprites().empty());
}

// Unlike show(), this does not advance the run loop between start() and receive(), so the line
// arrives before the renderer's first frame and is placed at 10 instead of 337.5.
TEST_F(BarrageSpritesTest, ARichLineOnTheRenderersFirstFrameStandsAtTenPoints) {
    renderer = kits::BarrageRenderer::create();
    renderer->view()->setFrame(ui::Screen::mainScreen().bounds());
    renderer->start();
    renderer->receive(richLine(chatLine("欢迎"), 300));
    EXPECT_EQ(renderer->sprites().at(0)->view()->frame().minX(), 10);
}

}  // namespace vyx::barrage_sprites_test
