/*
 * Runs FlashEffect::start on small packages written into the test's home folder, with a plain 360
 * by 640 view as host. The tests pump the main loop themselves, so they can look at the host
 * before the answer arrives and again after it. One test follows a package that plays, the other
 * walks through packages that must answer null.
 */
#include "gifts/effect/FlashEffect.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "testing/GiftEffectPackages.h"
#include "testing/TestEnvironment.h"

namespace vyx::flash_effect_test_cpp {

namespace packages = testing::GiftEffectPackages;

class FlashEffectTest : public testing::AppTest {
protected:
    core::Json playerDictionary(const std::string& prefix) const {
        return {{"prefix", prefix}, {"img", (home() / prefix).string()}, {"size_x", 720}, {"size_y", 1280}};
    }
    std::shared_ptr<ui::View> host = ui::View::create({0, 0, 360, 640});
};

TEST_F(FlashEffectTest, TheFileIsReadOnAWorkerAndThePlayerStartsLaterOnTheMainQueue) {
    packages::writeFolder(home() / "1001", packages::flash("1001", 20, {{"version", 1}}));
    bool answered = false;
    std::shared_ptr<FlashViewNew> flash;
    FlashEffect::start(host, playerDictionary("1001"), 1, [&](std::shared_ptr<FlashViewNew> started) {
        answered = true;
        flash = std::move(started);
    });
    // The answer is posted to the main queue, and nothing has pumped that since start, so this
    // holds however fast the worker was.
    EXPECT_FALSE(answered) << "nothing is read on the caller's thread";
    EXPECT_TRUE(host->subviews().empty());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answered; }, 20));
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->superview(), host);
    EXPECT_TRUE(flash->isPlaying());
    // A playing view is held by its display link, so it is stopped before the test ends.
    flash->stop();
}

TEST_F(FlashEffectTest, AFileThatCannotPlayAnswersNullAndAddsNothing) {
    auto overBudget = packages::flash("1002", 20, {{"version", 1}});
    // At 6000 by 6000 the picture asks for 36 million pixels, which puts this package over the
    // picture budget.
    overBudget["1002/a.png"] = packages::pngHeaderOnly(6000, 6000);
    packages::writeFolder(home() / "1002", overBudget);
    packages::writeFolder(home() / "1003", packages::flash("1003", 0, {{"version", 1}}));
    // "1002" fails on its picture, "1003" has an animation of 0 frames that cannot start, and
    // "none" has no folder at all.
    for (const char* prefix : {"1002", "1003", "none"}) {
        bool answered = false;
        std::shared_ptr<FlashViewNew> flash;
        FlashEffect::start(host, playerDictionary(prefix), 1, [&](std::shared_ptr<FlashViewNew> started) {
            answered = true;
            flash = std::move(started);
        });
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answered; }, 20)) << prefix;
        EXPECT_FALSE(flash) << prefix;
        EXPECT_TRUE(host->subviews().empty()) << prefix;
    }
}

}  // namespace vyx::flash_effect_test_cpp
