#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anchor/pk/AnchorPKINGObjectView.h"
#include "anchor/pk/AnchorPKScheduleView.h"
#include "platform/ui/RemoteImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::anchor_pk_views_test {

// Keeps the addresses asked for; no picture ever arrives.
class SilentImageLoader : public ui::RemoteImageLoader {
public:
    void load(const std::string& url, Completion) override { urls.push_back(url); }
    std::vector<std::string> urls;
};

class AnchorPKViewsTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::RemoteImageLoader::setShared(loader_);
    }
    void TearDown() override {
        ui::RemoteImageLoader::setShared(nullptr);
        AppTest::TearDown();
    }
    std::shared_ptr<SilentImageLoader> loader_ = std::make_shared<SilentImageLoader>();
};

TEST_F(AnchorPKViewsTest, TheOpponentStripShowsTheOtherAnchorOnlyDuringAPK) {
    auto strip = AnchorPKINGObjectView::create({0, 120, 375, 25});
    EXPECT_TRUE(strip->isHidden());

    auto pk = AnchorPKModel::modelWithDictionary({{"type", "5"},
                                                   {"touserid", "88"},
                                                   {"tousernumber", "1000088"},
                                                   {"tousernickname", "晚风"},
                                                   {"avatar", "https://img.vyxlive.example/avatar/88.png"},
                                                   {"nickname", "小鹿"}});
    strip->showPKObjectViewWithPKModel(pk);
    EXPECT_FALSE(strip->isHidden());
    EXPECT_EQ(strip->avatarView()->imageURL(), "https://img.vyxlive.example/avatar/88.png");
    EXPECT_EQ(strip->nicknameLabel()->text(), "晚风");
    EXPECT_EQ(strip->numberLabel()->text(), "1000088");

    strip->hidePKObjectView();
    EXPECT_TRUE(strip->isHidden());
}

TEST_F(AnchorPKViewsTest, TheScoreBarRunsThePKThenThePunishmentAndForgetsItWhenHidden) {
    auto bar = AnchorPKScheduleView::create({0, 100, 375, 400});
    EXPECT_TRUE(bar->isHidden());

    bar->showPKPlanViewWithCurrentAnchorUserId("42", "300");
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->phase(), AnchorPKScheduleView::Phase::PK);
    EXPECT_EQ(bar->currentAnchorUserId(), "42");
    EXPECT_EQ(bar->pkTime(), "300");

    auto points = AnchorPKScheduleModel::modelWithDictionary(
        {{"mainponit", "120"}, {"fromponit", "80"}, {"mainuserid", "42"}, {"fromuserid", "88"}});
    bar->changeAnchorPKValue(points);
    EXPECT_EQ(bar->points(), points);

    auto result = AnchorPKEndModel::modelWithDictionary({{"winner", "42"}, {"fail", "88"}, {"punishment", "60"}});
    bar->receivePKEndWithModel(result);
    EXPECT_EQ(bar->phase(), AnchorPKScheduleView::Phase::Punishment);
    EXPECT_EQ(bar->result(), result);

    bar->hidePKPlanView();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->phase(), AnchorPKScheduleView::Phase::None);
    EXPECT_EQ(bar->currentAnchorUserId(), "");
    EXPECT_FALSE(bar->points());
    EXPECT_FALSE(bar->result());
}

}  // namespace vyx::anchor_pk_views_test
