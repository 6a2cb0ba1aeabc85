/*
 * Checks which tap indices get through to the delegate.
 */
#include "platform/kits/CycleScrollView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vyx::kits::cycle_scroll_view_test_cpp {

class RecordingDelegate : public CycleScrollViewDelegate {
public:
    void cycleScrollViewDidSelectItemAtIndex(CycleScrollView&, int index) override { taps.push_back(index); }
    std::vector<int> taps;
};

TEST(CycleScrollViewTest, OnlyTapsOnPagesItHasReachTheDelegate) {
    auto banners = CycleScrollView::create({}, nullptr);
    auto delegate = std::make_shared<RecordingDelegate>();
    banners->setDelegate(delegate);
    // The address list is still empty, so even index 0 is out of range.
    banners->simulateTapItemAtIndex(0);
    banners->setImageURLStringsGroup({"a.png", "b.png"});
    // With two pages, -1 and 2 fall just outside either end, leaving 0 and 1 to be recorded.
    for (int index : {-1, 0, 1, 2}) banners->simulateTapItemAtIndex(index);
    EXPECT_EQ(delegate->taps, (std::vector<int>{0, 1}));
}

}  // namespace vyx::kits::cycle_scroll_view_test_cpp
