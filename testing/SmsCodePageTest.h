#pragma once
// A fixture for the pages that ask for an SMS code. It shows a page in a navigation stack on
// the main window, talks to a devserver app server, and walks the get-code road as a user:
// tap the button, type the image code in the popup, confirm, and wait for the server's answer.
//
//   class BindTest : public vyx::testing::SmsCodePageTest {};
//   TEST_F(BindTest, ...) { show(page); askForCode(page->sendCodeBtn()); ... }
//
// Threading: main thread only.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/login/ImageCodeView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ModalPopup.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"

namespace vyx::testing {

class SmsCodePageTest : public AppServerTest {
protected:
    // A plain root screen with the page pushed on top of it.
    void show(const ui::ViewControllerPtr& page) {
        navigation_ = ui::NavigationController::create(ui::ViewController::create());
        mainWindow()->setRootViewController(navigation_);
        navigation_->pushViewController(page, false);
        core::RunLoop::main().advance(1);
    }

    std::shared_ptr<ImageCodeView> shownImageCodeView() const {
        return std::dynamic_pointer_cast<ImageCodeView>(kits::ModalPopup::shared().contentView());
    }

    // Taps the get-code button, waits for the picture, types the image code and confirms;
    // then waits for the SMS request's answer (its tip, or the loading indicator going).
    void askForCode(const std::shared_ptr<ui::Button>& sendCodeBtn, const std::string& imageCode = "k7Qm") {
        ui::input::tap(sendCodeBtn);
        auto popup = shownImageCodeView();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return popup->codeImageV()->image() != nullptr; }));
        ui::input::typeText(popup->inputTF(), imageCode);
        ui::input::tap(popup->confirmBtn());
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !tips().empty(); }));
    }

    // Every tip text showing in the main window, oldest first.
    std::vector<std::string> tips() const {
        std::vector<std::string> texts;
        for (const auto& hud : huds()) {
            for (const auto& text : {hud->label()->text(), hud->detailsLabel()->text()}) {
                if (!text.empty()) texts.push_back(text);
            }
        }
        return texts;
    }

    bool tipShows(const std::string& text) const { return std::ranges::count(tips(), text) > 0; }

    const std::shared_ptr<ui::NavigationController>& navigation() const { return navigation_; }

private:
    std::shared_ptr<ui::NavigationController> navigation_;
};

}  // namespace vyx::testing
