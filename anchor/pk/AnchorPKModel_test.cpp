#include "anchor/pk/AnchorPKModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "anchor/pk/AnchorPKEndModel.h"
#include "anchor/pk/AnchorPKScheduleModel.h"

namespace vyx::anchor_pk_model_test {

TEST(AnchorPKRecordsTest, APKStartGivesTheSameLengthWhetherSentAsTextOrNumber) {
    for (const core::Json& time : {core::Json("300"), core::Json(300)}) {
        auto event = AnchorPKModel::modelWithDictionary({{"type", 5}, {"time", time}});
        EXPECT_EQ(event->type, "5");
        EXPECT_EQ(event->time, "300") << time.dump();
    }
}

TEST(AnchorPKRecordsTest, RecordsReadTheServersOwnSpellings) {
    auto result = AnchorPKEndModel::modelWithDictionary({{"type", "6"}, {"winner", "10086"}, {"fail", "10230"},
                                                         {"winnerponit", 5200}, {"failpoint", "3100"},
                                                         {"winnerimg", "w.png"}, {"failimg", "f.png"},
                                                         {"punishment", 120}});
    EXPECT_EQ(result->winnerponit, "5200");
    EXPECT_EQ(result->failpoint, "3100");
    EXPECT_EQ(result->punishment, "120");

    auto points = AnchorPKScheduleModel::modelWithDictionary(
        {{"mainponit", "88"}, {"fromponit", 120}, {"mainuserid", "10230"}, {"fromuserid", "10086"}});
    EXPECT_EQ(points->mainponit, "88");
    EXPECT_EQ(points->fromponit, "120");
    EXPECT_EQ(points->mainuserid, "10230");

    auto opponent = AnchorPKModel::modelWithDictionary(
        {{"avatar", "a.png"}, {"tousernickname", "阿狸"}, {"tousernumber", 8950}, {"heat", "12"}});
    EXPECT_EQ(opponent->tousernumber, "8950");
    EXPECT_EQ(opponent->tousernickname, "阿狸");
}

TEST(AnchorPKRecordsTest, DataThatIsNoDictionaryGivesEmptyRecords) {
    const std::vector<core::Json> data = {nullptr, "p", core::Json::array({1, 2}), 6};
    for (const auto& value : data) {
        EXPECT_TRUE(AnchorPKModel::modelWithDictionary(value)->type.empty()) << value.dump();
        EXPECT_TRUE(AnchorPKEndModel::modelWithDictionary(value)->winner.empty()) << value.dump();
        EXPECT_TRUE(AnchorPKScheduleModel::modelWithDictionary(value)->mainponit.empty()) << value.dump();
    }
}

}  // namespace vyx::anchor_pk_model_test
