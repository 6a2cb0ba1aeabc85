#pragma once
// The image-code popup: before the server sends an SMS code, the user types the characters
// of a picture the server made for the phone. The popup shows the picture, lets the user ask
// for a new one (tap the picture), and hands the typed code to the caller on "确定". Closing
// it (its own close button or the modal popup's) never calls the caller back.
//
//   ImageCodeView::create()->showCodeViewWithPhone(phone, [weak](const std::string& code) { ... });
//
// The popup lives while the shared modal popup shows it and while its picture request is
// pending; the caller's continuation lives as long as the popup.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"

namespace vyx {

class ImageCodeView : public BasisView {
public:
    using ImageCodeComplate = std::function<void(const std::string& imageCode)>;

    static constexpr double kPanelHeight = 140;

    static std::shared_ptr<ImageCodeView> create();
    using BasisView::BasisView;
    ~ImageCodeView() override;

    // Keeps the continuation, sizes the popup to the screen, shows it in the shared modal
    // popup and asks for a picture for the phone.
    void showCodeViewWithPhone(const std::string& phone, ImageCodeComplate complate);
    // Loads a new picture for the phone; a null or empty phone does nothing. A failed request
    // leaves the picture as it was.
    void getImageCodeWithPhone(const core::Json& phone);

    void confirmClicked();
    void dismissPopupClicked();
    void resetCodeClicked();
    // Keep the panel above the keyboard.
    void keyboardWillShowEvents();
    void keyboardWillHideEvents();

    const std::string& phone() const { return phone_; }
    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::TextField>& inputTF() const { return inputTF_; }
    const std::shared_ptr<ui::ImageView>& codeImageV() const { return codeImageV_; }
    const std::shared_ptr<ui::Button>& confirmBtn() const { return confirmBtn_; }
    const std::shared_ptr<ui::Button>& codeBtn() const { return codeBtn_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    // Distance of the panel's bottom from the bottom of the screen.
    double bViewBottomMargin() const { return bViewBottomMargin_; }

protected:
    void initializeUserInterface() override;
    void layoutSubviews() override;

private:
    void registKeyboardNTS();
    void setBViewBottomMargin(double margin);
    static double restingBottomMargin();

    ImageCodeComplate imageCodeComplate_;
    std::string phone_;
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::TextField> inputTF_;
    std::shared_ptr<ui::ImageView> codeImageV_;
    std::shared_ptr<ui::Button> confirmBtn_, codeBtn_, closeBtn_;
    double bViewBottomMargin_ = 0;
};

}  // namespace vyx
