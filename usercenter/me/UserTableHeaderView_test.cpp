/*
 * Exercises the me screen's table header through its public setters and reads back the frame,
 * labels and delegate calls that result. The fixture builds one header on a 375-point-wide screen.
 * Test pictures come from the test server, whose request log shows whether the header asked for
 * one. A lone banner's size arrives through the main run loop, so the tests turn that loop before
 * they look at the height.
 */
#include "usercenter/me/UserTableHeaderView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ImageCanvas.h"
#include "testing/AppServerTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::user_table_header_view_test {

struct HeightLog : UserTableHeaderViewDelegate {
    int reloads = 0;
    void reloadTableHeaderView() override { ++reloads; }
};

class UserTableHeaderViewTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        // Set before the header is created, because the expected numbers below rest on this width:
        // 375 less 10 on either side leaves 355 for the banner.
        useScreen(375, 667, 2);
        ui::RemoteImageLoader::setShared(loader);
        header = UserTableHeaderView::create();
        header->setDelegate(log);
    }

    std::string picture(const std::string& name, int width, int height) {
        ui::ImageCanvas canvas({double(width), double(height)});
        canvas.fill(ui::Color::black());
        writeFile(filesFolder() / name, canvas.makeImage()->pngData());
        return fileURL(name);
    }
    static std::vector<std::shared_ptr<UserBannerModel>> banners(const std::vector<std::string>& pictures) {
        std::vector<std::shared_ptr<UserBannerModel>> list;
        for (const auto& url : pictures) {
            auto banner = UserBannerModel::create();
            banner->picSrc = url;
            list.push_back(banner);
        }
        return list;
    }
    // Searches the log of the whole test so far. A hit means the request reached the server, not
    // that the header has handled the reply.
    bool fileAsked(const std::string& name) const {
        for (const auto& request : server_->requests()) {
            if (request.path == "/files/" + name) return true;
        }
        return false;
    }

    std::shared_ptr<vyx::testing::SilentImageLoader> loader = std::make_shared<vyx::testing::SilentImageLoader>();
    std::shared_ptr<HeightLog> log = std::make_shared<HeightLog>();
    std::shared_ptr<UserTableHeaderView> header;
};

// Up to 10000 the number is shown as it is; above that it is divided by 10000 and shown with three
// significant digits, so 123456 gives 12.3456 and reads 12.3万, and 1000001 reads 100万. An empty
// text and the word null both count as 0.
TEST_F(UserTableHeaderViewTest, CharmPointsAboveTenThousandShowInWan) {
    struct Case {
        core::Json point;
        std::string shown;
    };
    for (const auto& c : std::vector<Case>{{"10000", "10000"},
                                          {"10001", "1.00万"},
                                          {"123456", "12.3万"},
                                          {"1000001", "100万"},
                                          {"", "0"},
                                          {"null", "0"}}) {
        auto model = UserModel::create();
        model->point = c.point.get<std::string>();
        header->setUModel(model);
        EXPECT_EQ(header->charmBtn()->text_nums(), c.shown) << c.point;
    }
}

TEST_F(UserTableHeaderViewTest, OneBannerTakesItsPicturesProportionsSeveralAFixedHeight) {
    EXPECT_EQ(header->frame(), (ui::Rect{0, 0, 375, 162}));
    header->setBannerArr({});
    EXPECT_EQ(header->frame().height(), 162) << "no banners";

    header->setBannerArr(banners({picture("one.png", 690, 300)}));
    EXPECT_EQ(header->frame().height(), 162) << "the size is read off the main thread";
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return header->bannerHeight() > 0; }));
    // 355 × 300 / 690 = 154.35 for the banner, and 164 for the rest of the header makes 318.35.
    EXPECT_NEAR(header->frame().height(), 318.35, 0.01);
    EXPECT_NEAR(header->sycleScrollView()->frame().height(), 154.35, 0.01);
    EXPECT_EQ(header->sycleScrollView()->frame().origin, (ui::Point{10, 192}));
    EXPECT_EQ(log->reloads, 1);
    header->setFrame({5, 5, 10, 10});
    EXPECT_NEAR(header->frame().height(), 318.35, 0.01) << "every frame set";

    header->setBannerArr(banners({fileURL("a.png"), fileURL("b.png")}));
    EXPECT_EQ(header->frame().height(), 264) << "at once";
    EXPECT_EQ(header->sycleScrollView()->imageURLStringsGroup().size(), 2u);
    // Nothing should happen here, so there is no condition to wait for: the loop runs its full 0.3
    // seconds to give an unwanted request time to show up.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(fileAsked("a.png"));
}

TEST_F(UserTableHeaderViewTest, AnUnreadablePictureOrALateSizeChangesNothing) {
    writeFile(filesFolder() / "junk.png", "not a picture");
    header->setBannerArr(banners({fileURL("junk.png")}));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return fileAsked("junk.png"); }));
    core::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(header->frame().height(), 162);
    EXPECT_EQ(log->reloads, 0);

    // A single banner's size that lands after a newer list of two is dropped.
    header->setBannerArr(banners({picture("late.png", 690, 300)}));
    // Replaces the list before the loop has turned, so the size of late.png is still on its way.
    // Applied, it would make the height 318.35 in place of 264.
    header->setBannerArr(banners({fileURL("a.png"), fileURL("b.png")}));
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return fileAsked("late.png"); }));
    core::RunLoop::main().runUntil([] { return false; }, 0.5);
    EXPECT_EQ(header->frame().height(), 264);
}

TEST_F(UserTableHeaderViewTest, BadgeNamesAreLookedUpAsPlainFileNamesOnly) {
    // The guizhu value climbs out of its folder on purpose: joined to the documents path, it would
    // reach the file x written below. The network address must win instead. No model is set, so
    // the labels take their text from the stored record.
    UserInfo::insertLoginInfo({{"userid", "1"},
                               {"nickname", "小鹿"},
                               {"usernumber", "886655"},
                               {"guizhu", "../x"},
                               {"network_guizhu", "https://img/guizhu.png"},
                               {"network_level", "https://img/level.png"}},
                              1);
    writeFile(home() / "x", "outside the documents folder");
    EXPECT_EQ(header->userNameLabel()->text(), "小鹿");
    EXPECT_EQ(header->userNumLabel()->text(), "澄羽号:886655");
    EXPECT_EQ(header->userStatusImageV()->imageURL(), "https://img/guizhu.png");
    EXPECT_EQ(header->userLevelImageV()->imageURL(), "https://img/level.png");
}

}  // namespace vyx::user_table_header_view_test
