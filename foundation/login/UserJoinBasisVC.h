#pragma once
// The common look of the pages where a user joins with a phone (password login, SMS
// registration and reset): a white page with a big heavy title at its top left, under a
// white navigation bar without its bottom line. A page sets its own title:
//
//   void initializeUserInterface() override { setBigTitle("手机号登录"); ... }
//
// The bar gets its usual tint and line back when the page goes.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserJoinBasisVC : public BasisVC {
public:
    const std::string& bigTitle() const { return bigTitle_; }
    // Also shown in the title label.
    void setBigTitle(const std::string& title);
    // Made on first use; reads "注册" until a title is set.
    const std::shared_ptr<ui::Label>& bigTitleLabel();

protected:
    void viewDidLoad() override;
    bool hidesNavigationBarLine() const override { return true; }
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Ends typing: the keyboard goes.
    void handleEndEditEvents();
    // A tap on the page itself (not on a field or button) ends typing.
    void endEditingOnBackgroundTap();
    // Ends typing and pushes the privacy page of the web-page URL table, which a user
    // accepts by joining.
    void pushPrivacyPage();

private:
    void pinTitle();

    std::string bigTitle_;
    std::shared_ptr<ui::Label> bigTitleLabel_;
};

}  // namespace vyx
