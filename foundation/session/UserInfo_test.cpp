/*
 * Tests the stored user record through the user defaults, the shared object, the posted
 * notifications and the tips on the window. The fixture collects notification names in a list that
 * `takePosted` empties, so a test can check what one step posted. Records are put in place either
 * by `storeRecord`, which writes the text directly, or by `insertLoginInfo`, which also counts and
 * posts. Most tests run a table of cases, with a null expectation standing for a refused change.
 * Tips queued on the main queue show up after the run loop is drained.
 */
#include "foundation/session/UserInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/JsonConversion.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::user_info_test {

class UserInfoTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Tips are looked up among this window's subviews, so it has to be key and visible before
        // a test triggers one.
        window_ = ui::Window::create();
        window_->setRootViewController(ui::ViewController::create());
        window_->makeKeyAndVisible();
        observer_ = std::make_shared<core::Object>();
        auto& center = core::NotificationCenter::defaultCenter();
        for (const char* name : {kUserLoginStateUpdateNTSNames, kUserUpdateUserInformationNTSNames}) {
            // Appends in posting order, so comparing the whole list also catches a notification
            // posted twice.
            center.addObserver(observer_, name, [this](const core::Notification& n) { posted_.push_back(n.name); });
        }
    }

    // Reads the store itself and not the shared object, so a test sees what was written even when
    // no refresh has run. Answers null when nothing is stored.
    static core::Json storedRecord() {
        return JsonConversion::coversionObject(store::UserDefaults::standard().objectForKey(kUserInformationKey));
    }
    // Bypasses `insertLoginInfo`: nothing is posted and the login count does not move, so the
    // stamps already taken keep their count.
    static void storeRecord(const core::Json& record) {
        store::UserDefaults::standard().setString(JsonConversion::conversionReadableJSONString(record),
                                                  kUserInformationKey);
    }
    // Hands over the names gathered so far and starts an empty list, so two calls in a row give
    // the second one nothing.
    std::vector<std::string> takePosted() { return std::exchange(posted_, {}); }

    // The texts of the tips on the main window.
    std::vector<std::string> tips() const {
        std::vector<std::string> texts;
        for (const auto& view : window_->subviews()) {
            auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view);
            if (!hud) continue;
            // Joins both labels, so the check does not depend on which of the two carries the
            // message.
            texts.push_back(hud->label()->text() + hud->detailsLabel()->text());
        }
        return texts;
    }

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<core::Object> observer_;
    std::vector<std::string> posted_;
};

TEST_F(UserInfoTest, LoggedInOnlyWhileTheStoredTextIsANonEmptyDictionary) {
    struct Case {
        const char* what;
        core::Json stored;  // null: nothing stored
        bool loggedIn;
    };
    // The texts go into the store as they are, including the broken JSON. The list and the JSON
    // text parse well but are no dictionaries, which separates "is JSON" from "is a login".
    const std::vector<Case> cases = {
        {"nothing stored", nullptr, false},
        {"an empty text", "", false},
        {"text that is no JSON", "{\"userid\": ", false},
        {"an empty dictionary", "{}", false},
        {"a list", "[{\"userid\": \"7\"}]", false},
        {"a JSON text", "\"7\"", false},
        {"a dictionary", "{\"userid\": \"7\"}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store::UserDefaults::standard().setObject(c.stored, kUserInformationKey);
        EXPECT_EQ(UserInfo::sharedUserInfo()->isLoginState, c.loggedIn);
    }
}

TEST_F(UserInfoTest, FieldsReadTheRecordThroughTheValidityFilter) {
    // Mixes the kinds of value a server may send: a number for the id, the placeholders "(null)"
    // and "null", a real null, and a number as text for `applysign_pass`.
    storeRecord({{"userid", 1024},
           {"nickname", "(null)"},
           {"avatar", nullptr},
           {"level", "null"},
           {"balance", "300"},
           {"shouyi", "(null)"},
           {"tgurl", "https://m.vyxlive.example/tg"},
           {"applysign_pass", "2"},
           {"usersign", {{"sdkid", "im7"}, {"usersign", "sig"}}}});
    auto user = UserInfo::sharedUserInfo();
    EXPECT_TRUE(user->isLoginState);
    EXPECT_EQ(user->userid, "1024");
    EXPECT_EQ(user->nickname, "");
    EXPECT_EQ(user->avatar, "");
    EXPECT_EQ(user->level, "");
    EXPECT_EQ(user->balance, "300");
    // The same "(null)" that empties `nickname` survives here, because this row of the field table
    // skips the filter.
    EXPECT_EQ(user->shouyi, "(null)") << "taken as stored";
    EXPECT_EQ(user->tgurl, "https://m.vyxlive.example/tg");
    EXPECT_EQ(user->applysign_pass, 2);
    ASSERT_TRUE(user->usersign);
    EXPECT_EQ(user->usersign->sdkid, "im7");
    EXPECT_EQ(user->usersign->usersign, "sig");
    // Compares pointers: the second call refreshes the object already held and makes no new one.
    EXPECT_EQ(UserInfo::sharedUserInfo(), user) << "one shared object";

    struct SexCase {
        core::Json gender;
        std::string sex;
    };
    // The null case leaves the key out of the record. It, the empty text and "x" read as the
    // integer 0 and so fall together with "0".
    const std::vector<SexCase> sexes = {{nullptr, "女"}, {"0", "女"}, {"", "女"}, {"x", "女"},
                                        {"1", "男"},     {1, "男"},   {"2", "保密"}};
    for (const auto& c : sexes) {
        SCOPED_TRACE(c.gender.dump());
        core::Json record = {{"userid", "7"}};
        if (!c.gender.is_null()) record["gender"] = c.gender;
        storeRecord(record);
        EXPECT_EQ(UserInfo::sharedUserInfo()->sex, c.sex);
    }
}

TEST_F(UserInfoTest, InsertingARecordDropsTheTokenAndPostsByAction) {
    const core::Json login = {{"userid", "7"}, {"token", "t-7"}, {"nickname", "晓月"}};
    EXPECT_TRUE(UserInfo::insertLoginInfo(login, 0));
    EXPECT_EQ(takePosted(), std::vector<std::string>{kUserLoginStateUpdateNTSNames});
    // Compares the raw stored text, so a token left anywhere in it would fail the check.
    EXPECT_EQ(store::UserDefaults::standard().stringForKey(kUserInformationKey),
              JsonConversion::conversionReadableJSONString({{"userid", "7"}, {"nickname", "晓月"}}));

    EXPECT_TRUE(UserInfo::insertLoginInfo(login, 1));
    EXPECT_EQ(takePosted(), std::vector<std::string>{kUserUpdateUserInformationNTSNames});

    // An unknown action separates the two results: the answer reports the write, while the
    // notification and the tip depend on the action.
    EXPECT_TRUE(UserInfo::insertLoginInfo(login, 2)) << "stored all the same";
    EXPECT_TRUE(takePosted().empty());
    EXPECT_EQ(tips(), std::vector<std::string>{"登录失败,请重试.."});

    // The post follows from the action alone, whatever the record holds, so observers have to ask
    // `isLoginState` and can't take this notification as proof of a login.
    EXPECT_TRUE(UserInfo::insertLoginInfo(core::Json::object(), 0));
    EXPECT_EQ(takePosted(), std::vector<std::string>{kUserLoginStateUpdateNTSNames});
    EXPECT_FALSE(UserInfo::sharedUserInfo()->isLoginState) << "an empty record is no login";
}

TEST_F(UserInfoTest, AStoreThatCannotBeWrittenPostsNothing) {
    // A plain file takes the place of the Preferences folder, so the defaults can't be written
    // there and `synchronize` reports failure.
    writeFile(home() / "Preferences", "a file where the folder should be");
    EXPECT_FALSE(UserInfo::insertLoginInfo({{"userid", "7"}}, 0));
    EXPECT_TRUE(takePosted().empty());
    EXPECT_EQ(tips(), std::vector<std::string>{"登录失败,请重试.."});
}

TEST_F(UserInfoTest, UpdatesRewriteTheRecordOnlyWhileLoggedIn) {
    struct Case {
        const char* what;
        std::function<bool()> update;
        core::Json changes;  // the keys the update sets
    };
    // Each lambda takes its stamp when it is called, not when the table is built, so the same case
    // can run once logged out and once logged in.
    const std::vector<Case> cases = {
        {"a field from a number", [] { return UserInfo::updateDBField(UserInfo::currentLogin(), "age", 3); }, {{"age", "3"}}},
        {"a field from a text", [] { return UserInfo::updateDBField(UserInfo::currentLogin(), "gxqm", "你好"); }, {{"gxqm", "你好"}}},
        {"a spend of the whole balance", [] { return UserInfo::updateUserBanlance(UserInfo::currentLogin(), -100); }, {{"balance", "0"}}},
        {"a top-up", [] { return UserInfo::updateUserBanlance(UserInfo::currentLogin(), 50); }, {{"balance", "150"}}},
        {"the certification state", [] { return UserInfo::updateUserApplySign(UserInfo::currentLogin(), 2); }, {{"applysign_pass", 2}}},
        {"the birthday", [] { return UserInfo::updateUserBrithday(UserInfo::currentLogin(), "1999-01-02"); }, {{"birthday", "1999-01-02"}}},
        {"the phone", [] { return UserInfo::updateUserMobile(UserInfo::currentLogin(), "13800000000"); },
         {{"mobile", "13800000000"}, {"bindphone", "1"}}},
        {"the WeChat name", [] { return UserInfo::updateUserWechatNickName(UserInfo::currentLogin(), "阿月"); },
         {{"weixin_nickname", "阿月"}, {"bindwechat", "1"}}},
    };
    // The nested `usersign` is there to show that rewriting the record for one key carries the
    // structured values along.
    const core::Json record = {{"userid", "7"}, {"balance", "100"}, {"usersign", {{"sdkid", "im7"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The logged-out half comes first; its stamp has a current count and an empty id, so the
        // refusal comes from the absent record.
        store::UserDefaults::standard().removeObjectForKey(kUserInformationKey);
        EXPECT_FALSE(c.update());
        EXPECT_TRUE(storedRecord().is_null());
        EXPECT_TRUE(takePosted().empty());

        storeRecord(record);
        EXPECT_TRUE(c.update());
        core::Json expected = record;
        // Lays the changed keys over the original and compares whole records, so an update that
        // touched or lost another key would fail too.
        expected.update(c.changes);
        EXPECT_EQ(storedRecord(), expected);
        EXPECT_EQ(takePosted(), std::vector<std::string>{kUserUpdateUserInformationNTSNames});
    }
}

// A reply stores into the record of the login it was asked for, and only while that login
// lasts: every update, after every way a login can end or be replaced.
TEST_F(UserInfoTest, AnUpdateForALoginThatHasEndedChangesNothing) {
    using Stamp = UserInfo::LoginStamp;
    // Each update would succeed under a current stamp, so a refusal can be put down to the stamp.
    // The spend of 10 is covered by both 100 and 50, and the profile carries the id "7" that the
    // stamp names.
    const std::vector<std::pair<const char*, std::function<bool(const Stamp&)>>> updates = {
        {"a field", [](const Stamp& s) { return UserInfo::updateDBField(s, "gxqm", "旧的"); }},
        {"the profile", [](const Stamp& s) { return UserInfo::mergeUserRecord(s, {{"userid", "7"}, {"balance", "1"}}); }},
        {"the server's balance", [](const Stamp& s) { return UserInfo::storeServerBalance(s, 777777); }},
        {"a spend", [](const Stamp& s) { return UserInfo::updateUserBanlance(s, -10); }},
        {"the certification state", [](const Stamp& s) { return UserInfo::updateUserApplySign(s, 2); }},
        {"the birthday", [](const Stamp& s) { return UserInfo::updateUserBrithday(s, "1999-01-02"); }},
        {"the phone", [](const Stamp& s) { return UserInfo::updateUserMobile(s, "13800000000"); }},
        {"the WeChat name", [](const Stamp& s) { return UserInfo::updateUserWechatNickName(s, "阿月"); }},
    };
    // The ways differ in which check has to catch them. After the same user logs in again the ids
    // are equal and the count alone tells the logins apart. After another user's record is stored
    // with action 1 the count is unchanged and the id alone tells. The other cases advance the
    // count as well.
    const std::vector<std::pair<const char*, std::function<void()>>> meanwhile = {
        {"another user logged in after a logout",
         [] {
             UserInfo::logoutApp();
             UserInfo::insertLoginInfo({{"userid", "8"}, {"balance", "50"}}, 0);
         }},
        {"the same user logged in again",
         [] {
             UserInfo::logoutApp();
             UserInfo::insertLoginInfo({{"userid", "7"}, {"balance", "50"}}, 0);
         }},
        {"another user logged in over it", [] { UserInfo::insertLoginInfo({{"userid", "8"}, {"balance", "50"}}, 0); }},
        {"another user's record stored as an update",
         [] { UserInfo::insertLoginInfo({{"userid", "8"}, {"balance", "50"}}, 1); }},
        {"logged out", [] { UserInfo::logoutApp(); }},
    };
    for (const auto& [whatHappened, happen] : meanwhile) {
        for (const auto& [whatUpdate, update] : updates) {
            SCOPED_TRACE(std::string(whatUpdate) + " after " + whatHappened);
            // A fresh login for each pair, since the previous round left another user, a new login
            // or no record behind.
            UserInfo::insertLoginInfo({{"userid", "7"}, {"balance", "100"}}, 0);
            const Stamp asked = UserInfo::currentLogin();
            EXPECT_EQ(asked.userid, "7");
            happen();
            // Taken after the event, because the replaced record is what the late update must
            // leave alone.
            const core::Json before = storedRecord();
            // Drops the notifications of the login and of the event, so the check below sees just
            // those of the update.
            takePosted();
            EXPECT_FALSE(update(asked));
            EXPECT_EQ(storedRecord(), before);
            EXPECT_TRUE(takePosted().empty());
        }
    }
    // The counterpart to the loop above: without it, updates that refused everything would pass.
    for (const auto& [whatUpdate, update] : updates) {
        SCOPED_TRACE(std::string(whatUpdate) + " while the login lasts");
        UserInfo::insertLoginInfo({{"userid", "7"}, {"balance", "100"}}, 0);
        const Stamp asked = UserInfo::currentLogin();
        // An update in between rewrites the record and posts, but does not advance the count, so
        // the stamp taken before it must still work.
        UserInfo::updateDBField(asked, "nickname", "晓月");
        EXPECT_TRUE(update(asked)) << "an update of the same login keeps its stamp current";
    }
    core::RunLoop::main().drain();
}

TEST_F(UserInfoTest, ANewerRecordOfTheSameUserIsLaidOverTheStoredOne) {
    const core::Json stored = {{"userid", "7"}, {"balance", "100"}, {"applysign_pass", 2}, {"tgurl", "https://t/"}};
    struct Case {
        const char* what;
        core::Json data;
        core::Json expected;  // null: refused, the record unchanged
    };
    // In the first case `balance` is replaced, `applysign_pass` and `tgurl` are kept, `nickname`
    // is added and the token is left out. In the second the numeric 7 is accepted as the user "7"
    // and then stored as the number, since the merge copies values unchanged.
    const std::vector<Case> cases = {
        {"new values, missing keys kept, no token",
         {{"userid", "7"}, {"balance", "90"}, {"nickname", "晓月"}, {"token", "t"}},
         {{"userid", "7"}, {"balance", "90"}, {"applysign_pass", 2}, {"tgurl", "https://t/"}, {"nickname", "晓月"}}},
        {"the id as a number", {{"userid", 7}, {"balance", "80"}},
         {{"userid", 7}, {"balance", "80"}, {"applysign_pass", 2}, {"tgurl", "https://t/"}}},
        {"another user", {{"userid", "8"}, {"balance", "1"}}, nullptr},
        {"no user id", {{"balance", "1"}}, nullptr},
        {"null data", nullptr, nullptr},
        {"a list", core::Json::array({1}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeRecord(stored);
        // A null `expected` means refusal, so the answer, the record and the number of
        // notifications are all checked against the same field.
        EXPECT_EQ(UserInfo::mergeUserRecord(UserInfo::currentLogin(), c.data), !c.expected.is_null());
        EXPECT_EQ(storedRecord(), c.expected.is_null() ? stored : c.expected);
        EXPECT_EQ(takePosted().size(), c.expected.is_null() ? 0u : 1u);
    }
    // Here the data is a valid dictionary, but there is no stored record to lay it over, and the
    // merge must not create one.
    store::UserDefaults::standard().removeObjectForKey(kUserInformationKey);
    EXPECT_FALSE(UserInfo::mergeUserRecord(UserInfo::currentLogin(), {{"userid", "7"}})) << "no login to merge into";
    EXPECT_TRUE(storedRecord().is_null());
}

TEST_F(UserInfoTest, BalanceSpendsNeverGoBelowZero) {
    storeRecord({{"userid", "7"}, {"balance", "100"}});
    // 100 - 101 = -1, one coin past the edge; the whole balance as a spend is covered by the
    // update table above.
    EXPECT_FALSE(UserInfo::updateUserBanlance(UserInfo::currentLogin(), -101));
    EXPECT_EQ(storedRecord()["balance"], "100");
    EXPECT_TRUE(takePosted().empty());
    // Checked before the drain to pin down that the tip comes after the update has returned.
    EXPECT_TRUE(tips().empty()) << "the tip is queued";
    core::RunLoop::main().drain();
    EXPECT_EQ(tips(), std::vector<std::string>{"余额不足,请先充值"});

    // The null reads as an empty text through the validity filter and counts as 0, so 0 + 50 is
    // stored as "50".
    storeRecord({{"userid", "7"}, {"balance", nullptr}});
    EXPECT_TRUE(UserInfo::updateUserBanlance(UserInfo::currentLogin(), 50));
    EXPECT_EQ(storedRecord()["balance"], "50") << "an empty balance counts as 0";
}

TEST_F(UserInfoTest, BalancesAreWholeCoinsThatStayFiniteAndExact) {
    const double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* stored;
        double amount;
        const char* expected;  // nullptr: refused, the record unchanged
    };
    // The first row is 2^53 + 1, which a double can't hold: arithmetic in doubles would end one
    // coin short. The second passes the 64-bit limit by 193 and stays at the limit. "100.00"
    // counts as whole, while "1e3" is refused for its form although its value is whole. The last
    // rows keep a good balance and vary the amount: a fraction, the infinities, NaN, and 1e19,
    // which lies above 2^63.
    const std::vector<Case> cases = {
        {"9007199254740993", -1, "9007199254740992"},
        {"9223372036854775000", 1e3, "9223372036854775807"},
        {"100.00", -1, "99"},
        {" 7 ", 3, "10"},
        {"+7", 3, "10"},
        {"-5", 3, "-2"},
        {"1e400", -10, nullptr},
        {"1e3", 1, nullptr},
        {"12.5", -1, nullptr},
        {"inf", 1, nullptr},
        {"abc", 1, nullptr},
        {"+-5", 1, nullptr},
        {"99999999999999999999", -1, nullptr},
        {"100", 0.5, nullptr},
        {"100", kInfinity, nullptr},
        {"100", -kInfinity, nullptr},
        {"100", std::numeric_limits<double>::quiet_NaN(), nullptr},
        {"100", 1e19, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " + " + std::to_string(c.amount));
        storeRecord({{"userid", "7"}, {"balance", c.stored}});
        takePosted();
        EXPECT_EQ(UserInfo::updateUserBanlance(UserInfo::currentLogin(), c.amount), c.expected != nullptr);
        EXPECT_EQ(storedRecord()["balance"], c.expected ? c.expected : c.stored);
        EXPECT_EQ(takePosted().size(), c.expected ? 1u : 0u);
    }
    // Drained first because the tip is queued; without this the empty list would prove nothing.
    core::RunLoop::main().drain();
    EXPECT_TRUE(tips().empty()) << "what is refused is no spend above the balance";
}

TEST_F(UserInfoTest, LogoutLeavesNothingOfThePreviousUser) {
    // `gender` is included so that the derived `sex` is filled before the logout and its emptying
    // can be seen.
    const core::Json record = {{"userid", "7"},        {"nickname", "晓月"}, {"gender", "1"},
                               {"balance", "300"},     {"shouyi", "https://m.vyxlive.example/sy"},
                               {"applysign_pass", 2},  {"usersign", {{"sdkid", "im7"}, {"usersign", "sig"}}}};
    UserInfo::insertLoginInfo(record, 0);
    VyxHttpClient::saveUserLoginToken("t-7");
    VyxHttpClient::saveUserLoginPhoneModel("iOS_iPhone 7");
    store::UserDefaults::standard().setString("{\"blur\": 6}", kSaveBeautyParamsKeys);
    // This pointer is held across the logout and the fields are read from it directly, so the
    // checks show that `logoutApp` itself empties the object and does not leave it to the next
    // reader.
    auto user = UserInfo::sharedUserInfo();
    ASSERT_EQ(user->nickname, "晓月");
    takePosted();

    UserInfo::logoutApp();
    EXPECT_EQ(takePosted(), std::vector<std::string>{kUserLoginStateUpdateNTSNames});
    EXPECT_FALSE(user->isLoginState) << "the held object is emptied at once";
    EXPECT_EQ(user->userid, "");
    EXPECT_EQ(user->nickname, "");
    EXPECT_EQ(user->balance, "");
    EXPECT_EQ(user->shouyi, "");
    EXPECT_EQ(user->sex, "");
    EXPECT_EQ(user->applysign_pass, 0);
    EXPECT_EQ(user->usersign, nullptr);
    EXPECT_TRUE(storedRecord().is_null());
    EXPECT_EQ(VyxHttpClient::userLoginToken(), std::nullopt);
    // Looks at the parameters of a new request as well, so a token kept somewhere besides its
    // stored copy would show.
    EXPECT_FALSE(VyxHttpClient::addOtherParams({{"service", "App.Test"}}).contains("token"));
    EXPECT_FALSE(store::UserDefaults::standard().stringForKey("userLoginPhoneName").has_value());
    EXPECT_FALSE(store::UserDefaults::standard().stringForKey(kSaveBeautyParamsKeys).has_value());

    // A logout with nobody logged in still posts, so observers must cope with hearing of it twice
    // in a row.
    UserInfo::logoutApp();
    EXPECT_EQ(takePosted(), std::vector<std::string>{kUserLoginStateUpdateNTSNames}) << "posted again";
}

TEST_F(UserInfoTest, TheSignatureStaysForTheSameUserOnly) {
    UserInfo::insertLoginInfo({{"userid", "7"}, {"usersign", {{"sdkid", "im7"}}}}, 0);
    // This read does more than check: it loads the signature into the shared object. The next
    // insert replaces the stored record with one that has none, so the object is then the one
    // place it survives.
    ASSERT_TRUE(UserInfo::sharedUserInfo()->usersign);
    UserInfo::insertLoginInfo({{"userid", "7"}, {"nickname", "晓月"}}, 1);
    auto user = UserInfo::sharedUserInfo();
    ASSERT_TRUE(user->usersign) << "the user centre's profile carries none";
    EXPECT_EQ(user->usersign->sdkid, "im7");

    // The id changes from "7" to "8" and the new record has no signature, so the old one must go
    // and not pass to the next user.
    UserInfo::insertLoginInfo({{"userid", "8"}}, 0);
    EXPECT_EQ(UserInfo::sharedUserInfo()->usersign, nullptr);
}

}  // namespace vyx::user_info_test
