#pragma once
// The white page that covers the app while the user has refused it network access in the
// system settings: the picture "empty5", the reason below it ("没有网络权限") and a close
// button at the top right. The app delegate owns one for the whole run: it makes it on first
// need, hidden, on the main window; when the network-access watcher reports "restricted" it
// sets the cause and shows it in front of everything (a rebuilt root screen included, since
// a new root takes the old one's place below the window's own subviews); any other state
// hides it.
//
//   refuseView->setRefusecause(kRefuseCauseNetworkAccess);
//   refuseView->setHidden(false);
//   window->bringSubviewToFront(refuseView);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

// The user refused the app network access.
inline constexpr int kRefuseCauseNetworkAccess = 100001;

class APPRefuseView : public BasisView {
public:
    // initWithFrame: the notice always covers the whole screen, whatever frame it is given.
    static std::shared_ptr<APPRefuseView> create(const ui::Rect& frame = {});
    explicit APPRefuseView(const ui::Rect& frame);

    int refusecause() const { return refusecause_; }
    // 100001 shows "没有网络权限"; another cause leaves the text as it is.
    void setRefusecause(int refusecause);
    // Hides the notice; the close button runs it.
    void closeNotNetworkView();

    const std::shared_ptr<ui::ImageView>& tipicImageV() const { return tipicImageV_; }
    const std::shared_ptr<ui::Label>& tipicLabel() const { return tipicLabel_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }

    void initializeUserInterface() override;

private:
    int refusecause_ = 0;
    std::shared_ptr<ui::ImageView> tipicImageV_;
    std::shared_ptr<ui::Label> tipicLabel_;
    std::shared_ptr<ui::Button> closeBtn_;
};

}  // namespace vyx
