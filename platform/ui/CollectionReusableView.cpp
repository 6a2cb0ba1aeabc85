/*
 * Makes a plain reusable view, empty by default, in a shared_ptr.
 */
#include "platform/ui/CollectionReusableView.h"

namespace vyx::ui {

std::shared_ptr<CollectionReusableView> CollectionReusableView::create(const Rect& frame) {
    return std::make_shared<CollectionReusableView>(frame);
}

}  // namespace vyx::ui
