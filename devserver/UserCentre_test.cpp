/*
 * Calls the user centre's reply methods directly and checks the parsed bodies, with no server
 * listening. The fixture builds a new UserCentre for each test, so account and banner changes do
 * not carry over from one to the next.
 */
#include "devserver/UserCentre.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/ImageHeader.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::user_centre_test {

class UserCentreTest : public vyx::testing::AppTest {
protected:
    // The service name is the same for logout and banner requests too; nothing is routed by it
    // here, as the tests pick the method themselves.
    static RecordedRequest withToken(const std::string& token) {
        RecordedRequest request;
        request.parameters = {{"service", "App.User.Myinfo"}, {"token", token}};
        return request;
    }
    static core::Json body(const AppServerReply& reply) { return core::json::parse(reply.body); }

    // The pictures are written under home() as this member is built, so they exist before a test
    // body starts.
    UserCentre userCentre{VYX_DEVSERVER_FIXTURES, home() / "served", "http://127.0.0.1:1/"};
};

TEST_F(UserCentreTest, TheProfileAndLogoutFollowTheAccountOfTheToken) {
    struct Case {
        const char* what;
        std::string token;
        std::string userid, isachor;
        int64_t logout;
    };
    // The unknown token gets the fixture profile, which shows the same user as the viewer's row,
    // so only the logout code 409 tells the two apart.
    const std::vector<Case> cases = {
        {"the viewer", "e3b0c44298fc1c149afbf4c8996fb924", "10086", "0", 200},
        {"the demo anchor", "anchor-token-20001", "20001", "1", 200},
        {"no account: the fixture", "unknown", "10086", "0", 409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto profile = body(userCentre.myinfo(withToken(c.token)));
        EXPECT_EQ(profile["code"], 200);
        EXPECT_EQ(profile["data"]["userid"], c.userid);
        EXPECT_EQ(profile["data"]["isachor"], c.isachor);
        EXPECT_EQ(body(userCentre.loginOut(withToken(c.token)))["code"], c.logout);
    }
}

TEST_F(UserCentreTest, BannersComeInThreeChoicesWithTheirPicturesServed) {
    // Asks again on each call, so every check sees the banner choice of that moment. The empty
    // token does not matter, as picall ignores its request.
    auto banners = [&] { return body(userCentre.picall(withToken("")))["data"]["list"]; };
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_EQ(banners()[0]["picSrc"], "http://127.0.0.1:1/files/me-banner-1.png");
    EXPECT_EQ(banners()[0]["app_open"], "webview");
    // Reads the written file itself, which shows that the constructor made a real image of the
    // advertised size.
    auto header = ui::ImageHeader::read(readFile(home() / "served" / UserCentre::kBannerPicture));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->pixelWidth, 690);
    EXPECT_EQ(header->pixelHeight, 300);

    userCentre.setBanners(UserCentre::Banners::Two);
    ASSERT_EQ(banners().size(), 2u);
    EXPECT_EQ(banners()[1]["app_open"], "browser");
    userCentre.setBanners(UserCentre::Banners::None);
    EXPECT_TRUE(banners().empty());
    // Starts from no banners, so the one found afterwards can only come from reset().
    userCentre.reset();
    EXPECT_EQ(banners().size(), 1u);
}

}  // namespace vyx::devserver::user_centre_test
