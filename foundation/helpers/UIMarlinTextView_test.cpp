/*
 * Drives the placeholder through layout, typing, deletion and setText, and checks the label's
 * alpha and fade. The fixture builds a view with all three placeholder settings and drains the run
 * loop, so each test starts with the label already made. Time moves only when a test advances the
 * run loop, which makes the fades repeatable.
 */
#include "foundation/helpers/UIMarlinTextView.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui_marlin_text_view_test {

class UIMarlinTextViewTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Made after the set-up, which empties the notification centre it observes.
        input = UIMarlinTextView::create({15, 10, 345, 120});
        // Added before the label exists, so the label can be the front entry of subviews() only if
        // layout really sends it to the back.
        input->addSubview(ui::View::create({0, 0, 10, 10}));
        input->setPlaceholder("说点什么吧...");
        input->setPlaceholderColor(ui::Color::rgb255(153, 153, 153));
        input->setPlaceholderFont(ui::Font::systemFont(14));
        // Runs the pending layout pass, which creates the label with the colour and font set just
        // above.
        core::RunLoop::main().drain();
    }

    // The hint's alpha, and how long the fade to it takes (0 when it did not fade).
    std::pair<double, double> hint() const {
        const auto* fade = input->placeholderLabel()->layer()->animationForKey("opacity");
        return {input->placeholderLabel()->alpha(), fade ? fade->duration : 0};
    }

    std::shared_ptr<UIMarlinTextView> input;
};

TEST_F(UIMarlinTextViewTest, ThePlaceholderShowsBehindEverythingWhileTheTextIsEmpty) {
    auto label = input->placeholderLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(input->viewWithTag(999), label);
    EXPECT_EQ(input->subviews().front(), label);
    EXPECT_EQ(label->text(), "说点什么吧...");
    EXPECT_EQ(label->textColor(), ui::Color::rgb255(153, 153, 153));
    EXPECT_EQ(label->font(), ui::Font::systemFont(14));
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->frame().origin, (ui::Point{3, 8}));
    EXPECT_GT(label->frame().height(), 0);
    EXPECT_EQ(label->alpha(), 1);
}

TEST_F(UIMarlinTextViewTest, TypingFadesItOutAndDeletingFadesItBackIn) {
    ui::input::typeText(input, "好");
    EXPECT_EQ(hint(), std::make_pair(0.0, UIMarlinTextView::kFadeDuration));
    // Lets the fade-out finish, so that the duration seen at the end belongs to the fade back in.
    core::RunLoop::main().advance(UIMarlinTextView::kFadeDuration);

    ui::input::typeText(input, "的");
    core::RunLoop::main().advance(UIMarlinTextView::kFadeDuration);
    // Two characters were typed. Removing one leaves text behind, so the hint must stay hidden
    // until the second is gone.
    ui::input::deleteBackward(input, 1);
    EXPECT_EQ(hint().first, 0);
    ui::input::deleteBackward(input, 1);
    EXPECT_EQ(hint(), std::make_pair(1.0, UIMarlinTextView::kFadeDuration));
}

TEST_F(UIMarlinTextViewTest, TextSetInCodeHidesItToo) {
    input->setText("一段签名");
    EXPECT_EQ(hint().first, 0);
    core::RunLoop::main().drain();  // a later layout pass keeps it hidden
    EXPECT_EQ(hint().first, 0);
    input->setText("");
    EXPECT_EQ(hint().first, 1);
}

TEST_F(UIMarlinTextViewTest, AViewMadeWithoutCreateFollowsTypingToo) {
    // Bypasses create(), so the registration has to come from setPlaceholder, by which time the
    // shared_ptr exists.
    auto made = std::make_shared<UIMarlinTextView>(ui::Rect{0, 0, 300, 100});
    made->setPlaceholder("写下你的签名");
    made->layoutIfNeeded();
    ASSERT_TRUE(made->placeholderLabel());
    EXPECT_EQ(made->placeholderLabel()->alpha(), 1);

    ui::input::typeText(made, "好");
    EXPECT_EQ(made->placeholderLabel()->alpha(), 0);
    ui::input::deleteBackward(made, 1);
    EXPECT_EQ(made->placeholderLabel()->alpha(), 1);
}

TEST_F(UIMarlinTextViewTest, WithoutAPlaceholderThereIsNoHint) {
    auto plain = UIMarlinTextView::create({0, 0, 300, 100});
    plain->layoutIfNeeded();
    // create() has registered the observer, so typing does reach textChanged, which must cope with
    // there being no label.
    ui::input::typeText(plain, "a");
    EXPECT_FALSE(plain->placeholderLabel());
    EXPECT_EQ(plain->placeholderColor(), ui::Color::white(2.0 / 3.0));
    EXPECT_EQ(plain->placeholder(), "");
}

}  // namespace vyx::ui_marlin_text_view_test
