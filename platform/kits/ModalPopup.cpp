/*
 * Presents one content view at a time in a window built on the first show and dropped when a
 * dismissal completes. show places the content and the close button and fades them in with the
 * dimmed background; dismiss fades them out and hands over to tearDown. The counter shows_ links
 * the two: a dismissal remembers its value, and tearDown acts only if no show has come since.
 */
#include "platform/kits/ModalPopup.h"

#include "platform/core/SharedInstances.h"
#include "platform/ui/Animation.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx::kits {
namespace modal_popup_cpp {

constexpr double kCloseButtonInset = 5;

}  // namespace modal_popup_cpp

ModalPopup& ModalPopup::shared() {
    static const std::shared_ptr<ModalPopup> instance = core::enrolShared(std::shared_ptr<ModalPopup>(new ModalPopup()));
    return *instance;
}

// The handlers hold the popup weakly, since it owns the views that own them. The close button is
// not added here: show does that, once the content is in place.
void ModalPopup::makeWindow() {
    auto weak = weakSelf<ModalPopup>();
    window_ = ui::Window::create();

    dimView_ = ui::View::create(window_->bounds());
    dimView_->setBackgroundColor(ui::Color::black().withAlpha(kDimAlpha));
    auto tapOutside = ui::TapGestureRecognizer::create();
    tapOutside->addTarget(nullptr, [weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->dismiss();
    });
    dimView_->addGestureRecognizer(tapOutside);
    window_->addSubview(dimView_);

    closeButton_ = ui::Button::create(ui::ButtonType::Custom);
    closeButton_->setTitle("✕", ui::ControlState::Normal);
    closeButton_->addTarget(nullptr, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->dismiss();
    }, ui::ControlEvent::TouchUpInside);

    window_->setHidden(false);
}

void ModalPopup::show(const std::shared_ptr<ui::View>& contentView, bool animated) {
    if (!contentView) return;
    ++shows_;
    if (!window_) makeWindow();
    // Showing the same view again leaves it in its window and only centres it anew.
    if (contentView_ && contentView_ != contentView) contentView_->removeFromSuperview();
    contentView_ = contentView;
    showing_ = true;

    const ui::Rect screen = window_->bounds();
    const ui::Size size = contentView->frame().size;
    // On a 375 by 667 screen a 315 by 219 view lands at (30, 224), and the close button at x = 345
    // - 30 - 5 = 310, y = 224 + 5 = 229.
    contentView->setFrame({(screen.width() - size.width) / 2, (screen.height() - size.height) / 2, size.width,
                           size.height});
    window_->addSubview(contentView);
    const ui::Rect placed = contentView->frame();
    closeButton_->setFrame({placed.maxX() - kCloseButtonSize - modal_popup_cpp::kCloseButtonInset,
                            placed.minY() + modal_popup_cpp::kCloseButtonInset, kCloseButtonSize, kCloseButtonSize});
    // Added after the content so that it lies on top and receives its taps.
    window_->addSubview(closeButton_);

    // The unanimated path needs this too, because an animated dismissal leaves the content view at
    // alpha 0.
    auto appear = [this] {
        for (const auto& view : {dimView_, contentView_, std::static_pointer_cast<ui::View>(closeButton_)}) {
            view->setAlpha(1);
        }
    };
    if (!animated) {
        appear();
        return;
    }
    // Set outside the animation, so that the fade has 0 as its starting point.
    for (const auto& view : {dimView_, contentView_, std::static_pointer_cast<ui::View>(closeButton_)}) {
        view->setAlpha(0);
    }
    ui::animate(kAnimationDuration, appear);
}

void ModalPopup::dismiss(bool animated) {
    if (!window_) return;
    showing_ = false;
    const unsigned dismissal = shows_;
    if (!animated) {
        tearDown(dismissal);
        return;
    }
    ui::animate(kAnimationDuration, [this] {
        for (const auto& view : {dimView_, contentView_, std::static_pointer_cast<ui::View>(closeButton_)}) {
            if (view) view->setAlpha(0);
        }
    }, [weak = weakSelf<ModalPopup>(), dismissal](bool) {
        if (auto self = weak.lock()) self->tearDown(dismissal);
    });
}

void ModalPopup::tearDown(unsigned dismissal) {
    // If a show raises the count from 1 to 2 while a dismissal fades, that dismissal arrives with
    // 1 and does nothing. Two dismissals in a row carry the same number; the second then finds no
    // window.
    if (dismissal != shows_ || !window_) return;
    window_->setHidden(true);
    if (contentView_) contentView_->removeFromSuperview();
    contentView_.reset();
    closeButton_.reset();
    dimView_.reset();
    window_.reset();
}

void ModalPopup::resetForTesting() {
    if (window_) window_->setHidden(true);
    contentView_.reset();
    closeButton_.reset();
    dimView_.reset();
    window_.reset();
    showing_ = false;
    shows_ = 0;
}

}  // namespace vyx::kits
