#pragma once
// The full-screen clear container of a live room: the room view that holds every overlay,
// the audience player's video container and the anchor's camera preview.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/ui/Color.h"

namespace vyx {

class BasisLiveView : public BasisView {
public:
    static std::shared_ptr<BasisLiveView> initWithFrame(const ui::Rect& frame) {
        return std::make_shared<BasisLiveView>(frame);
    }
    explicit BasisLiveView(const ui::Rect& frame) : BasisView(frame) { setBackgroundColor(ui::Color::clear()); }
};

}  // namespace vyx
