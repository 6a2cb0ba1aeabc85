#pragma once
// The SMS-code page, in two kinds: phone registration (1001), which creates an account and
// logs it in, and password reset (1002). The user types a phone, asks for an SMS code
// (after typing the image code in the popup), types the code and a new password, and
// submits. The phone login page opens both kinds; the account-safety screen opens the reset
// kind with itself as the delegate.
//
//   auto page = UserSignSendMessageVC::initWithKind(UserSignSendMessageVC::kPasswordReset);
//   page->setDelegate(self);                          // told the phone of a finished reset
//   navigationController()->pushViewController(page, true);
//
// A registration ends by storing the server's user record as a login, which makes the app
// replace the whole logged-out stack; a reset ends by popping the page. A registration whose
// record cannot be stored shows the store's failure and not "注册成功".
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/login/UserJoinBasisVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace vyx {

class UserSignSendMessageVCDelegate {
public:
    virtual ~UserSignSendMessageVCDelegate() = default;
    // The phone whose password was just reset.
    virtual void forgetPasswordSuccess(const std::string& /*phone*/) {}
};

class UserSignSendMessageVC : public UserJoinBasisVC, public ui::TextFieldDelegate {
public:
    static constexpr unsigned kPhoneRegistration = 1001;
    static constexpr unsigned kPasswordReset = 1002;

    static std::shared_ptr<UserSignSendMessageVC> initWithKind(unsigned sendKind);
    explicit UserSignSendMessageVC(unsigned sendKind) : sendKind_(sendKind) {}

    unsigned sendKind() const { return sendKind_; }
    void setDelegate(const std::shared_ptr<UserSignSendMessageVCDelegate>& delegate) { delegate_ = delegate; }

    // The input rules, run on every text change.
    void setSureBtnEnabled(const core::Notification& notification);
    void sendMessageClicked();
    void sureActionClicked();
    // The privacy page, from the agreement line.
    void readRegisterAgreement();

    bool textFieldShouldReturn(ui::TextField& textField) override;

    double viewHeight() const { return viewHeight_; }
    const std::shared_ptr<ui::TextField>& phoneTF() const { return phoneTF_; }
    const std::shared_ptr<ui::TextField>& codeTF() const { return codeTF_; }
    const std::shared_ptr<ui::TextField>& passwordTF() const { return passwordTF_; }
    const std::shared_ptr<ui::Button>& sendCodeBtn() const { return sendCodeBtn_; }
    const std::shared_ptr<ui::Button>& sureBtn() const { return sureBtn_; }
    // The agreement line, a button that opens the privacy page.
    const std::shared_ptr<ui::Button>& serviceClauseView() const { return serviceClauseView_; }

protected:
    void initializeUserInterface() override;

private:
    void buildViews();
    void registerSubmitted(const core::Json& record);
    void resetSubmitted(const std::string& phone);

    unsigned sendKind_;
    std::weak_ptr<UserSignSendMessageVCDelegate> delegate_;
    double viewHeight_ = 0;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TextField> phoneTF_, codeTF_, passwordTF_;
    std::shared_ptr<ui::Button> sendCodeBtn_, sureBtn_;
    std::shared_ptr<ui::Button> serviceClauseView_;
};

}  // namespace vyx
