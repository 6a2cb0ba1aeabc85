#pragma once
// The content view that table and collection cells keep their subviews in: it sits at the
// back of the cell and fills it. A cell cannot own subviews while it is being constructed
// (it has no shared_ptr yet), so it attaches its content view at its first chance.
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/View.h"

namespace vyx::ui::detail {

inline void attachContentView(View& cell, const std::shared_ptr<View>& content) {
    if (!content->superview() && !cell.weak_from_this().expired()) cell.insertSubview(content, 0);
    content->setFrame({Point{}, cell.bounds().size});
}

}  // namespace vyx::ui::detail
