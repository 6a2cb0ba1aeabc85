/*
 * Calls the profile handlers directly, with no server in between, and reads the effect back
 * through the answers the app would get. A request built by hand goes to a ProfileEdits handler
 * together with the edit callback, which routes the change into the UserCentre's account record.
 * The own record and the own page are then asked for again, so an edit counts only when both show
 * it. SetUp makes a new centre for each test, while the steps inside the edit and upload tests
 * build on one another and depend on their order.
 */
#include "devserver/ProfileEdits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devserver/FixtureFiles.h"
#include "devserver/UserCentre.h"
#include "platform/core/Json.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::profile_edits_test {

constexpr const char* kToken = "anchor-token-20001";
constexpr const char* kUserId = "20001";

class ProfileEditsTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        vyx::testing::AppTest::SetUp();
        std::filesystem::create_directories(files());
        centre = std::make_shared<UserCentre>(VYX_DEVSERVER_FIXTURES, files(), "http://127.0.0.1:1/");
        // The callback captures the fixture and looks up centre at each call, so centre must be
        // set before a handler uses it. The request is passed on because its token picks the
        // account to change.
        edit = [this](const RecordedRequest& r, const auto& change) { return centre->editAccount(r, change); };
    }
    std::filesystem::path files() const { return home() / "served"; }
    static RecordedRequest asking(const char* service, Parameters parameters, const std::string& token = kToken) {
        RecordedRequest request;
        request.service = service;
        request.parameters = {{"service", service}, {"token", token}};
        for (auto& p : parameters) request.parameters.push_back(std::move(p));
        return request;
    }
    // The part name decides whether a handler finds its file: "avatar" suits Uploadtou, while
    // "cover" sent there is refused. The bytes are arbitrary text that the upload test later
    // compares with the kept file.
    static RecordedRequest uploading(const char* service, const std::string& part) {
        auto request = asking(service, {});
        request.multipart = true;
        request.files.push_back({part, part + ".png", "image/png", "JPEG-BYTES"});
        return request;
    }
    static core::Json reply(const AppServerReply& r) { return core::json::parse(r.body); }
    core::Json own() const { return reply(centre->myinfo(asking("App.User.Myinfo", {})))["data"]; }
    // The page is asked for by the account it belongs to: the token and "touserid" both name user
    // 20001.
    core::Json ownPage() const {
        const auto request = asking("App.User.Userinfo", {{"touserid", kUserId}});
        return reply(centre->userPages()->userinfo(request, centre->accountFor(request)))["data"]["userinfo"];
    }
    core::Json update(const char* field, const std::string& value, const std::string& token = kToken) {
        return reply(centre->profileEdits()->updateUser(asking("App.User.UpdateUser", {{"data", value}, {"choice", field}}, token), edit));
    }

    std::shared_ptr<UserCentre> centre;
    ProfileEdits::AccountEdit edit;
};

TEST_F(ProfileEditsTest, AcceptedEditsShowInTheOwnRecordAndPageWhileRefusalsChangeNothing) {
    struct Case {
        const char* field;
        std::string value;
        int status;
        std::string stored;  // under the field afterwards
    };
    // Rows run in order on one centre, so a refusal must leave what was stored before it: the
    // refused nickname still reads as the row above set it. 1798675200 is 20818 whole days after
    // the epoch, which gives 2026-12-31. City ids count from 01 within their province, as 3101
    // does in 31, so 2306 lies past the five cities of province 23.
    const std::vector<Case> cases = {
        {"nickname", "新昵称", 1, "新昵称"},
        {"nickname", ProfileEdits::kRefusedNickname, 0, "新昵称"},
        {"gxqm", "", 0, "每晚八点不见不散"},
        {"birthday", "1798675200", 1, "2026-12-31"},
        {"province", "23,2303", 1, "四川,四川南城"},
        {"province", "23,2306", 0, "四川,四川南城"},
        {"usernumber", "1", 0, "900200"},
        {"gender", "0", 1, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        const auto answer = update(c.field, c.value);
        // A refused edit still answers code 200 and tells the refusal in data's "status"; only the
        // unknown token further down changes the code itself.
        EXPECT_EQ(answer["code"], 200);
        EXPECT_EQ(answer["data"]["status"], c.status);
        EXPECT_FALSE(answer["data"]["msg"].get<std::string>().empty());
        EXPECT_EQ(own()[c.field], c.stored);
        EXPECT_EQ(ownPage()[c.field], c.stored);
    }
    EXPECT_EQ(update("nickname", "谁", "nobody")["code"], 409);
    centre->reset();
    EXPECT_EQ(own()["nickname"], "主播小夏");
}

TEST_F(ProfileEditsTest, UploadsAreKeptUnderFilesAndCoversGoByTheirIds) {
    auto& edits = *centre->profileEdits();
    const auto avatar = reply(edits.uploadAvatar(uploading("App.User.Uploadtou", "avatar"), edit))["data"];
    ASSERT_EQ(avatar["status"], 1);
    const std::string url = avatar["imgurl"];
    EXPECT_EQ(own()["avatar"], url);
    // The last segment of the answered address is the file's name in the served folder, so the
    // bytes can be read straight from disk.
    EXPECT_EQ(FixtureFiles::textOrEmpty(files() / url.substr(url.rfind('/') + 1)), "JPEG-BYTES");
    EXPECT_EQ(reply(edits.uploadAvatar(uploading("App.User.Uploadtou", "cover"), edit))["data"]["status"], 0);

    std::vector<std::string> ids;
    for (int k = 0; k < 3; ++k) {
        const auto added = reply(edits.uploadCover(uploading("App.User.Uploadcover", "cover"), edit));
        ASSERT_EQ(added["code"], 200);
        ASSERT_EQ(added["data"]["coverlist"].size(), 1u);
        ids.push_back(added["data"]["coverlist"][0]["id"]);
    }
    // Three covers are the limit, so this one is refused, and the page's list below must still
    // hold three.
    EXPECT_EQ(reply(edits.uploadCover(uploading("App.User.Uploadcover", "cover"), edit))["code"], 400) << "a fourth";
    EXPECT_EQ(ownPage()["show_list"].size(), 3u);

    EXPECT_EQ(reply(edits.deleteCover(asking("App.User.Delusercover", {{"coverid", ids[1]}}), edit))["code"], 200);
    // The same id again is now unknown, which shows that the first call really removed it.
    EXPECT_EQ(reply(edits.deleteCover(asking("App.User.Delusercover", {{"coverid", ids[1]}}), edit))["code"], 400);
    const auto listed = reply(edits.covers(asking("App.User.Usercover", {{"touserid", kUserId}})))["data"];
    ASSERT_EQ(listed["list"].size(), 2u);
    // The first and third covers keep their ids and order; removing the middle one renumbers
    // nothing.
    EXPECT_EQ(listed["list"][0]["id"], ids[0]);
    EXPECT_EQ(listed["list"][1]["id"], ids[2]);
    EXPECT_EQ(ownPage()["show_list"].size(), 2u);
}

TEST_F(ProfileEditsTest, ThirtyOneProvincesOfFiveCities) {
    auto& edits = *centre->profileEdits();
    const auto provinces = reply(edits.provinces(asking("App.User.Getprovince", {})))["data"]["list"];
    ASSERT_EQ(provinces.size(), 31u);
    EXPECT_EQ(provinces[30]["name_chs"], "新疆");
    const auto cities = reply(edits.cities(asking("App.User.Getcity", {{"parentid", "31"}})))["data"]["list"];
    ASSERT_EQ(cities.size(), 5u);
    EXPECT_EQ(cities[0]["location_id"], "3101");
    EXPECT_EQ(cities[0]["parent_id"], "31");
    // 0 and 32 lie just outside the ids 1 to 31, and the empty text is no id at all.
    for (const char* unknown : {"0", "32", ""}) {
        EXPECT_EQ(reply(edits.cities(asking("App.User.Getcity", {{"parentid", unknown}})))["code"], 400) << unknown;
    }
}

}  // namespace vyx::devserver::profile_edits_test
