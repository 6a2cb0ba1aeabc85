/*
 * Checks how the PK records read frame data and how `selectPKType` sends requests and reports
 * replies. The record tests work on plain JSON. The service tests go through an app server
 * fixture: they script a reply or take its own, wait for the completion on the main run loop and
 * look at the requests that were received.
 */
#include "anchor/pk/AnchorPKModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "anchor/pk/AnchorPKEndModel.h"
#include "anchor/pk/AnchorPKScheduleModel.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/net/Reachability.h"
#include "testing/AppServerTest.h"

namespace vyx::anchor_pk_model_test {

using devserver::AppServerReply;

TEST(AnchorPKRecordsTest, FrameDataBecomesTextFieldsAndAnEventNumber) {
    struct Case {
        std::string what;
        core::Json data;
        int64_t type;
        std::string time;
    };
    // The same value arrives as text in one row and as a number in another, and must read alike.
    // The last row wraps a good object in a list, which must not be unwrapped.
    const std::vector<Case> cases = {
        {"time as text", {{"type", 5}, {"time", "300"}}, 5, "300"},
        {"time as a number", {{"type", "5"}, {"time", 300}}, 5, "300"},
        {"a type with trailing letters", {{"type", "5x"}}, 5, ""},
        {"a type without digits", {{"type", "abc"}}, 0, ""},
        {"no data", nullptr, 0, ""},
        {"data as a list", core::Json::array({{{"type", 5}}}), 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto event = AnchorPKModel::modelWithDictionary(c.data);
        EXPECT_EQ(core::text::integerValue(event->type), c.type);
        EXPECT_EQ(event->time, c.time);
        // Data that is not an object still gives a model, never null, so readers can use the
        // pointer straight away; the empty JSON shows that no field was filled. All four record
        // types are held to this.
        if (!c.data.is_object()) {
            EXPECT_TRUE(event->modelToJSONObject().empty());
            EXPECT_TRUE(AnchorPKEndModel::modelWithDictionary(c.data)->modelToJSONObject().empty());
            EXPECT_TRUE(AnchorPKScheduleModel::modelWithDictionary(c.data)->modelToJSONObject().empty());
            EXPECT_TRUE(AnchorAssignPKModel::modelWithDictionary(c.data)->modelToJSONObject().empty());
        }
    }
}

TEST(AnchorPKRecordsTest, RecordsReadTheServersOwnSpellings) {
    // Numbers and texts are mixed on purpose: 5200 and 120 come as numbers and must read as "5200"
    // and "120".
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

    // The record has no "heat" field, and the extra key must not disturb the others.
    auto opponent = AnchorPKModel::modelWithDictionary(
        {{"avatar", "a.png"}, {"tousernickname", "阿狸"}, {"tousernumber", 8950}, {"heat", "12"}});
    EXPECT_EQ(opponent->tousernumber, "8950");
    EXPECT_EQ(opponent->tousernickname, "阿狸");
}

// Holds the three arguments of one completion so that a test can check them after the wait.
struct Answer {
    bool ok = false;
    std::string message;
    std::shared_ptr<AnchorAssignPKModel> invited;
};

class PKServicesTest : public vyx::testing::AppServerTest {
protected:
    // Turns the asynchronous request into a plain call by running the main loop until the
    // completion has fired. The completion writes to a local variable, so the wait has to come
    // before the return. It suits only requests that do complete: kind 2 without a number would
    // fail the expectation.
    Answer select(int64_t kind, const core::Json& number) {
        std::optional<Answer> answer;
        AnchorPKModel::selectPKType(kind, number, [&answer](bool ok, const std::string& message, const auto& invited) {
            answer = Answer{ok, message, invited};
        });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); }));
        // If no answer came, the failure is already recorded and the caller gets a refusal with no
        // text and no anchor.
        return answer.value_or(Answer{});
    }
};

TEST_F(PKServicesTest, TheReplysStatusIsReadAsATruthValue) {
    struct Case {
        core::Json status;
        bool ok;
    };
    // " +007" counts as true because the blank, the sign and the zeros end in a 7, while "0", 0
    // and null are false. Words such as "Yes" are true as well.
    const std::vector<Case> cases = {{" +007", true}, {"0", false},  {"Yes", true},  {"true", true},
                                     {"200", true},   {1, true},     {nullptr, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.dump());
        // The envelope's own 200 stays fixed, so only the inner status can change `ok`.
        answerWith("App.Seeding.Randpk", AppServerReply::envelope(200, "", {{"status", c.status}, {"msg", "好"}}));
        const auto answer = select(AnchorPKModel::kRandomPK, nullptr);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.message, "好");
        EXPECT_FALSE(answer.invited);
    }
    // Here the key is absent altogether, unlike the null in the table, and must read as false too.
    answerWith("App.Seeding.Randpk", AppServerReply::envelope(200, "", {{"msg", "没有状态"}}));
    EXPECT_FALSE(select(AnchorPKModel::kRandomPK, nullptr).ok) << "a missing status";
}

TEST_F(PKServicesTest, ARandomPKSendsTheServiceNameOnly) {
    // The number is given on purpose: a random request must drop it.
    const auto answer = select(AnchorPKModel::kRandomPK, "8950");
    EXPECT_TRUE(answer.ok);
    EXPECT_FALSE(answer.message.empty());
    const auto sent = requestsFor("App.Seeding.Randpk");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent.front().accepted()) << sent.front().rejection;
    // Names that the client adds to the request by itself; `selectPKType` sets none of them. They
    // are filtered out below so that only its own parameters are compared.
    const std::set<std::string> common = {"request_number", "device", "version", "x", "token", "timestamp", "signature"};
    std::vector<std::string> own;
    for (const auto& [name, value] : sent.front().parameters) {
        if (!common.count(name)) own.push_back(name);
    }
    // Comparing the whole list catches a leaked "tousernumber" as well as a lost "service".
    EXPECT_EQ(own, std::vector<std::string>{"service"});
}

TEST_F(PKServicesTest, AnInvitationWithoutANumberSendsNothingAndNeverAnswers) {
    // Outlives both calls below, whose completions hold it by reference.
    int answers = 0;
    for (const core::Json& number : {core::Json(""), core::Json(nullptr)}) {
        AnchorPKModel::selectPKType(AnchorPKModel::kAssignPK, number, [&](bool, const std::string&, const auto&) {
            ++answers;
        });
    }
    // A valid invitation follows the two silent ones. Waiting for its answer runs the main loop,
    // which gives a wrongly sent request the chance to show up in the counter or in the list of
    // requests.
    const auto answer = select(AnchorPKModel::kAssignPK, "8950");
    EXPECT_EQ(answers, 0);
    const auto sent = requestsFor("App.Seeding.Appointpk");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().parameter("tousernumber"), "8950");
    // Stops the test on a refusal, before the anchor is read through the pointer.
    ASSERT_TRUE(answer.ok) << answer.message;
    EXPECT_EQ(answer.invited->toroomnumber, "8950");
    EXPECT_EQ(answer.invited->touserid, "10230");
    EXPECT_FALSE(answer.invited->nickname.empty());
}

TEST_F(PKServicesTest, AnInvitationHandsOverTheInvitedAnchorEvenWhenRefused) {
    // This number gets a refusal without anchor data, so the model is there but has no field
    // filled.
    const auto unknown = select(AnchorPKModel::kAssignPK, "1");
    EXPECT_FALSE(unknown.ok);
    EXPECT_FALSE(unknown.message.empty());
    ASSERT_TRUE(unknown.invited);
    EXPECT_TRUE(unknown.invited->modelToJSONObject().empty());

    answerWith("App.Seeding.Appointpk",
               AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "对方正忙"},
                                                  {"touserinfo", {{"nickname", "阿狸"}, {"toroomnumber", 8950},
                                                                  {"touserid", "10230"}, {"avatar", "a.png"}}}}));
    // The number goes in as JSON 8950 here, not as text. The scripted refusal carries full anchor
    // data, which must come through although `ok` is false.
    const auto busy = select(AnchorPKModel::kAssignPK, 8950);
    EXPECT_FALSE(busy.ok);
    EXPECT_EQ(busy.message, "对方正忙");
    ASSERT_TRUE(busy.invited);
    EXPECT_EQ(busy.invited->nickname, "阿狸");
    EXPECT_EQ(busy.invited->toroomnumber, "8950");
    EXPECT_EQ(busy.invited->avatar, "a.png");
}

TEST_F(PKServicesTest, AFailedRequestAnswersNoWithTheClientsMessage) {
    // The inner status of 1 would mean success, but the envelope's 700 comes first: the data is
    // not read, and the anchor is null instead of an empty model.
    answerWith("App.Seeding.Appointpk", AppServerReply::envelope(700, "服务繁忙", {{"status", 1}}));
    const auto refused = select(AnchorPKModel::kAssignPK, "8950");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "服务繁忙");
    EXPECT_FALSE(refused.invited);

    // Set after the first half, which needs the network. From here both kinds must fail with the
    // client's own text, and the invitation gives no anchor either.
    net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::NotReachable);
    for (const int64_t kind : {AnchorPKModel::kRandomPK, AnchorPKModel::kAssignPK}) {
        const auto offline = select(kind, "8950");
        EXPECT_FALSE(offline.ok);
        EXPECT_EQ(offline.message, "网络出现了一点小问题");
        EXPECT_FALSE(offline.invited);
    }
}

}  // namespace vyx::anchor_pk_model_test
