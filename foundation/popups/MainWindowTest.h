#pragma once
// Test support (included by tests only): a fixture whose app has a main window, key and
// visible, with a plain root screen, as the app delegate sets it up at launch; the shared
// presenters start and end empty.
//
//   class TipTest : public vyx::popup_test_support::MainWindowTest {};
//   TEST_F(TipTest, ...) { HUDShow::showHudTipStr("保存成功"); ... mainWindow() ... }
//
// Threading: main thread only.

#include <memory>

#include "foundation/popups/PopupHelper.h"
#include "platform/kits/ModalPopup.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::popup_test_support {

class MainWindowDelegate : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> window() const override { return mainWindow; }
    std::shared_ptr<ui::Window> mainWindow = ui::Window::create();
};

class MainWindowTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        resetShared();
        delegate_ = std::make_shared<MainWindowDelegate>();
        delegate_->mainWindow->setRootViewController(ui::ViewController::create());
        ui::Application::sharedApplication().setDelegate(delegate_);
        delegate_->mainWindow->makeKeyAndVisible();
    }
    void TearDown() override {
        resetShared();
        AppTest::TearDown();
    }

    const std::shared_ptr<ui::Window>& mainWindow() const { return delegate_->mainWindow; }

private:
    static void resetShared() {
        PopupHelper::sharedInstance()->resetForTesting();
        kits::ModalPopup::shared().resetForTesting();
        ui::Application::sharedApplication().resetForTesting();
    }

    std::shared_ptr<MainWindowDelegate> delegate_;
};

}  // namespace vyx::popup_test_support
