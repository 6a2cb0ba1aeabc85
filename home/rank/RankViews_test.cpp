/*
 * Checks a rank row, the podium and the kind and period switcher by feeding them small literal
 * entries and reading back labels, images, frames and reports. Rows get their place, then their
 * form, then the entry, and the score text also depends on a config that must be saved beforehand.
 * One podium takes several lists in turn, so anything left over from a longer list would show. The
 * switcher is driven by taps and observed through a delegate that logs each report as text, which
 * makes the order of reports part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/config/APPConfig.h"
#include "foundation/helpers/HexString.h"
#include "home/rank/RankScreenView.h"
#include "home/rank/RankTableCell.h"
#include "home/rank/RankTableHeaderView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/MainWindowTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::rank_views_test {

// Keys in `more` win over the two set here, because update() overwrites. entry("7", {{"totalcost",
// "120"}}) gives userid "7", nickname "u7" and a totalcost of "120".
std::shared_ptr<RankListModel> entry(const std::string& userid, const core::Json& more = core::Json::object()) {
    core::Json dictionary = {{"userid", userid}, {"nickname", "u" + userid}};
    dictionary.update(more);
    return RankListModel::modelWithDictionary(dictionary);
}

// Counts from 1 so that the nickname tells the place: entries(2) holds "u1" and "u2". A count of 0
// gives the empty list that stands for a failed query.
RankListModel::RankList entries(int count) {
    RankListModel::RankList list;
    for (int index = 1; index <= count; ++index) list.push_back(entry(std::to_string(index), {{"totalcost", "9"}}));
    return list;
}

class RankViewsTest : public vyx::testing::MainWindowTest {
protected:
    // The shared loader is replaced after the base set-up and before a test creates its views, so
    // remote images the views ask the shared loader for go to the test's own.
    void SetUp() override {
        MainWindowTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
};

TEST_F(RankViewsTest, ARowShowsMedalColourAndScoreByPositionAndForm) {
    struct Case {
        const char* what;
        long rw;
        bool isAnchor;
        core::Json fields;
        const char* medal;  // "" for none
        const char* numberColour;
        std::string score;
    };
    // Places 0 to 3 expect the pink number and 4 and 5 the grey one, while only 1, 2 and 3 have a
    // medal. A spender's score reads `totalcost` and an anchor's reads `point`; a row given just
    // the other field shows 0 instead of borrowing it.
    const std::vector<Case> cases = {
        {"never numbered", 0, false, {{"totalcost", "120"}}, "", "#FD79A8", "120 贡献值"},
        {"third place", 3, false, {{"totalcost", "120"}}, "fans_rank3", "#FD79A8", "120 贡献值"},
        {"fourth place", 4, false, {{"totalcost", "120"}}, "", "#999999", "120 贡献值"},
        {"a spender without a score", 1, false, {{"point", "5"}}, "fans_rank1", "#FD79A8", "0 贡献值"},
        {"an anchor without points", 2, true, {{"totalcost", "120"}}, "fans_rank2", "#FD79A8", "0 魅力值"},
        {"an anchor's points", 5, true, {{"point", "88"}}, "", "#999999", "88 魅力值"},
    };
    // The rows are never handed this config, so the unit name has to be saved before an entry is
    // parsed. With an empty name the anchor rows show the unit 魅力值.
    auto config = APPConfig::create();
    config->money_name2 = "";
    ASSERT_TRUE(config->saveAPPConfig());
    auto table = ui::TableView::create({0, 0, 375, 600});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = BasisTableCell::nibCellWithTableView<RankTableCell>(table.get());
        row->setRw(c.rw);
        EXPECT_EQ(row->rankNoLabel()->text(), std::to_string(c.rw));
        // The form goes in before the entry, since it decides which field and which unit the score
        // label uses.
        row->setIsAnchor(c.isAnchor);
        row->parseEntity(entry("7", c.fields));
        EXPECT_EQ(row->rankTipicImageV()->isHidden(), std::string(c.medal).empty());
        // A row without a medal may have no image at all, so null is read as "" and compares equal
        // to the "" in the table.
        EXPECT_EQ(row->rankTipicImageV()->image() ? row->rankTipicImageV()->image()->name() : "", c.medal);
        EXPECT_EQ(row->rankNoLabel()->textColor(), HexString::colorWithHexString(c.numberColour));
        EXPECT_EQ(row->tipicLabel()->text(), c.score);
        EXPECT_EQ(row->nameLabel()->text(), "u7");
    }
    // A saved name replaces the default unit: 3 points now read "3 魅力" on a row made and filled
    // after the save.
    config->money_name2 = "魅力";
    ASSERT_TRUE(config->saveAPPConfig());
    auto row = BasisTableCell::nibCellWithTableView<RankTableCell>(table.get());
    row->setIsAnchor(true);
    row->parseEntity(entry("7", {{"point", "3"}}));
    EXPECT_EQ(row->tipicLabel()->text(), "3 魅力");
}

TEST_F(RankViewsTest, ThePodiumShowsExactlyTheFirstThreeEntriesOfTheListItIsGiven) {
    struct Case {
        const char* what;
        int count;
        std::vector<std::string> names;  // places 1 to 3
    };
    const std::vector<Case> cases = {
        {"five entries", 5, {"u1", "u2", "u3"}},  {"two entries after five empty place 3", 2, {"u1", "u2", ""}},
        {"four entries", 4, {"u1", "u2", "u3"}},  {"three entries", 3, {"u1", "u2", "u3"}},
        {"a failure shows an empty podium", 0, {"", "", ""}},
    };
    // All cases share this podium, so the drop from five entries to two proves that place 3 is
    // cleared, and the final empty list that all three places are.
    auto podium = RankTableHeaderView::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        podium->setRankContent(entries(c.count));
        for (int place = 1; place <= 3; ++place) {
            const auto& views = podium->rankEntryViews(place);
            EXPECT_EQ(views.nameLabel->text(), c.names[place - 1]) << place;
            EXPECT_EQ(views.tipicLabel->text(), c.names[place - 1].empty() ? "" : "9 贡献值") << place;
            // The sex image follows the name: present for a filled place, null for an empty one.
            EXPECT_EQ(views.sexImageV->image() != nullptr, !c.names[place - 1].empty()) << place;
        }
    }
}

TEST_F(RankViewsTest, ThePodiumTakesItsOwnFrameThemeAndRise) {
    struct Case {
        double screenHeight, scale;
        double height;
    };
    // The width stays 375 in both rows; only the screen height and scale differ, and the podium's
    // height goes from 416 to 440 with them.
    for (const auto& c : std::vector<Case>{{667, 2, 416}, {812, 3, 440}}) {
        useScreen(375, c.screenHeight, c.scale);
        auto podium = RankTableHeaderView::create({5, 5, 100, 50});
        // Neither the origin nor the size passed to create() survives: {5, 5, 100, 50} becomes {0,
        // 0, 375, 416} on the first screen.
        EXPECT_EQ(podium->frame(), (ui::Rect{0, 0, 375, c.height}));
        podium->setFrame({0, 20, 200, 100});
        EXPECT_EQ(podium->frame(), (ui::Rect{0, 0, 375, c.height})) << "a later frame is not taken either";
        EXPECT_EQ(podium->rank1ViewTopMargin(), c.height == 440 ? 132 : 108);

        // Positions are read after the run loop has advanced, when the first image stands at
        // height - 300, which is 116 for a height of 416. The reset then lowers it by 135 to 251,
        // and the third image by 100 to 216, and turns the light off.
        core::RunLoop::main().advance(5);
        EXPECT_EQ(podium->rankImageV(1)->frame().origin.y, c.height - 300);
        podium->autoResetRankAnimation();
        EXPECT_EQ(podium->rankImageV(1)->frame().origin.y, c.height - 300 + 135);
        EXPECT_EQ(podium->rankImageV(3)->frame().origin.y, c.height - 300 + 100);
        EXPECT_EQ(podium->rankLightImageV()->alpha(), 0);
        bool ran = false;
        // The run loop is not advanced between this call and the check of `ran`, so the completion
        // has to run before the call returns. That also keeps the reference to the local `ran`
        // valid.
        podium->autoStartRankAnimationWithComplate([&] {
            ran = true;
            EXPECT_NE(podium->rankLightImageV()->alpha(), 0) << "the lamp's change is already applied";
        });
        EXPECT_TRUE(ran) << "the completion does not wait for the rise";
    }
    // The image name joins the theme's colour and the place, as in "rank_icon_blue2" for place 2.
    // Going on to red checks that a theme can be replaced on the same podium.
    auto podium = RankTableHeaderView::create();
    podium->changeViewBackgroundWithTag(kRankBlueTheme);
    EXPECT_EQ(podium->rankImageV(2)->image()->name(), "rank_icon_blue2");
    ASSERT_TRUE(podium->bView()->backgroundColor().patternImage);
    podium->changeViewBackgroundWithTag(kRankRedTheme);
    EXPECT_EQ(podium->rankImageV(1)->image()->name(), "rank_icon_red1");
}

// Writes what the switcher reports into one list.
class RecordingDelegate : public RankScreenViewDelegate {
public:
    std::vector<std::string> calls;
    void kindChange(int code) override { calls.push_back("kind " + std::to_string(code)); }
    void periodChange(int code) override { calls.push_back("period " + std::to_string(code)); }
    void goBack() override { calls.push_back("back"); }
};

// Answers only the kinds, as a delegate may.
class KindOnlyDelegate : public RankScreenViewDelegate {
public:
    int kinds = 0;
    void kindChange(int) override { ++kinds; }
};

TEST_F(RankViewsTest, TheSwitcherReportsFirstChoicesAndTapsAndReselectsTheDayOnAKindChange) {
    auto delegate = std::make_shared<RecordingDelegate>();
    // Creating the switcher already reports its first choice, so the log is filled before any tap.
    // Without periods there is just the kind report; with them "period 1001" follows it.
    auto single = RankScreenView::create({0, 0, 375, 64}, delegate, false, false);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"kind 101"}));
    EXPECT_EQ(single->slideView()->items().front()->titleForState(ui::ControlState::Normal), "富豪榜");
    EXPECT_TRUE(single->periodButtons().empty());
    delegate->calls.clear();

    auto bar = RankScreenView::create({0, 0, 375, 108}, delegate, true, true);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"kind 101", "period 1001"}));
    delegate->calls.clear();
    const auto& periods = bar->periodButtons();
    const auto& kinds = bar->slideView()->items();
    // Seven taps leave six reports. Tapping the selected period again reports it again, whereas
    // tapping the selected kind again reports nothing.
    ui::input::tap(periods[2]);
    ui::input::tap(periods[1]);
    ui::input::tap(periods[1]);
    EXPECT_TRUE(periods[1]->isSelected());
    EXPECT_FALSE(periods[2]->isSelected());
    // The kind change moves the selection back to the first period without a period report of its
    // own: "kind 102" is followed directly by "kind 101" in the log. A delegate has to take a kind
    // report as meaning the day list.
    ui::input::tap(kinds[1]);
    EXPECT_TRUE(periods[0]->isSelected()) << "a new kind starts on its day list";
    EXPECT_FALSE(periods[1]->isSelected());
    ui::input::tap(kinds[1]);
    ui::input::tap(kinds[0]);
    ui::input::tap(bar->goBackBtn());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"period 1003", "period 1002", "period 1002", "kind 102",
                                                         "kind 101", "back"}));

    ui::ScrollView list;
    // The offset is passed in beside the list, which itself is not scrolled here. Half a point is
    // enough to give the bar a background image of its own size, and exactly 0 clears it.
    bar->tableView(list, {0, 0.5});
    ASSERT_TRUE(bar->backgroundColor().patternImage);
    EXPECT_EQ(bar->backgroundColor().patternImage->size(), (ui::Size{375, 108}));
    bar->tableView(list, {0, 0});
    EXPECT_TRUE(bar->backgroundColor().isClear());
    bar->tableView(list, {0, 40});
    ui::input::tap(periods[0]);
    EXPECT_TRUE(bar->backgroundColor().isClear()) << "a period tap clears it too";

    auto kindOnly = std::make_shared<KindOnlyDelegate>();
    auto quiet = RankScreenView::create({0, 0, 375, 108}, kindOnly, true, true);
    // KindOnlyDelegate overrides neither goBack nor periodChange, so these taps end in the base
    // class's own versions. The count stays at the 1 reported during creation.
    ui::input::tap(quiet->goBackBtn());
    ui::input::tap(quiet->periodButtons()[1]);
    EXPECT_EQ(kindOnly->kinds, 1);
}

}  // namespace vyx::rank_views_test
