/*
 * Checks how answer URLs are parsed, when a request is accepted, and who receives a simulated
 * answer. A recording delegate flattens each response into one line of text, so that a test
 * compares plain strings instead of response types.
 */
#include "platform/kits/WXApi.h"

#include <gtest/gtest.h>

namespace vyx::kits::wx_api_test {

class Recorder : public WXApiDelegate {
public:
    void onResp(const BaseResp& resp) override {
        // The dynamic type picks the format; empty fields still leave their separating spaces,
        // which is why the expected strings below can end in blanks.
        if (auto auth = dynamic_cast<const SendAuthResp*>(&resp)) {
            answers.push_back("auth " + std::to_string(auth->errCode) + " " + auth->code + " " + auth->state);
        } else if (auto pay = dynamic_cast<const PayResp*>(&resp)) {
            answers.push_back("pay " + std::to_string(pay->errCode) + " " + pay->returnKey);
        } else {
            answers.push_back("other");
        }
    }
    std::vector<std::string> answers;
};

class WXApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        WXApi::registerApp("wx0011", true);
    }
};

TEST_F(WXApiTest, AnswerURLsBecomeTheMatchingAnswer) {
    struct Case {
        std::string url;
        bool handled;
        std::vector<std::string> answers;
    };
    // The refused cases fail for different reasons: an unknown kind after the right scheme,
    // another AppID, a missing "//", and an empty URL.
    const std::vector<Case> cases = {
        {"wx0011://oauth?code=C1&state=login", true, {"auth 0 C1 login"}},
        {"wx0011://oauth?ret=-4", true, {"auth -4  "}},
        {"wx0011://oauth", true, {"auth 0  "}},
        {"wx0011://pay/?returnKey=K&ret=-2", true, {"pay -2 K"}},
        {"wx0011://pay?ret=0", true, {"pay 0 "}},
        {"wx0011://platformId=wechat", false, {}},
        {"wx0012://oauth?code=C1", false, {}},
        {"wx0011:oauth?code=C1", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh recorder for each URL keeps the answers of one case out of the next.
        auto recorder = std::make_shared<Recorder>();
        EXPECT_EQ(WXApi::handleOpenURL(c.url, recorder), c.handled);
        EXPECT_EQ(recorder->answers, c.answers);
    }
}

TEST_F(WXApiTest, RequestsGoOutOnlyWhenRegisteredAndInstalled) {
    EXPECT_FALSE(WXApi::sendReq(std::make_shared<SendAuthReq>("snsapi_userinfo", "login")));
    WXApi::simulateAppInstalled(true);
    EXPECT_TRUE(WXApi::isWXAppInstalled());
    EXPECT_TRUE(WXApi::sendReq(std::make_shared<SendAuthReq>("snsapi_userinfo", "login")));
    EXPECT_FALSE(WXApi::sendReq(nullptr));
    // The reset also drops the AppID that SetUp registered, so marking WeChat installed again is
    // not enough for the next request.
    WXApi::resetForTesting();
    WXApi::simulateAppInstalled(true);
    EXPECT_FALSE(WXApi::sendReq(std::make_shared<PayReq>())) << "not registered";
    EXPECT_TRUE(WXApi::sentRequests().empty());
}

TEST_F(WXApiTest, ASimulatedAnswerReachesTheDelegateOfTheLastURL) {
    auto recorder = std::make_shared<Recorder>();
    WXApi::handleOpenURL("wx0011://oauth?code=A", recorder);
    PayResp paid;
    WXApi::simulateResponse(paid);
    EXPECT_EQ(recorder->answers, (std::vector<std::string>{"auth 0 A ", "pay 0 "}));
    // This was the last strong reference; WXApi holds only a weak one, so the delegate is
    // destroyed here.
    recorder.reset();
    WXApi::simulateResponse(paid);  // the delegate is gone: nobody to tell
}

}  // namespace vyx::kits::wx_api_test
