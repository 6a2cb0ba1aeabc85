#pragma once
// What the anchor's PK views (the invitation popup, the length picker, the incoming
// invitation, the connect-mic action bar) share: the looks of their buttons and avatars, their
// button actions, and how a sheet presented by PopupHelper closes without closing a panel the
// anchor opened after it.
//
//   PKSheetStyle::mainButton(sendPKBtn_);              // brand fill, rounded 22
//   PKSheetStyle::onTap(cancelBtn_, *this, &AnchorPKPopupView::cancelWaitClicked);
//   PKSheetStyle::closePresented(*this);               // only when it is the presented panel
//
// Threading: main thread only.

#include <memory>
#include <string_view>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace vyx::PKSheetStyle {

// The brand fill at the button's size as a pattern, corners rounded 22 by a white overlay.
void mainButton(const std::shared_ptr<ui::Button>& button);
// Corners rounded 22 by a white overlay with a 0.5 border of the colour.
void outlinedButton(const std::shared_ptr<ui::Button>& button, std::string_view borderHex);
// Corners rounded by a white overlay.
void roundedByOverlay(const ui::ViewPtr& view, double radius);

// Runs the owner's action on a tap (touch up inside) while the owner lives.
template <class Owner>
void onTap(const std::shared_ptr<ui::Button>& button, Owner& owner, void (Owner::*action)(ui::Button&)) {
    button->addTarget(
        owner.self(),
        [weak = owner.template weakSelf<Owner>(), action](ui::Control& sender) {
            auto alive = weak.lock();
            if (auto tapped = dynamic_cast<ui::Button*>(&sender); alive && tapped) ((*alive).*action)(*tapped);
        },
        ui::ControlEvent::TouchUpInside);
}

// Asks PopupHelper to close its panel when that panel is `sheet`; a panel shown since (the
// sheet was tapped away and another one opened) stays.
void closePresented(const ui::View& sheet);

}  // namespace vyx::PKSheetStyle
