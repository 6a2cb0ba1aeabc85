#pragma once
// The room password on the anchor's own screen, under the point strip, so the anchor can
// tell viewers how to get in: a small rounded label.
//
//   passwordView_ = AnchorRoomPasswordView::create({W - 70, pointBottom + 8, 60, 20});
//   passwordView_->setPassword(roomPassword);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "platform/ui/Label.h"

namespace vyx {

class AnchorRoomPasswordView : public BasisView {
public:
    static std::shared_ptr<AnchorRoomPasswordView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    void setPassword(const std::string& password);
    const std::string& password() const { return password_; }

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::Label>& passwordLabel() const { return passwordLabel_; }

    void initializeUserInterface() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::Label> passwordLabel_;
    std::string password_;
};

}  // namespace vyx
