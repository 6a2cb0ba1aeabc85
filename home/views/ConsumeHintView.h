#pragma once
// The spending reminder that pops up each time a home screen is built: a fixed 315 x 219
// card in the modal popup, with a button that closes it and one (tag 102) that closes it and
// dials the service hotline. Making one shows it at once and records "consumeHint" in the
// user defaults; nobody keeps it but the popup.
//
//   ConsumeHintView::create();
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"

namespace vyx {

inline constexpr const char* kConsumeHintKey = "consumeHint";
inline constexpr int kConsumeHintCallTag = 102;

class ConsumeHintView : public BasisView {
public:
    // Built, shown and recorded.
    static std::shared_ptr<ConsumeHintView> create();
    using BasisView::BasisView;

    // Shows the card in the modal popup and records the flag, written out at once.
    void show();
    // Closes the popup; the call button (tag 102) then dials "tel:" and the hotline setting.
    void hintPopViewClicked(ui::Button& sender);

    void initializeUserInterface() override;
};

}  // namespace vyx
