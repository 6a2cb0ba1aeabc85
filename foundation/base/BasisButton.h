#pragma once
// A button that never takes its pressed (highlighted) look; its selected state and its
// actions work as for any button. The room's tool bar and several room cards use it.
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/Button.h"

namespace vyx {

class BasisButton : public ui::Button {
public:
    static std::shared_ptr<BasisButton> create(ui::ButtonType type = ui::ButtonType::Custom,
                                               const ui::Rect& frame = {}) {
        return std::make_shared<BasisButton>(type, frame);
    }
    using ui::Button::Button;

    void setHighlighted(bool) override {}
};

}  // namespace vyx
