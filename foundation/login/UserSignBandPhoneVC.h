#pragma once
// The phone binding page: binds a phone number to the logged-in account. The account-safety
// screen pushes it when the user record says no phone is bound. The user types the phone,
// asks for an SMS code (image-code popup, then the 60 s resend countdown), types the code
// and binds; on success the phone goes into the user record and the page pops itself.
//
//   navigationController()->pushViewController(UserSignBandPhoneVC::create(), true);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"
#include "foundation/network/HttpResponse.h"
#include "foundation/session/UserInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace vyx {

class UserSignBandPhoneVC : public BasisVC {
public:
    static std::shared_ptr<UserSignBandPhoneVC> create() { return std::make_shared<UserSignBandPhoneVC>(); }

    // While the phone field has the keyboard, 11 characters make the get-code button ready;
    // the rule never disables it again nor shortens the text.
    void changePhone();
    void sendCodeClicked();
    void sureClicked();

    const std::shared_ptr<ui::TextField>& phoneTF() const { return phoneTF_; }
    const std::shared_ptr<ui::TextField>& codeTF() const { return codeTF_; }
    const std::shared_ptr<ui::Button>& sendCodeBtn() const { return sendCodeBtn_; }
    const std::shared_ptr<ui::Button>& sureBtn() const { return sureBtn_; }

protected:
    void viewDidLoad() override;
    void initializeUserInterface() override;

private:
    void buildViews();
    // The phone that was sent is bound to the login that sent it.
    void bindAnswered(const UserInfo::LoginStamp& asked, const std::string& phone, const HttpResponse& response);

    std::shared_ptr<ui::TextField> phoneTF_, codeTF_;
    std::shared_ptr<ui::Button> sendCodeBtn_, sureBtn_;
};

}  // namespace vyx
