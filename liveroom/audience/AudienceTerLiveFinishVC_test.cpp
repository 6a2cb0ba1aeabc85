#include "liveroom/audience/AudienceTerLiveFinishVC.h"

#include <gtest/gtest.h>

#include "foundation/base/BasisVC.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "platform/ui/NavigationController.h"
#include "testing/MainWindowTest.h"

namespace vyx::audience_ter_live_finish_vc_test {

class ShowEndedPageTest : public vyx::testing::MainWindowTest {};

TEST_F(ShowEndedPageTest, ClosingGoesBackToTheRootTakingTheEndedRoomWithIt) {
    auto navigation = ui::NavigationController::create(BasisVC::create());
    mainWindow()->setRootViewController(navigation);
    navigation->pushViewController(AudienceTerVC::create(), false);
    auto ended = AudienceTerLiveFinishVC::create();
    navigation->pushViewController(ended, false);

    ended->liveFinishViewWithDismissClicked();

    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}  // namespace vyx::audience_ter_live_finish_vc_test
