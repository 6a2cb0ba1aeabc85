/*
 * Checks how a gift record moves between JSON and its fields. One test reads a frame's data,
 * nested effect part included, into a record; the other writes out a record that holds nothing but
 * that part and looks at which keys appear.
 */
#include "gifts/records/ReceiveGiftModel.h"

#include <gtest/gtest.h>

namespace vyx::receive_gift_model_test {

TEST(ReceiveGiftModelTest, AGiftFramesDataGivesTheGiftWithItsEffectPart) {
    const core::Json data = {
        {"giftnum", 3},  {"nickname", "星河"}, {"tonickname", "小鹿"}, {"level", "18"}, {"userid", "20001"},
        {"giftprice", "500"}, {"action", "1"}, {"avatar", "https://img.vyxlive.example/avatar/20001.png"},
        {"time", 1765900800123}, {"heat", "3401"},
        {"giftinfo", {{"gifturl", "https://img.vyxlive.example/gift/205.zip"}, {"gifflash", "rocket.svga"},
                      {"giftname", "火箭"}, {"giftid", 205}, {"version", 2},
                      {"giftimg", "https://img.vyxlive.example/gift/205.png"}}}};
    auto gift = ReceiveGiftModel::modelWithDictionary(data);
    // Counts and ids are held as text whichever way they arrive: the number 3 reads as "3" and
    // giftid 205 as "205", while time stays a number.
    EXPECT_EQ(gift->giftnum, "3");
    EXPECT_EQ(gift->userid, "20001");
    EXPECT_EQ(gift->action, "1");
    EXPECT_EQ(gift->time, 1765900800123);
    // The data has no key for either flag, so both must fall back to false.
    EXPECT_FALSE(gift->haveExist);
    EXPECT_FALSE(gift->isNeedGIFTEffect);
    ASSERT_TRUE(gift->giftinfo);
    EXPECT_EQ(gift->giftinfo->giftid, "205");
    EXPECT_EQ(gift->giftinfo->version, "2");
    EXPECT_EQ(gift->giftinfo->gifflash, "rocket.svga");
}

TEST(ReceiveGiftModelTest, AMountTravelsAsARecordHoldingOnlyItsEffectPart) {
    auto mount = ReceiveGiftModel::create();
    mount->giftinfo = ReceiveGiftInfoModel::modelWithDictionary(
        {{"gifturl", "https://img.vyxlive.example/gift/car_301.zip"}, {"gifflash", "car_301.svga"}, {"giftid", "301"}});

    const core::Json dictionary = mount->modelToJSONObject();
    EXPECT_EQ(dictionary.at("giftinfo"),
              (core::Json{{"gifturl", "https://img.vyxlive.example/gift/car_301.zip"}, {"gifflash", "car_301.svga"},
                          {"giftid", "301"}}));
    // Flags are written even when false, whereas text that was never set leaves no key at all.
    EXPECT_EQ(dictionary.at("haveExist"), false);
    EXPECT_EQ(dictionary.at("isNeedGIFTEffect"), false);
    for (const char* text : {"giftnum", "nickname", "userid", "action", "avatar"}) {
        EXPECT_FALSE(dictionary.contains(text)) << text;
    }
}

}  // namespace vyx::receive_gift_model_test
