#pragma once
// What the list benchmarks share: pictures that never arrive (they measure the lists, not
// the network), and a grid grown by load-more and then scrolled top to bottom a screen at a
// time, every tile that comes into view filled.

#include <cstddef>

#include "platform/ui/CollectionView.h"

namespace vyx::bench {

// Makes every remote picture load forever; call once per program.
void useNoPictures();

// Pulls the grid's load-more footer until it holds `pages` pages, then scrolls it through;
// the tiles seen on the way.
std::size_t growAndScroll(ui::CollectionView& grid, int pages);

}  // namespace vyx::bench
