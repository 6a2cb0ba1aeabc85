#pragma once
// One cell of the cover-photo grid: the photo with rounded corners and, on a photo, the
// delete button at its top right. The "add" cell shows the picture "create_new_update"
// without the button.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace vyx {

class EditUserInfoCoverItem : public BasisCollectionItem {
public:
    // The delete button of photo i has the tag i + kCloseTagBase.
    static constexpr int kCloseTagBase = 101;

    explicit EditUserInfoCoverItem(const ui::Rect& frame = {});

    const std::shared_ptr<ui::ImageView>& imageV() const { return imageV_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> imageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Button> closeBtn_ = ui::Button::create(ui::ButtonType::Custom);
};

}  // namespace vyx
