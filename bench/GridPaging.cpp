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

}  // namespace grid_paging_cpp

void useNoPictures() { ui::RemoteImageLoader::setShared(std::make_shared<grid_paging_cpp::NoPictures>()); }

std::size_t growAndScroll(ui::CollectionView& grid, int pages) {
    auto footer = kits::RefreshFooter::of(grid);
    for (int page = 2; page <= pages; ++page) footer->simulateScrollToEnd();
    grid.layoutIfNeeded();
    std::size_t tiles = 0;
    const double end = grid.contentSize().height - grid.bounds().height();
    for (double y = 0; y <= end; y += grid.bounds().height()) {
        grid.setContentOffset({0, y});
        grid.layoutIfNeeded();
        tiles += grid.visibleCells().size();
    }
    core::RunLoop::main().drain();
    return tiles;
}

}  // namespace vyx::bench
