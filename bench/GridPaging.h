#pragma once
// What the list benchmarks share: pictures that never arrive (they measure the lists, not
// the network), and a grid or a table grown by load-more and then scrolled top to bottom a
// screen at a time, every tile or row that comes into view filled.

#include <cstddef>

#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"

namespace vyx::bench {

// Makes every remote picture load forever; call once per program.
void useNoPictures();

// Pulls the grid's load-more footer until it holds `pages` pages, then scrolls it through;
// the tiles seen on the way.
std::size_t growAndScroll(ui::CollectionView& grid, int pages);
// The same for a table; the rows seen on the way.
std::size_t growAndScroll(ui::TableView& table, int pages);

}  // namespace vyx::bench
