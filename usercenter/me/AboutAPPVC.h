#pragma once
// "关于我们": the app's version as "1.2.0(15)" (short version, then the build), a button that
// dials the about page's service number (asked first, by the "telprompt:" address) and one
// that opens the service terms.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx {

class AboutAPPVC : public BasisVC {
public:
    static std::shared_ptr<AboutAPPVC> create() { return std::make_shared<AboutAPPVC>(); }

    const std::shared_ptr<ui::Label>& versionLabel() const { return versionLabel_; }
    const std::shared_ptr<ui::Button>& callButton() const { return callButton_; }
    const std::shared_ptr<ui::Button>& helpButton() const { return helpButton_; }

    void callClicked();
    void helpClicked();

    void initializeUserInterface() override;
    void initializeNavigationBar() override;

private:
    std::shared_ptr<ui::Label> versionLabel_ = ui::Label::create();
    std::shared_ptr<ui::Button> callButton_ = ui::Button::create();
    std::shared_ptr<ui::Button> helpButton_ = ui::Button::create();
};

}  // namespace vyx
