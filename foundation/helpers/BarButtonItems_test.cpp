/*
 * Checks sizes, insets, looks and tap handling by reading them back from the button that serves as
 * the item's custom view. Items are built without a bar; only the tap test places the view in a
 * parent of its own.
 */
#include "foundation/helpers/BarButtonItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::bar_button_items_test {

class BarButtonItemsTest : public vyx::testing::AppTest {
protected:
    // A tap on the item's button as it sits in a bar.
    void tapItem(const ui::BarButtonItemPtr& item) {
        // This local keeps the parent view alive until the tap is over.
        auto bar = ui::View::create({0, 0, 375, 64});
        bar->addSubview(item->customView());
        ui::input::tap(item->customView());
    }

    // Gives null when the custom view is no button, which ASSERT_TRUE catches in the loops below.
    static std::shared_ptr<ui::Button> buttonOf(const ui::BarButtonItemPtr& item) {
        return std::dynamic_pointer_cast<ui::Button>(item->customView());
    }
};

TEST_F(BarButtonItemsTest, PictureItemsAreLargerThanThePictureAndLeanTowardTheirEdge) {
    ui::Image::registerNamed("navigation_icon_share", {22, 20});
    // The selected picture is larger on purpose: a button sized from it would be 50 by 60 and fail
    // the frame check.
    ui::Image::registerNamed("navigation_icon_share_selected", {30, 30});
    struct Case {
        BarButtonItems::ItemDirection direction;
        ui::EdgeInsets insets;
    };
    const std::vector<Case> cases = {
        {BarButtonItems::ItemDirection::Left, {0, -10, 0, 0}},
        {BarButtonItems::ItemDirection::Right, {0, 0, 0, -10}},
    };
    for (const auto& c : cases) {
        auto item = BarButtonItems::initWithImage(ui::Image::named("navigation_icon_share"),
                                                  ui::Image::named("navigation_icon_share_selected"), c.direction,
                                                  nullptr);
        auto button = buttonOf(item);
        ASSERT_TRUE(button);
        // 22 + 20 across and 20 + 30 down, the same for both directions.
        EXPECT_EQ(button->frame(), (ui::Rect{0, 0, 42, 50}));
        EXPECT_EQ(button->imageEdgeInsets(), c.insets);
        EXPECT_EQ(button->imageForState(ui::ControlState::Normal)->name(), "navigation_icon_share");
        EXPECT_EQ(button->imageForState(ui::ControlState::Selected)->name(), "navigation_icon_share_selected");
    }
}

TEST_F(BarButtonItemsTest, TextItemsFitTheirTitleAndLeanTowardTheirEdge) {
    const ui::Color grey = ui::Color::rgb255(51, 51, 51);
    auto left = BarButtonItems::initLeftItemWithTitle("取消", grey, ui::Font::systemFont(15), nullptr);
    auto right = BarButtonItems::initRightItemWithTitle("保存", grey, ui::Font::systemFont(15), nullptr);
    for (const auto& item : {left, right}) {
        auto button = buttonOf(item);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->titleColorForState(ui::ControlState::Normal), grey);
        EXPECT_EQ(button->titleFont(), ui::Font::systemFont(15));
        // The fitting size is asked for again, so no width has to be written down for the font.
        // The check after it rules out a match between two empty sizes.
        EXPECT_EQ(button->frame().size, button->sizeThatFits({}));
        EXPECT_GT(button->frame().width(), 0);
    }
    EXPECT_EQ(buttonOf(left)->titleEdgeInsets(), (ui::EdgeInsets{0, -10, 0, 0}));
    EXPECT_EQ(buttonOf(right)->titleEdgeInsets(), (ui::EdgeInsets{0, 0, 0, -10}));
}

TEST_F(BarButtonItemsTest, ATapRunsTheBlockOnceWithTheButtonAndAnItemWithoutOneDoesNothing) {
    std::vector<ui::Button*> tapped;
    auto save = BarButtonItems::initRightItemWithTitle("保存", ui::Color::black(), ui::Font::systemFont(15),
                                                       [&](ui::Button& button) { tapped.push_back(&button); });
    tapItem(save);
    // Comparing the whole list covers two rules at once: the block ran exactly once, and it
    // received the item's own button.
    EXPECT_EQ(tapped, (std::vector<ui::Button*>{buttonOf(save).get()}));

    auto silent = BarButtonItems::initRightItemWithImage(ui::Image::named("more"), nullptr, nullptr);
    // This tap reaches the handler with an empty block, so the test would fail on a throw. The
    // count staying at 1 shows that the first item's block was not run again.
    tapItem(silent);
    EXPECT_EQ(tapped.size(), 1u);
}

}  // namespace vyx::bar_button_items_test
