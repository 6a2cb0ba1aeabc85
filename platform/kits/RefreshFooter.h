#pragma once
// Stands in for the pull-to-refresh library's automatic load-more footer: a strip below a
// list's content that starts refreshing by itself when the list is scrolled to its end,
// running the owner's block; the owner ends it when the next page has come, or ends it with
// no more data when the last page has come, after which it keeps its place with its
// no-more-data text and no longer fires until resetNoMoreData.
//
//   auto footer = kits::RefreshFooter::create([weak] { if (auto s = weak.lock()) s->loadMore(); });
//   kits::RefreshFooter::install(tableView, footer);
//   footer->simulateScrollToEnd();        // a test, as the user: the block runs
//   footer->endRefreshingWithNoMoreData();
//
// Following the list: when the content has been scrolled (by a drag or its coasting) until
// its end shows at the list's bottom edge, an idle footer starts refreshing; with content
// shorter than the list, letting go of a drag that pushed the content up does.
//
// The strip sits right below the content, following every change of its size. The spinner
// shows while refreshing; the refreshing title can be hidden.
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/RefreshComponent.h"
#include "platform/ui/ActivityIndicator.h"

namespace vyx::kits {

class RefreshFooter : public RefreshComponent {
public:
    static constexpr double kHeight = 44;

    static std::shared_ptr<RefreshFooter> create(Block block);
    // Puts the footer below the list's content, in place of any footer it had.
    static void install(const std::shared_ptr<ui::ScrollView>& list, const std::shared_ptr<RefreshFooter>& footer);
    // The footer installed in the list; nullptr when there is none.
    static std::shared_ptr<RefreshFooter> of(const ui::ScrollView& list);

    explicit RefreshFooter(Block block);

    const std::shared_ptr<ui::ActivityIndicator>& indicator() const { return indicator_; }
    bool isRefreshingTitleHidden() const { return refreshingTitleHidden_; }
    void setRefreshingTitleHidden(bool hidden);

    // Ends refreshing (or idling) in the no-more-data state.
    void endRefreshingWithNoMoreData();
    // Leaves the no-more-data state for Idle, so the footer fires again.
    void resetNoMoreData();

    // The user scrolls the list to its end: refreshing starts when the footer is idle.
    void simulateScrollToEnd();

protected:
    void build() override;
    void stateDidChange() override;
    void layoutSubviews() override;
    void listDidScroll(ui::ScrollView& list, ui::ScrollView::ScrollEvent event) override;

private:
    void placeBelowContent();

    std::shared_ptr<ui::ActivityIndicator> indicator_;
    bool refreshingTitleHidden_ = false;
};

}  // namespace vyx::kits
