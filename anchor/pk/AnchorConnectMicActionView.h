#pragma once
// The anchor's bar just below the split picture of a connect-mic session: hang up, or invite
// the connected anchor to a PK. Hidden until a connection is up.
//
//   actionView_ = AnchorConnectMicActionView::create({0, pkShowViewY + vh, W, 33});
//   actionView_->setDelegate(weakSelf<AnchorTerVC>());
//   actionView_->showConnectMicActView();
//
// Threading: main thread only.

#include <memory>

#include "anchor/pk/LiveRoomAnchorProtocol.h"
#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"

namespace vyx {

class AnchorConnectMicActionView : public BasisView {
public:
    static std::shared_ptr<AnchorConnectMicActionView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    void showConnectMicActView() { setHidden(false); }
    void hideConnectMicActView() { setHidden(true); }

    const std::shared_ptr<ui::Button>& disconnectMicBtn() const { return disconnectMicBtn_; }
    const std::shared_ptr<ui::Button>& contentPKBtn() const { return contentPKBtn_; }

    std::shared_ptr<LiveRoomAnchorProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LiveRoomAnchorProtocol> delegate) { delegate_ = std::move(delegate); }

    void initializeUserInterface() override;

private:
    void disConnectMicClicked(ui::Button& sender);
    void connectPKClicked(ui::Button& sender);

    std::shared_ptr<ui::Button> disconnectMicBtn_, contentPKBtn_;
    std::weak_ptr<LiveRoomAnchorProtocol> delegate_;
};

}  // namespace vyx
