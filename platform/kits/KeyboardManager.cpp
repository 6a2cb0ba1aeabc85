/*
 * Ends editing when a tap lands outside the focused text input. Once both switches are on, the
 * manager creates a KeyboardTouchOutside, which listens for text fields and text views beginning
 * and ending editing. A beginning puts a tap recognizer on the input's window and an ending takes
 * it off. The switches are read again at each beginning, so turning one off keeps new recognizers
 * away although the watcher stays.
 */
#include "platform/kits/KeyboardManager.h"

#include "platform/core/NotificationCenter.h"
#include "platform/core/SharedInstances.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Touch.h"

namespace vyx::kits {

// The tap that ends editing, put on the focused input's window while editing lasts.
class KeyboardTouchOutside : public core::Object, public ui::GestureRecognizerDelegate {
public:
    // Kept apart from construction because weakSelf and shared_from_this work only once a
    // shared_ptr owns the object.
    void start() {
        auto& center = core::NotificationCenter::defaultCenter();
        auto weak = weakSelf<KeyboardTouchOutside>();
        for (const char* name : {ui::kTextFieldTextDidBeginEditingNotification, ui::kTextViewTextDidBeginEditingNotification}) {
            center.addObserver(shared_from_this(), name, [weak](const core::Notification& notification) {
                if (auto self = weak.lock()) self->editingBegan(std::dynamic_pointer_cast<ui::View>(notification.object));
            });
        }
        for (const char* name : {ui::kTextFieldTextDidEndEditingNotification, ui::kTextViewTextDidEndEditingNotification}) {
            center.addObserver(shared_from_this(), name, [weak](const core::Notification&) {
                if (auto self = weak.lock()) self->detach();
            });
        }
    }

    // The window owns the recognizer, so it would stay there after this object is gone unless it
    // is taken off here.
    ~KeyboardTouchOutside() override {
        core::NotificationCenter::defaultCenter().removeObserver(this);
        detach();
    }

    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch) override {
        // Controls, text inputs and the bar's buttons answer the touch themselves.
        for (auto view = touch.view.lock(); view; view = view->superview()) {
            if (dynamic_cast<ui::Control*>(view.get()) || dynamic_cast<ui::TextInput*>(view.get()) ||
                dynamic_cast<ui::NavigationBar*>(view.get()))
                return false;
        }
        return true;
    }
    // Lets the window's tap recognise alongside other recognizers instead of competing with them.
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override {
        return true;
    }

private:
    void editingBegan(const std::shared_ptr<ui::View>& input) {
        // Clearing first keeps at most one recognizer in place, even if a second input begins
        // before an ending was heard.
        detach();
        const auto& manager = KeyboardManager::sharedManager();
        auto window = input ? input->window() : nullptr;
        if (!manager.enable() || !manager.shouldResignOnTouchOutside() || !window) return;
        auto tap = ui::TapGestureRecognizer::create();
        // The touch still has to reach the views under it, so recognising the tap must not cancel
        // it.
        tap->setCancelsTouchesInView(false);
        tap->setDelegate(std::static_pointer_cast<KeyboardTouchOutside>(shared_from_this()));
        tap->addTarget(shared_from_this(), [](ui::GestureRecognizer& recognizer) {
            if (recognizer.state() != ui::GestureState::Ended) return;
            // The recognizer's view is the window, so whichever input inside it has the focus
            // gives it up.
            if (auto view = recognizer.view()) view->endEditing(true);
        });
        window->addGestureRecognizer(tap);
        tap_ = tap;
    }

    void detach() {
        auto tap = tap_.lock();
        // The recognizer may be gone already, or sit on no view; then there is nothing to remove.
        if (auto view = tap ? tap->view() : nullptr) view->removeGestureRecognizer(tap);
        tap_.reset();
    }

    std::weak_ptr<ui::GestureRecognizer> tap_;
};

KeyboardManager& KeyboardManager::sharedManager() {
    static KeyboardManager manager;
    static KeyboardManager& enrolled = core::enrolShared(manager);
    return enrolled;
}

void KeyboardManager::setEnable(bool enable) {
    enable_ = enable;
    watchTouchesOutside();
}

void KeyboardManager::setShouldResignOnTouchOutside(bool resign) {
    resignOnTouchOutside_ = resign;
    watchTouchesOutside();
}

// Both setters call this, so the switches may be turned on in either order. An existing watcher is
// kept, which avoids observing the notifications twice.
void KeyboardManager::watchTouchesOutside() {
    if (touchOutside_ || !enable_ || !resignOnTouchOutside_) return;
    touchOutside_ = std::make_shared<KeyboardTouchOutside>();
    touchOutside_->start();
}

}  // namespace vyx::kits
