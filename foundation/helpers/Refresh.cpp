/*
 * Puts a pull-down header and a load-more footer on a scroll view and later changes their state.
 * The later calls take only the list and look the header or footer up on it each time, so no
 * handle is kept here.
 */
#include "foundation/helpers/Refresh.h"

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"

namespace vyx::Refresh {

void addObjectDown_pullRefresh(const std::shared_ptr<ui::ScrollView>& list, std::function<void()> block) {
    auto header = kits::RefreshHeader::create(std::move(block));
    header->lastUpdatedTimeLabel()->setHidden(true);
    header->stateLabel()->setHidden(true);
    kits::RefreshHeader::install(list, header);
}

void stopDown_pullRefresh(const ui::ScrollView& list) {
    if (auto header = kits::RefreshHeader::of(list)) header->endRefreshing();
}

void addObjectUp_pullRefresh(const std::shared_ptr<ui::ScrollView>& list, std::function<void()> block) {
    auto footer = kits::RefreshFooter::create(std::move(block));
    footer->setRefreshingTitleHidden(true);
    kits::RefreshFooter::install(list, footer);
}

void stopUp_pullRefresh(const ui::ScrollView& list) {
    if (auto footer = kits::RefreshFooter::of(list)) footer->endRefreshing();
}

// Replaces stopUp_pullRefresh after the last page, as this one call also ends the loading.
void hideUp_pullRefresh(const ui::ScrollView& list) {
    if (auto footer = kits::RefreshFooter::of(list)) footer->endRefreshingWithNoMoreData();
}

// Needed when a list starts again from its first page: the no-more-data state lasts until it is
// reset, and the footer's block would not run.
void showUp_pullRefresh(const ui::ScrollView& list) {
    if (auto footer = kits::RefreshFooter::of(list)) footer->resetNoMoreData();
}

}  // namespace vyx::Refresh
