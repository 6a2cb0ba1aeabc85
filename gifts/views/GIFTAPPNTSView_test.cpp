/*
 * Tests the notice bar on a simulated clock, with a loader whose horn pictures and moment of
 * answering the tests control. The fixture creates one bar per test, and tests that loop over
 * cases reuse it on purpose, so that whatever one notice leaves behind would show up in the next.
 * Times are counted from the first notice: a slide lasts 2 s of delay plus 3.5 s of movement.
 */
#include "gifts/views/GIFTAPPNTSView.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/RemoteImageLoader.h"
#include "testing/MainWindowTest.h"

namespace vyx::gift_appnts_view_test {

constexpr double kBarWidth = 355;

// Answers horn addresses with the pictures it holds (nothing for others), at once or when
// the test says so.
class HornLoader : public ui::RemoteImageLoader {
public:
    // The picture is looked up when the load is requested, not when it is answered, so a test must
    // fill pictures before it queues the notice.
    void load(const std::string& url, Completion completion) override {
        auto found = pictures.find(url);
        auto answer = [completion, picture = found == pictures.end() ? nullptr : found->second] { completion(picture); };
        if (deferred) {
            pending.push_back(answer);
        } else {
            answer();
        }
    }
    void answerAll() {
        // The list is moved out first, because an answer may start another load, which would add
        // to pending while it is being walked.
        auto answers = std::move(pending);
        for (auto& answer : answers) answer();
    }
    std::map<std::string, ui::ImagePtr> pictures;
    bool deferred = false;
    std::vector<std::function<void()>> pending;
};

// The defaults describe the plainest notice: white bar, no border and no horn, so its slide starts
// without asking the loader.
GIFTAPPNTSView::Notice notice(const std::string& text, const std::string& backcolor = "",
                              const std::string& border = "", const std::string& horn = "") {
    auto line = LiveRoomChatMessageDetailModel::create();
    line->sendmsg = text;
    line->backcolor = backcolor;
    line->bcolors = border;
    line->horn = horn;
    line->isGiftShow = true;
    return line;
}

ui::ImagePtr picture(int width, int height) {
    // Four bytes a pixel, each 255, gives plain opaque white; the tests depend on the picture's
    // size and not on its content.
    return ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4), 255));
}

class GIFTAPPNTSViewTest : public vyx::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The bar already exists here, built with the fixture's members, but it looks up the
        // shared loader only when it starts a notice with a horn, so setting it now is early
        // enough.
        ui::RemoteImageLoader::setShared(loader);
    }
    std::shared_ptr<HornLoader> loader = std::make_shared<HornLoader>();
    std::shared_ptr<GIFTAPPNTSView> bar = GIFTAPPNTSView::create({10, 100, kBarWidth, 20});
};

TEST_F(GIFTAPPNTSViewTest, NoticesTakeFiveAndAHalfSecondsEachAndTheBarHidesAfterTheLast) {
    auto& loop = core::RunLoop::main();
    EXPECT_TRUE(bar->isHidden());
    const auto first = notice("恭喜A送出火箭");
    const auto second = notice("恭喜B送出跑车");
    bar->setGiftShowModel(first);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(bar->isRun());
    // The second notice arrives at 1 s, while the first is on show, and must wait without
    // disturbing it.
    loop.advance(1);
    bar->setGiftShowModel(second);
    EXPECT_EQ(bar->giftShowContetns(), (std::deque<GIFTAPPNTSView::Notice>{first, second}));

    // This brings the clock to 5.49 s, just before the first ends, and the next 0.01 s reaches 5.5
    // s. The second then runs to 11 s, counted from the first one's end and not from its own
    // arrival at 1 s.
    loop.advance(4.49);
    EXPECT_EQ(bar->giftShowContetns().front(), first);
    loop.advance(0.01);
    EXPECT_EQ(bar->giftShowContetns().front(), second) << "the second starts at 5.5 s";
    EXPECT_EQ(bar->scrollLabel()->text(), "恭喜B送出跑车");
    loop.advance(5.49);
    EXPECT_FALSE(bar->isHidden());
    loop.advance(0.01);
    EXPECT_TRUE(bar->isHidden()) << "hidden 11 s after the first arrived";
    EXPECT_FALSE(bar->isRun());
    EXPECT_TRUE(bar->giftShowContetns().empty());
}

TEST_F(GIFTAPPNTSViewTest, TheTextWaitsTwoSecondsAtTheRightEdgeThenSlidesToTheLeft) {
    bar->setGiftShowModel(notice("恭喜A送出火箭"));
    // Repeats the bar's own measurement, including its extra 10 points, so the frames can be
    // compared exactly.
    const double textWidth = StringHelpers::calculateTextWidthWithFont("恭喜A送出火箭", ui::Font::systemFont(12), 20) + 10;
    EXPECT_EQ(bar->labelView()->frame(), (ui::Rect{5, 5, kBarWidth - 10, 20}));
    // The frame already holds the end position although nothing has moved yet; the wait and the
    // travel exist only in the layer's animation.
    EXPECT_EQ(bar->scrollLabel()->frame(), (ui::Rect{0, 0, textWidth, 20}));
    const auto* slide = bar->scrollLabel()->layer()->animationForKey("position");
    ASSERT_TRUE(slide);
    // A layer's position is its centre, so the starting x of 345 becomes 345 plus half the text
    // width, and y is half of the 20-point height.
    EXPECT_EQ(slide->fromValue, ui::AnimationValue(ui::Point{kBarWidth - 10 + textWidth / 2, 10}));
    EXPECT_EQ(slide->beginDelay, GIFTAPPNTSView::kSlideDelay);
    EXPECT_EQ(slide->duration, GIFTAPPNTSView::kSlideDuration);
    EXPECT_EQ(slide->timingFunction, "easeInEaseOut");
}

TEST_F(GIFTAPPNTSViewTest, ABusySiteKeepsTheNoticeOnShowAndOnlyTheNewestWaiting) {
    const auto first = notice("0");
    bar->setGiftShowModel(first);
    // "0" is on show and 1 to 100 follow with no time passing. With room for 20 waiting, 1 to 80
    // are dropped and 81 to 100 remain.
    for (int index = 1; index <= 100; ++index) bar->setGiftShowModel(notice(std::to_string(index)));
    const auto& waiting = bar->giftShowContetns();
    ASSERT_EQ(waiting.size(), GIFTAPPNTSView::kMaxWaitingNotices + 1);
    EXPECT_EQ(waiting.front(), first) << "the one on show finishes";
    EXPECT_EQ(waiting[1]->sendmsg, std::to_string(100 - GIFTAPPNTSView::kMaxWaitingNotices + 1));
    EXPECT_EQ(waiting.back()->sendmsg, "100");
    // When "0" finishes, the next shown is 81, the oldest survivor, and not the newest arrival.
    core::RunLoop::main().advance(GIFTAPPNTSView::kSlideDelay + GIFTAPPNTSView::kSlideDuration);
    EXPECT_EQ(bar->scrollLabel()->text(), std::to_string(100 - GIFTAPPNTSView::kMaxWaitingNotices + 1));
}

TEST_F(GIFTAPPNTSViewTest, RemovingAllNoticesHidesTheBarAndTheRemovedSlideEndsNothing) {
    auto& loop = core::RunLoop::main();
    bar->setGiftShowModel(notice("A"));
    bar->setGiftShowModel(notice("B"));
    // Stops in the middle of A's delay, so its completion is still outstanding when the notices
    // are removed.
    loop.advance(1);
    bar->removeAllNotices();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(bar->isRun());
    EXPECT_TRUE(bar->giftShowContetns().empty());

    const auto next = notice("C");
    bar->setGiftShowModel(next);
    // A began at 0 s and C at 1 s, so this is 5.5 s, when A's completion was due. Had it been
    // obeyed, it would have popped C a second early; C must last until 6.5 s.
    loop.advance(4.5);  // when A's slide would have ended
    EXPECT_EQ(bar->giftShowContetns(), std::deque<GIFTAPPNTSView::Notice>{next});
    EXPECT_FALSE(bar->isHidden());
    loop.advance(1);
    EXPECT_TRUE(bar->isHidden()) << "C ends 5.5 s after it came";
}

TEST_F(GIFTAPPNTSViewTest, TheLabelShowsTheNoticesColourRanges) {
    // Start and length come as text and count characters, not UTF-8 bytes: of the seven
    // characters, 0 to 2 are red and 3 to 6 green.
    auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(
        {{"sendmsg", "恭喜A送出火箭"},
         {"color",
          {{{"color", "#FF0000"}, {"start", "0"}, {"len", "3"}}, {{"color", "#00FF00"}, {"start", "3"}, {"len", "4"}}}}});
    bar->setGiftShowModel(line);
    const auto& label = *bar->scrollLabel();
    ASSERT_TRUE(label.hasAttributedText());
    EXPECT_EQ(label.text(), "恭喜A送出火箭");
    const auto shown = label.attributedText();
    EXPECT_EQ(shown.attributesAt(0).color, HexString::colorWithHexString("#FF0000"));
    // Checking the last index of the first range and the first of the second catches a boundary
    // that is off by one.
    EXPECT_EQ(shown.attributesAt(2).color, HexString::colorWithHexString("#FF0000"));
    EXPECT_EQ(shown.attributesAt(3).color, HexString::colorWithHexString("#00FF00"));
    EXPECT_EQ(shown.attributesAt(6).color, HexString::colorWithHexString("#00FF00"));
}

TEST_F(GIFTAPPNTSViewTest, EachNoticePaintsItsOwnGradientAndBorder) {
    struct Case {
        const char* name;
        std::string backcolor, border;
        bool gradient;
        double borderWidth;
    };
    // The bordered case comes first so that the next one proves the border is taken away again.
    // One colour and three colours both fall back to white, as a gradient takes exactly two.
    const std::vector<Case> cases = {
        {"two colours and a border", "FF6A00,FFD200", "FFFFFF", true, 0.5},
        {"one colour, no border after a border", "FF6A00", "", false, 0},
        {"three colours", "FF6A00,FFD200,000000", "", false, 0},
    };
    auto& loop = core::RunLoop::main();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setGiftShowModel(notice("恭喜", c.backcolor, c.border));
        if (c.gradient) {
            const auto& pattern = bar->backgroundColor().patternImage;
            ASSERT_TRUE(pattern);
            EXPECT_EQ(pattern->size(), (ui::Size{kBarWidth, 20}));
            const auto& pixels = pattern->pixels();
            // Offset of the last pixel in the top row, at four bytes a pixel; offset 0 is the
            // first. Comparing the two ends shows that the gradient runs from left to right.
            const std::size_t last = std::size_t(pattern->pixelWidth() - 1) * 4;
            EXPECT_EQ((std::vector<int>{pixels[0], pixels[1], pixels[2]}), (std::vector<int>{0xFF, 0x6A, 0x00}))
                << "orange on the left";
            EXPECT_EQ((std::vector<int>{pixels[last], pixels[last + 1], pixels[last + 2]}),
                      (std::vector<int>{0xFF, 0xD2, 0x00}))
                << "yellow on the right";
        } else {
            EXPECT_EQ(bar->backgroundColor(), ui::Color::whiteColor());
        }
        EXPECT_EQ(bar->layer()->borderWidth(), c.borderWidth);
        // Lets the notice finish, so the next case starts on an idle bar instead of joining the
        // queue.
        loop.advance(GIFTAPPNTSView::kSlideDelay + GIFTAPPNTSView::kSlideDuration);
    }
}

TEST_F(GIFTAPPNTSViewTest, AHornIsScaledToTheBarAndTheTextFollowsIt) {
    // 40 by 20 shrinks to 28 by 14 in this bar, which puts the text at 28 + 20 = 48.
    loader->pictures["https://img/horn.png"] = picture(40, 20);
    struct Case {
        const char* name;
        std::string horn;
        bool shown;
        ui::Rect textFrame;
    };
    // The order matters: the last case follows one with a horn, so it checks that a failed picture
    // hides the old horn and restores the full-width text area.
    const std::vector<Case> cases = {
        {"no horn", "", false, {5, 5, kBarWidth - 10, 20}},
        {"a horn after none", "https://img/horn.png", true, {48, 3, kBarWidth - 25 - 28, 14}},
        {"a picture that does not load", "https://img/missing.png", false, {5, 5, kBarWidth - 10, 20}},
    };
    auto& loop = core::RunLoop::main();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setGiftShowModel(notice("恭喜", "", "", c.horn));
        EXPECT_EQ(bar->tipicImageV()->isHidden(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(bar->tipicImageV()->frame(), (ui::Rect{15, 3, 28, 14}));
        }
        EXPECT_EQ(bar->labelView()->frame(), c.textFrame);
        loop.advance(GIFTAPPNTSView::kSlideDelay + GIFTAPPNTSView::kSlideDuration);
    }
}

TEST_F(GIFTAPPNTSViewTest, ANoticeWithAHornStartsItsSlideWhenTheLoaderAnswers) {
    auto& loop = core::RunLoop::main();
    loader->deferred = true;
    loader->pictures["https://img/horn.png"] = picture(40, 20);
    bar->setGiftShowModel(notice("恭喜", "", "", "https://img/horn.png"));
    // Ten seconds is longer than a whole notice, so if the slide had started without the horn, the
    // bar would be hidden by now.
    loop.advance(10);
    EXPECT_EQ(bar->giftShowContetns().size(), 1u) << "still waiting for the horn";
    EXPECT_FALSE(bar->isHidden());

    loader->answerAll();
    EXPECT_FALSE(bar->tipicImageV()->isHidden());
    // The 5.5 s count from the loader's answer, not from the notice's arrival.
    loop.advance(5.5);
    EXPECT_TRUE(bar->isHidden());
}

}  // namespace vyx::gift_appnts_view_test
