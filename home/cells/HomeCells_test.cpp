/*
 * Checks how three home cells turn records into what they show: the anchor tile, the lobby tile
 * and the followed row. The cases start from one common anchor record and change single fields of
 * it, then build a model, hand it to a new cell and read the views back. They cover the loose
 * forms a field can arrive in, such as text, booleans, empty strings and JSON null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/cells/FocusTableCell.h"
#include "home/cells/LobbyCollectionItem.h"
#include "home/cells/OnlineAnchorItem.h"
#include "home/records/HomePage_FocusModel.h"
#include "home/records/HomePage_HotModel.h"
#include "home/records/HomePage_LiveModel.h"
#include "home/records/HomePage_LobbyModel.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::home_cells_test {

// The base record for all the cases. Its place and province differ on purpose for the area test:
// 杭州 or 浙江 on the tile tells which of the two fields was read.
const core::Json kAnchor = {{"userid", "7"},      {"nickname", "小鹿"}, {"showcover", "https://img.example/c.jpg"},
                            {"viewernum", "1288"}, {"gender", "2"},     {"age", "23"},
                            {"place", "杭州"},     {"province", "浙江"}, {"heat", "25"}};

// Takes the record by value and returns the changed copy, so kAnchor stays as it is and calls can
// be nested to change several fields. A key the record lacks is added, as happens with is_start
// and gxqm.
core::Json with(core::Json record, const char* key, core::Json value) {
    record[key] = std::move(value);
    return record;
}

class HomeCellsTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Replaces the shared loader so that parsing a record with a cover starts no real
        // download.
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
};

// Hot records name their area by place, latest and followed ones by province. An empty string, the
// text "null" and a JSON null must all end as 火星.
TEST_F(HomeCellsTest, TheAnchorTileShowsTheAreaItsRecordNamesOrMars) {
    struct Case {
        const char* what;
        core::ObjectPtr record;
        std::string area;
    };
    const std::vector<Case> cases = {
        {"hot: place", HomePage_HotModel::modelWithDictionary(kAnchor), "杭州"},
        {"hot: empty place", HomePage_HotModel::modelWithDictionary(with(kAnchor, "place", "")), "火星"},
        {"latest: province", HomePage_LiveModel::modelWithDictionary(kAnchor), "浙江"},
        {"latest: province \"null\"", HomePage_LiveModel::modelWithDictionary(with(kAnchor, "province", "null")), "火星"},
        {"followed: province", HomePage_FocusDetailModel::modelWithDictionary(kAnchor), "浙江"},
        {"followed: no province", HomePage_FocusDetailModel::modelWithDictionary(with(kAnchor, "province", nullptr)),
         "火星"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tile = std::make_shared<OnlineAnchorItem>();
        tile->parseEntity(c.record);
        EXPECT_EQ(tile->liveRommAreaLabel()->text(), c.area);
        // The other fields are checked in each case too, so a change to the area handling can't
        // quietly disturb them.
        EXPECT_EQ(tile->liveRoomNameLabel()->text(), "小鹿");
        EXPECT_EQ(tile->liveRoomViewNumsLabel()->text(), "1288");
        EXPECT_EQ(tile->liveRoomCoverImageV()->imageURL(), "https://img.example/c.jpg");
        EXPECT_NE(tile->liveRoomLevelImageV()->image(), nullptr);
        EXPECT_TRUE(tile->liveRoomTypeImageV()->isHidden());
    }
}

// The tile stores a lobby record as its entity but draws nothing from it. The lobby record carries
// another nickname, so the name check would fail if the tile had read it.
TEST_F(HomeCellsTest, TheAnchorTileGivenALobbyRecordKeepsWhatItShowed) {
    auto tile = std::make_shared<OnlineAnchorItem>();
    tile->parseEntity(HomePage_LiveModel::modelWithDictionary(kAnchor));
    auto lobby = HomePage_LobbyModel::modelWithDictionary(with(kAnchor, "nickname", "别人"));
    tile->parseEntity(lobby);
    EXPECT_EQ(tile->entity(), lobby);
    EXPECT_EQ(tile->liveRoomNameLabel()->text(), "小鹿");
    EXPECT_EQ(tile->liveRommAreaLabel()->text(), "浙江");
}

// On air the label shows the heat, otherwise the resting text. Both "1" and true count as on air,
// "0" and null as off. The last case pins down that an empty heat on air stays empty and doesn't
// fall back to the resting text.
TEST_F(HomeCellsTest, TheLobbyTileShowsTheHeatOnlyOnAir) {
    struct Case {
        core::Json isStart;
        core::Json heat;
        std::string shown;
    };
    for (const auto& c : std::vector<Case>{{"1", "25", "25"}, {"0", "25", "休息中..."}, {nullptr, "25", "休息中..."},
                                           {true, "", ""}}) {
        SCOPED_TRACE(c.isStart.dump() + " " + c.heat.dump());
        auto tile = std::make_shared<LobbyCollectionItem>();
        tile->parseEntity(HomePage_LobbyModel::modelWithDictionary(with(with(kAnchor, "is_start", c.isStart), "heat", c.heat)));
        EXPECT_EQ(tile->watchNumLabel()->text(), c.shown);
        // Name and cover are expected whether or not the anchor is on air.
        EXPECT_EQ(tile->anchorNameLabel()->text(), "小鹿");
        EXPECT_EQ(tile->anchorCoverImageV()->imageURL(), "https://img.example/c.jpg");
    }
}

// The signature and the live mark are independent: the third case has no usable signature yet is
// on air. An empty string, the text "(null)" and a JSON null all count as no signature.
TEST_F(HomeCellsTest, TheFollowedRowShowsTheSignatureOrItsStandInAndTheLiveMarkOnAir) {
    struct Case {
        core::Json gxqm;
        core::Json isStart;
        std::string saying;
        bool live;
    };
    for (const auto& c : std::vector<Case>{{"每晚八点", "1", "每晚八点", true},
                                           {"", "0", "TA好像什么都没有说过...", false},
                                           {"(null)", true, "TA好像什么都没有说过...", true},
                                           {nullptr, nullptr, "TA好像什么都没有说过...", false}}) {
        SCOPED_TRACE(c.gxqm.dump());
        auto row = std::make_shared<FocusTableCell>();
        row->parseEntity(HomePage_FocusDetailModel::modelWithDictionary(
            with(with(kAnchor, "gxqm", c.gxqm), "is_start", c.isStart)));
        EXPECT_EQ(row->userSayingLabel()->text(), c.saying);
        // The view reports being hidden, the opposite of the live flag in the case.
        EXPECT_EQ(row->inLiveImageV()->isHidden(), !c.live);
        EXPECT_EQ(row->nameLabel()->titleForState(ui::ControlState::Normal), "小鹿");
    }
}

}  // namespace vyx::home_cells_test
