/*
 * Checks that setting values from code stays silent while a simulated user edit calls the delegate
 * once and is stored.
 */
#include "platform/kits/BeautyPanelView.h"

#include <gtest/gtest.h>

#include <memory>

#include "testing/TestEnvironment.h"

namespace vyx::kits::beauty_panel_view_test {

class CountingDelegate : public BeautyPanelViewDelegate {
public:
    void demoBarBeautyParamChanged() override { ++changes; }
    int changes = 0;
};

TEST(BeautyPanelViewTest, OnlyTheAnchorsChangesReachTheDelegate) {
    auto panel = BeautyPanelView::create({0, 0, 375, 182});
    // The panel keeps only a weak reference, so this local pointer is what keeps the delegate
    // alive for the test.
    auto delegate = std::make_shared<CountingDelegate>();
    panel->setDelegate(delegate);
    BeautyPanelValues values;
    values.blurLevel = 0.5;
    panel->setValues(values);
    EXPECT_EQ(delegate->changes, 0);
    panel->simulateUserChange([](BeautyPanelValues& v) { v.blurLevel = 0.9; });
    EXPECT_EQ(delegate->changes, 1);
    EXPECT_EQ(panel->values().blurLevel, 0.9);
}

}  // namespace vyx::kits::beauty_panel_view_test
