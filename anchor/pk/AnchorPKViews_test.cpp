/*
 * Checks three small views of the anchor's PK screen by building them at fixed frames and reading
 * back their geometry, texts and visibility. The first test works out the box an opponent strip
 * must draw for a long, an empty and an ordinary name, showing the same strip again for each. The
 * others set a password on a rounded label and tap the two buttons of an action bar whose delegate
 * gains its callbacks halfway through. The shared image loader is replaced before each test, so
 * avatar requests go to the fixture's own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anchor/pk/AnchorConnectMicActionView.h"
#include "anchor/pk/AnchorPKINGObjectView.h"
#include "anchor/pk/AnchorRoomPasswordView.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"
#include "platform/ui/Input.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::anchor_pk_views_test {

constexpr double kWidth = 375;

class AnchorPKViewsTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::RemoteImageLoader::setShared(loader_);
    }
    std::shared_ptr<vyx::testing::SilentImageLoader> loader_ = std::make_shared<vyx::testing::SilentImageLoader>();
};

TEST_F(AnchorPKViewsTest, TheOpponentBoxFitsItsTextButStaysOffTheMiddle) {
    struct Case {
        std::string what, nickname, number;
        double textWidth;
    };
    const std::string longName = "一个非常非常非常非常非常非常长的昵称";
    const double nicknameWidth = StringHelpers::calculateTextWidthWithFont("晚风", ui::Font::systemFont(10), 15);
    // The box is the text width plus 35 and ends 10 from the right edge. A capped text is 187.5 -
    // 55 = 132.5 wide, so its box is 167.5 wide and starts at 375 - 167.5 - 10 = 197.5, still 10
    // right of the middle. With both texts empty the width is 5 and the box 40.
    const std::vector<Case> cases = {
        {"a long nickname is capped", longName, "1000088", kWidth * 0.5 - 55},
        {"neither nickname nor number", "", "", 5},
        {"the wider of the two texts", "晚风", "8", nicknameWidth + 5},
    };
    auto room = ui::View::create({0, 0, kWidth, 667});
    auto strip = AnchorPKINGObjectView::create({0, 120, kWidth, 25});
    room->addSubview(strip);
    // This sibling lies above the strip, so the strip can be last in the subviews only if showing
    // it brings it to the front.
    room->addSubview(ui::View::create({0, 0, 10, 10}));
    EXPECT_TRUE(strip->isHidden());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        strip->hidePKObjectView();
        strip->showPKObjectViewWithPKModel(AnchorPKModel::modelWithDictionary(
            {{"tousernickname", c.nickname}, {"tousernumber", c.number}, {"avatar", "https://img.example/88.png"}}));
        const double boxWidth = c.textWidth + 35;
        EXPECT_EQ(strip->bView()->frame(), (ui::Rect{kWidth - boxWidth - 10, 0, boxWidth, 25}));
        EXPECT_EQ(strip->nickNameLabel()->frame(), (ui::Rect{30, 0, c.textWidth, 15}));
        EXPECT_EQ(strip->numLabel()->frame(), (ui::Rect{30, 15, c.textWidth, 10}));
        EXPECT_EQ(strip->nickNameLabel()->text(), c.nickname);
        EXPECT_EQ(strip->numLabel()->text(), c.number);
        EXPECT_FALSE(strip->isHidden());
        EXPECT_EQ(room->subviews().back(), strip);
    }
    EXPECT_GE(strip->bView()->frame().minX(), kWidth * 0.5 + 10 - 1e-9);
    EXPECT_EQ(strip->avatarImageV()->imageURL(), "https://img.example/88.png");
    EXPECT_TRUE(strip->avatarImageV()->image()) << "the coloured placeholder while loading";
    // Half the box height of 25, which gives the box round ends.
    EXPECT_EQ(strip->bView()->layer()->cornerRadius(), 12.5);
}

TEST_F(AnchorPKViewsTest, ThePasswordLabelIsRoundedAndShowsThePassword) {
    auto label = AnchorRoomPasswordView::create({305, 120, 60, 20});
    EXPECT_EQ(label->layer()->cornerRadius(), 10);
    EXPECT_TRUE(label->clipsToBounds());
    label->setPassword("1234");
    EXPECT_EQ(label->password(), "1234");
    EXPECT_EQ(label->passwordLabel()->text(), "1234");
    EXPECT_TRUE(label->passwordLabel()->isDescendantOfView(label->bView().get()));
}

TEST_F(AnchorPKViewsTest, TheActionBarReachesOnlyADelegateThatAnswers) {
    auto bar = AnchorConnectMicActionView::create({0, 400, kWidth, 33});
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->disconnectMicBtn()->layer()->cornerRadius(), 12.5);
    EXPECT_EQ(bar->contentPKBtn()->layer()->cornerRadius(), 12.5);
    bar->showConnectMicActView();

    std::vector<std::string> heard;
    auto screen = std::make_shared<LiveRoomAnchorProtocol>();
    bar->setDelegate(screen);
    // The protocol object starts with empty callbacks, so these first taps must pass without a
    // call.
    ui::input::tap(bar->disconnectMicBtn());
    ui::input::tap(bar->contentPKBtn());
    EXPECT_TRUE(heard.empty());

    // The callbacks are filled in after setDelegate, so the bar has to look them up at the tap.
    // They write to heard by reference, so it has to outlive the taps.
    screen->connectMicActionViewWithDisconnectMicActBtn = [&](AnchorConnectMicActionView&, ui::Button& button) {
        heard.push_back(button.currentTitle().value_or("") + " hang up");
    };
    screen->connectMicActionViewWithInvitePKActBtn = [&](AnchorConnectMicActionView&, ui::Button&) {
        heard.push_back("invite");
    };
    ui::input::tap(bar->disconnectMicBtn());
    ui::input::tap(bar->contentPKBtn());
    EXPECT_EQ(heard, (std::vector<std::string>{"断开连麦 hang up", "invite"}));

    bar->hideConnectMicActView();
    EXPECT_TRUE(bar->isHidden());
}

}  // namespace vyx::anchor_pk_views_test
