/*
 * Checks that one answer settles every waiting camera prompt, first for a grant and then for a
 * refusal. Each round makes two requests, answers them and drains the main run loop, looking at
 * the recorded answers before and after the drain.
 */
#include "platform/kits/CaptureDeviceAuthorization.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::capture_device_authorization_test {

class CaptureDeviceAuthorizationTest : public vyx::testing::AppTest {};

TEST_F(CaptureDeviceAuthorizationTest, TheAnswerReachesEveryWaitingPromptOnTheMainQueueAndIsRemembered) {
    struct Case {
        bool granted;
        AuthorizationStatus remembered;
    };
    for (const auto& c : {Case{true, AuthorizationStatus::Authorized}, Case{false, AuthorizationStatus::Denied}}) {
        SCOPED_TRACE(c.granted);
        // The state outlives a round; without the reset the second would start as Authorized and
        // count its prompts up to 4.
        CaptureDeviceAuthorization::resetForTesting();
        std::vector<bool> answers;
        CaptureDeviceAuthorization::requestAccessForVideo([&](bool granted) { answers.push_back(granted); });
        CaptureDeviceAuthorization::requestAccessForVideo([&](bool granted) { answers.push_back(granted); });
        EXPECT_EQ(CaptureDeviceAuthorization::promptCount(), 2u);
        EXPECT_EQ(CaptureDeviceAuthorization::authorizationStatusForVideo(), AuthorizationStatus::NotDetermined);

        CaptureDeviceAuthorization::simulateUserAnswer(c.granted);
        // The status has already changed here, but the completions wait on the main queue until
        // the drain.
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(CaptureDeviceAuthorization::pendingPromptCount(), 0u);
        EXPECT_EQ(CaptureDeviceAuthorization::authorizationStatusForVideo(), c.remembered);

        core::RunLoop::main().drain();
        EXPECT_EQ(answers, (std::vector<bool>{c.granted, c.granted}));

        // Nobody is waiting any more, so the opposite answer changes the status but has no
        // completion to post.
        CaptureDeviceAuthorization::simulateUserAnswer(!c.granted);
        core::RunLoop::main().drain();
        EXPECT_EQ(answers.size(), 2u) << "an answered prompt is not answered again";
    }
}

}  // namespace vyx::kits::capture_device_authorization_test
