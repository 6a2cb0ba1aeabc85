/*
 * Runs a grid or a table through one shared template that pulls further pages, scrolls by screens
 * and sums the visible cells.
 */
#include "bench/GridPaging.h"

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/ui/RemoteImageLoader.h"

namespace vyx::bench {

namespace grid_paging_cpp {

class NoPictures : public ui::RemoteImageLoader {
public:
    void load(const std::string&, Completion) override {}
};

// Load-more until `pages`, then a screen at a time from the top; what shows on each screen.
template <class List>
std::size_t growAndScroll(List& list, int pages) {
    auto footer = kits::RefreshFooter::of(list);
    // Page 1 is taken as loaded already, so 20 pages need 19 pulls.
    for (int page = 2; page <= pages; ++page) footer->simulateScrollToEnd();
    list.layoutIfNeeded();
    std::size_t shown = 0;
    const double end = list.contentSize().height - list.bounds().height();
    // At 400 high, content of 1200 stops at 0, 400 and 800; content shorter than the list makes
    // `end` negative and the count 0.
    for (double y = 0; y <= end; y += list.bounds().height()) {
        list.setContentOffset({0, y});
        list.layoutIfNeeded();
        // A cell in view at two stops counts twice.
        shown += list.visibleCells().size();
    }
    core::RunLoop::main().drain();
    return shown;
}

}  // namespace grid_paging_cpp

void useNoPictures() { ui::RemoteImageLoader::setShared(std::make_shared<grid_paging_cpp::NoPictures>()); }

std::size_t growAndScroll(ui::CollectionView& grid, int pages) { return grid_paging_cpp::growAndScroll(grid, pages); }

std::size_t growAndScroll(ui::TableView& table, int pages) { return grid_paging_cpp::growAndScroll(table, pages); }

}  // namespace vyx::bench
