/*
 * Checks that a button's getters, its own subviews and its frames agree after setters, state
 * changes, layout and presses. The content tests read the label and image view with no layout pass
 * in between, so a change has to reach them by itself. The frame tests call layoutIfNeeded first,
 * because frames are settled there. The touch test presses through a Finger and watches the
 * highlight and the TouchUpInside event.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::button_test_cpp {

class ButtonTest : public testing::AppTest {};

TEST_F(ButtonTest, EachStateShowsItsOwnValuesOrTheNormalOnes) {
    auto button = Button::create();
    button->setTitle("关注", ControlState::Normal);
    button->setTitle("已关注", ControlState::Selected);
    button->setTitleColor(Color::black(), ControlState::Normal);
    button->setImage(Image::named("follow"), ControlState::Normal);
    EXPECT_EQ(button->titleLabel()->text(), "关注");
    EXPECT_EQ(button->currentTitleColor(), Color::black());

    // No title setter runs after this, so the label has to follow the state change itself.
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "已关注");
    EXPECT_EQ(button->titleLabel()->text(), "已关注");
    EXPECT_EQ(button->currentImage()->name(), "follow");
    EXPECT_EQ(button->imageView()->image()->name(), "follow");
    // Selected and highlighted together is a state of its own, falling back to normal.
    button->setHighlighted(true);
    EXPECT_EQ(button->currentTitle(), "关注");

    EXPECT_EQ(Button::create(ButtonType::Custom)->titleColorForState(ControlState::Normal), Color::whiteColor());
    auto system = Button::create(ButtonType::System);
    system->setTintColor(Color::black());
    EXPECT_EQ(system->currentTitleColor(), Color::black());
}

TEST_F(ButtonTest, AttributedTitleWinsOverThePlainOne) {
    auto button = Button::create();
    button->setTitle("plain", ControlState::Normal);
    button->setAttributedTitle(AttributedString("rich"), ControlState::Normal);
    EXPECT_EQ(button->titleLabel()->text(), "rich");
    EXPECT_TRUE(button->titleLabel()->hasAttributedText());
}

TEST_F(ButtonTest, SizesAndLaysOutImageBesideTitleWithInsets) {
    Image::registerNamed("icon", {20, 30});
    auto button = Button::create();
    button->setImage(Image::named("icon"), ControlState::Normal);
    button->setTitle("HH", ControlState::Normal);
    button->setTitleFont(Font::systemFont(20));  // title 26 x 24
    button->setContentEdgeInsets({5, 10, 5, 10});
    button->sizeToFit();
    // Width is 20 + 26 + 10 + 10 = 66; height is the taller of 30 and 24 plus 5 + 5, so 40.
    EXPECT_EQ(button->frame().size, (Size{66, 40}));

    button->setFrame({0, 0, 100, 40});
    button->setImageEdgeInsets({0, -10, 0, 0});  // centred: moves half of it
    button->layoutIfNeeded();
    // The content area is 80 wide and the pair 46, so the pair starts at 10 + (80 - 46) / 2 = 27.
    // The image moves on to 22, while the title stays at 27 + 20 = 47.
    EXPECT_EQ(button->imageView()->frame(), (Rect{22, 5, 20, 30}));
    EXPECT_EQ(button->titleLabel()->frame(), (Rect{47, 8, 26, 24}));

    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    button->layoutIfNeeded();
    // The pair now starts at the left inset: the image at 10 - 10 = 0, the title at 10 + 20 = 30.
    EXPECT_EQ(button->imageView()->frame().minX(), 0);  // fully, towards the left
    EXPECT_EQ(button->titleLabel()->frame().minX(), 30);
}

TEST_F(ButtonTest, APictureLargerThanTheButtonShrinksToFitKeepingItsShape) {
    Image::registerNamed("photo", {200, 100});
    auto button = Button::create(ButtonType::Custom, {0, 0, 50, 50});
    button->setImage(Image::named("photo"), ControlState::Normal);
    button->layoutIfNeeded();
    // The scale is 50 / 200 = 0.25, giving 50 x 25, centred at (50 - 25) / 2 = 12.5.
    EXPECT_EQ(button->imageView()->frame(), (Rect{0, 12.5, 50, 25}));
    EXPECT_EQ(button->sizeThatFits({}), (Size{200, 100})) << "its own size is the picture's";
}

// A button that never takes its pressed look, as some of the app's buttons do.
class FlatButton : public Button {
public:
    void setHighlighted(bool) override {}
};

TEST_F(ButtonTest, TapHighlightsWhilePressedUnlessASubclassDeclines) {
    auto root = View::create({0, 0, 200, 200});
    auto button = Button::create(ButtonType::Custom, {0, 0, 100, 50});
    auto flat = std::make_shared<FlatButton>();
    flat->setFrame({0, 100, 100, 50});
    root->addSubview(button);
    root->addSubview(flat);
    int taps = 0;
    flat->addTarget(nullptr, [&](Control&) { ++taps; }, ControlEvent::TouchUpInside);
    {
        input::Finger finger(button);
        EXPECT_TRUE(button->isHighlighted());
    }
    {
        input::Finger finger(flat);
        EXPECT_FALSE(flat->isHighlighted());
        // The tap must still arrive, so touch tracking cannot depend on isHighlighted.
        finger.lift();
    }
    EXPECT_EQ(taps, 1);
}

}  // namespace vyx::ui::button_test_cpp
