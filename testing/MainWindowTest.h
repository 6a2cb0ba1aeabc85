#pragma once
// A fixture whose app has a main window, key and visible, with a plain root screen, as the
// app delegate sets it up at launch.
//
//   class TipTest : public vyx::testing::MainWindowTest {};
//   TEST_F(TipTest, ...) { HUDShow::showHudTipStr("保存成功"); ... mainWindow() ... }
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::testing {

class MainWindowDelegate : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> window() const override { return mainWindow; }
    std::shared_ptr<ui::Window> mainWindow = ui::Window::create();
};

class MainWindowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        delegate_ = std::make_shared<MainWindowDelegate>();
        delegate_->mainWindow->setRootViewController(ui::ViewController::create());
        ui::Application::sharedApplication().setDelegate(delegate_);
        delegate_->mainWindow->makeKeyAndVisible();
    }
    const std::shared_ptr<ui::Window>& mainWindow() const { return delegate_->mainWindow; }

private:
    std::shared_ptr<MainWindowDelegate> delegate_;
};

}  // namespace vyx::testing
