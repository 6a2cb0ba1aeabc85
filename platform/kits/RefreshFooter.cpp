/*
 * Keeps a strip right below a list's content and starts loading when the end of that content comes
 * into view. Scroll events reach listDidScroll, which starts a refresh from Idle alone; each state
 * change then updates the spinner and the position. The owner has to end the refresh, or the
 * footer stays in Refreshing and ignores further scrolling. Placement depends on the enclosing
 * scroll view, so it does nothing until the footer is installed.
 */
#include "platform/kits/RefreshFooter.h"

namespace vyx::kits {
namespace refresh_footer_cpp {

constexpr const char* kRefreshingTitle = "正在加载更多的数据...";
constexpr double kIndicatorLeft = 80;

}  // namespace refresh_footer_cpp

std::shared_ptr<RefreshFooter> RefreshFooter::create(Block block) {
    auto footer = std::make_shared<RefreshFooter>(std::move(block));
    footer->build();
    return footer;
}

RefreshFooter::RefreshFooter(Block block) : RefreshComponent(std::move(block), kHeight) {}

void RefreshFooter::build() {
    // The spinner is created before the base build because stateDidChange and layoutSubviews use
    // it without a null check.
    indicator_ = ui::ActivityIndicator::create(ui::ActivityIndicatorStyle::Gray);
    indicator_->sizeToFit();
    addSubview(indicator_);
    setTitle("点击或上拉加载更多", RefreshState::Idle);
    setTitle(refresh_footer_cpp::kRefreshingTitle, RefreshState::Refreshing);
    setTitle("已经全部加载完毕", RefreshState::NoMoreData);
    RefreshComponent::build();
}

void RefreshFooter::install(const std::shared_ptr<ui::ScrollView>& list, const std::shared_ptr<RefreshFooter>& footer) {
    if (!list || !footer) return;
    installIn(list, footer, list->subviews().size());
    // Placing comes after installIn because placeBelowContent looks up the enclosing list and
    // returns early without one.
    footer->placeBelowContent();
    // The callback holds the footer weakly, so the observation does not keep a replaced footer
    // alive.
    list->observeContentSize(footer, [weak = std::weak_ptr<RefreshFooter>(footer)] {
        if (auto strip = weak.lock()) strip->placeBelowContent();
    });
}

std::shared_ptr<RefreshFooter> RefreshFooter::of(const ui::ScrollView& list) {
    return findIn<RefreshFooter>(list);
}

void RefreshFooter::setRefreshingTitleHidden(bool hidden) {
    refreshingTitleHidden_ = hidden;
    setTitle(hidden ? "" : refresh_footer_cpp::kRefreshingTitle, RefreshState::Refreshing);
}

void RefreshFooter::endRefreshingWithNoMoreData() {
    if (state() != RefreshState::NoMoreData) setState(RefreshState::NoMoreData);
}

void RefreshFooter::resetNoMoreData() {
    // The check keeps a reset from cutting short a load in progress.
    if (state() == RefreshState::NoMoreData) setState(RefreshState::Idle);
}

void RefreshFooter::simulateScrollToEnd() {
    if (state() == RefreshState::Idle) beginRefreshing();
}

void RefreshFooter::listDidScroll(ui::ScrollView& list, ui::ScrollView::ScrollEvent event) {
    if (state() != RefreshState::Idle) return;
    const ui::EdgeInsets& inset = list.contentInset();
    const double offset = list.contentOffset().y, height = list.bounds().height();
    const double content = list.contentSize().height;
    // Example: no insets, content 1300 and height 600 fill the list, and endShows becomes true at
    // offset 700. A bottom inset of 20 moves that to 720.
    const bool fills = inset.top + content > height;
    const bool endShows = offset >= content + inset.bottom - height;
    // Short content has its end in view from the start, so scrolling alone must not fire there.
    // The other events are left to the branch below, which asks whether the content was pushed
    // above its resting offset of -inset.top.
    if (event == ui::ScrollView::ScrollEvent::Scrolled) {
        if (fills && endShows) beginRefreshing();
    } else if (fills ? endShows : offset > -inset.top) {
        beginRefreshing();
    }
}

void RefreshFooter::stateDidChange() {
    if (state() == RefreshState::Refreshing) {
        indicator_->startAnimating();
    } else {
        indicator_->stopAnimating();
    }
    placeBelowContent();
}

void RefreshFooter::placeBelowContent() {
    auto list = scrollView();
    if (!list) return;
    setFrame({0, list->contentSize().height, list->bounds().width(), kHeight});
}

void RefreshFooter::layoutSubviews() {
    const ui::Rect area = bounds();
    stateLabel()->setFrame(area);
    indicator_->setCenter({refresh_footer_cpp::kIndicatorLeft, area.midY()});
}

}  // namespace vyx::kits
