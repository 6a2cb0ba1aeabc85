#pragma once
// Stands in for the modal popup library: one shared presenter that shows one content view
// centred over the screen, in a window of its own above the app, on a dimmed background,
// with its own close button at the content's top-right corner. The close button and a tap
// on the dimmed area outside the content close it. Showing and closing fade over
// kAnimationDuration on the run loop's clock.
//
//   kits::ModalPopup::shared().show(agreementPanel);   // centred, animated
//   kits::ModalPopup::shared().dismiss();              // from the panel's own buttons
//
// The popup's window is not made key: alerts keep coming from the app's key window.
// Showing while a view is shown puts the new view in the old one's place. The window exists
// from a show until the end of the next dismissal; a show during a dismissal keeps it.
//
// Threading: main thread only.

#include <memory>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace vyx::kits {

class ModalPopup : public core::Object {
public:
    static constexpr double kAnimationDuration = 0.25;
    static constexpr double kDimAlpha = 0.5;
    static constexpr double kCloseButtonSize = 30;

    static ModalPopup& shared();

    // Centres the view (keeping its size) over the screen and shows it.
    void show(const std::shared_ptr<ui::View>& contentView, bool animated = true);
    // Fades out, then takes the window off screen and lets the content go.
    void dismiss(bool animated = true);

    // A view is shown and no dismissal has begun since.
    bool isShowing() const { return showing_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }

    void resetForTesting();

private:
    ModalPopup() = default;
    void makeWindow();
    void tearDown(unsigned dismissal);

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::View> dimView_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<ui::View> contentView_;
    bool showing_ = false;
    unsigned shows_ = 0;  // a dismissal's end undoes nothing shown after it began
};

}  // namespace vyx::kits
