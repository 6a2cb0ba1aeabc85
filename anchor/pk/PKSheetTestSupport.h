#pragma once
// What the PK sheets' tests share: the text of the newest tip shown inside a view.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/kits/ProgressHUD.h"
#include "platform/ui/View.h"

namespace vyx::pk_sheet_test_support {

inline std::string tipIn(const std::shared_ptr<ui::View>& view) {
    std::string text;
    for (const auto& child : view->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(child)) text = hud->detailsLabel()->text();
    }
    return text;
}

}  // namespace vyx::pk_sheet_test_support
