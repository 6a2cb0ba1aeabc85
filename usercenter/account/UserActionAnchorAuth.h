#pragma once
// "主播认证": a user who is not yet a certified anchor applies to become one with the true
// name, the ID-card number, the Alipay account, a mobile number confirmed by an SMS code and
// two photos of the ID card, sent in one upload ("App.User.Anchor"; the photos as the parts
// "sfz1" and "sfz2" in the order they were chosen). The me screen's verification row and the
// home screen's go-live alert open it by name.
//
// Both buttons check the form first, in this order, the first failure showing its tip:
//   true name "请输入真实姓名", phone of 11 characters "请输入正确手机号码", Alipay account
//   "请输入支付宝账号", ID number "请输入真实身份证号码", then for submitting only the SMS
//   code "请输入验证码" and two photos "请选择上传身份证照片".
// The code button asks for the code through the image-code popup and counts down 60 s
// (SmsCodeSender). The phone field keeps at most 11 characters; reaching them selects the
// code button, and enables it too unless a countdown is running. Only the server's data
// "status" true accepts an application: the record's "applysign_pass" becomes 2 (under
// review), the alert "资料提交成功,请等待审核" shows over the screen below and the form pops.
// A refusal shows its message and keeps the form; a photo whose data cannot be read sends
// nothing. While an application is on its way, submitting again sends nothing. The form's
// values and photos live in memory only.
//
//   navigation->pushViewController(UserActionAnchorAuth::create(), true);
//
// Threading: main thread only; the photos' data is read off the main thread by the picker.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/network/HttpResponse.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/kits/AssetPickerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace vyx {

inline constexpr const char* kAnchorAuthSubmittedText = "资料提交成功,请等待审核";

class UserActionAnchorAuth : public BasisVC {
public:
    static std::shared_ptr<UserActionAnchorAuth> create() { return std::make_shared<UserActionAnchorAuth>(); }

    const std::shared_ptr<ui::TextField>& nameTF() const { return nameTF_; }
    const std::shared_ptr<ui::TextField>& nameNumTF() const { return nameNumTF_; }
    const std::shared_ptr<ui::TextField>& zfbNumTF() const { return zfbNumTF_; }
    const std::shared_ptr<ui::TextField>& phoneTF() const { return phoneTF_; }
    const std::shared_ptr<ui::TextField>& codeTF() const { return codeTF_; }
    const std::shared_ptr<ui::Button>& getCodeBtn() const { return getCodeBtn_; }
    const std::shared_ptr<ui::Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<kits::AssetPickerView>& selectPhotoView() const { return selectPhotoView_; }
    const kits::AssetPickerView::Records& photoContents() const { return photoContents_; }

    void changePhoneCount(const core::Notification& notification);
    void sendCodeClicked();
    void submitClicked();

protected:
    void initializeUserInterface() override;
    void initializeNavigationBar() override { setNavTitle("主播认证"); }

private:
    void buildFields();
    void buildPhotos(double top);
    // The first failing check's tip shown; false then. The last two only when submitting.
    bool checkForm(bool submitting) const;
    void sendApplication(std::vector<std::string> photoData);
    void applicationAnswered(const UserInfo::LoginStamp& asked, const HttpResponse& response);

    std::shared_ptr<ui::TextField> nameTF_, nameNumTF_, zfbNumTF_, phoneTF_, codeTF_;
    std::shared_ptr<ui::Button> getCodeBtn_, submitBtn_;
    std::shared_ptr<kits::AssetPickerView> selectPhotoView_;
    kits::AssetPickerView::Records photoContents_;
    bool submitting_ = false;  // an application is on its way, from reading its photos to its answer
};

}  // namespace vyx
