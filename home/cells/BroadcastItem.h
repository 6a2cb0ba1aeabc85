#pragma once
// One line of the hot tab's broadcast ticker: its text and, at the right, the picture that
// says the line leads somewhere. Laid out for the size it is made with.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class BroadcastItem : public BasisCollectionItem {
public:
    explicit BroadcastItem(const ui::Rect& frame = {});

    const std::shared_ptr<ui::Label>& label() const { return label_; }
    const std::shared_ptr<ui::ImageView>& tipicImageV() const { return tipicImageV_; }

private:
    std::shared_ptr<ui::Label> label_;
    std::shared_ptr<ui::ImageView> tipicImageV_;
};

}  // namespace vyx
