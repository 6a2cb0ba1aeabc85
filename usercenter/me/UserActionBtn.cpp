/*
 * Shows one of two faces inside a button: a number over a title, or a picture over a title.
 * Setters store the text, pass it to the label or picture and then let `showFaces` decide whether
 * the face is complete. Both faces fill the whole button, so a counter is meant to be given the
 * texts of one of them; layout recomputes all frames from the current bounds.
 */
#include "usercenter/me/UserActionBtn.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx {

// The faces are hidden and attached here, not in the constructor, so a button constructed directly
// has no faces in its view tree.
std::shared_ptr<UserActionBtn> UserActionBtn::create(const ui::Rect& frame) {
    auto button = std::make_shared<UserActionBtn>(frame);
    for (const auto& face : {button->textView_, button->mixtureView_}) {
        face->setHidden(true);
        button->addSubview(face);
    }
    button->textView_->addSubview(button->text_numsLabel_);
    button->textView_->addSubview(button->text_titleLabel_);
    button->mixtureView_->addSubview(button->mixture_tipsImageV_);
    button->mixtureView_->addSubview(button->mixture_TitleLabel_);
    return button;
}

UserActionBtn::UserActionBtn(const ui::Rect& frame) : ui::Button(ui::ButtonType::Custom, frame) {
    text_numsLabel_->setFont(ui::Font::named("DIN-Bold", 20));
    text_numsLabel_->setTextColor(HexString::colorWithHexString("333333"));
    text_titleLabel_->setFont(ui::Font::systemFont(12));
    text_titleLabel_->setTextColor(HexString::colorWithHexString("999999"));
    mixture_TitleLabel_->setFont(ui::Font::systemFont(12));
    mixture_TitleLabel_->setTextColor(HexString::colorWithHexString("333333"));
    for (const auto& label : {text_numsLabel_, text_titleLabel_, mixture_TitleLabel_}) {
        label->setTextAlignment(ui::TextAlignment::Center);
    }
    mixture_tipsImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Taps on a face count as taps on the counter.
    for (const ui::ViewPtr& view : std::initializer_list<ui::ViewPtr>{textView_, text_numsLabel_, text_titleLabel_,
                                                                       mixtureView_, mixture_tipsImageV_,
                                                                       mixture_TitleLabel_}) {
        view->setUserInteractionEnabled(false);
    }
}

// Number and title may be set in either order; the later one completes the face.
void UserActionBtn::setText_nums(const std::string& nums) {
    text_nums_ = nums;
    text_numsLabel_->setText(nums);
    showFaces();
}

void UserActionBtn::setText_title(const std::string& title) {
    text_title_ = title;
    text_titleLabel_->setText(title);
    showFaces();
}

// The name decides whether the face is complete, not whether a picture was found under it.
void UserActionBtn::setMixture_imageName(const std::string& name) {
    mixture_imageName_ = name;
    mixture_tipsImageV_->setImage(ui::Image::named(name));
    showFaces();
}

void UserActionBtn::setMixture_title(const std::string& title) {
    mixture_title_ = title;
    mixture_TitleLabel_->setText(title);
    showFaces();
}

// Only ever unhides. With "12" and "关注" set the number face appears, and setting the number to ""
// afterwards blanks the label but leaves the face visible.
void UserActionBtn::showFaces() {
    if (!text_nums_.empty() && !text_title_.empty()) textView_->setHidden(false);
    if (!mixture_imageName_.empty() && !mixture_title_.empty()) mixtureView_->setHidden(false);
}

// Frames are fractions of the height. At 60 pt the number takes 0 to 20 and its title 40 to 60,
// while the picture takes 0 to 42 and its title 48 to 60.
void UserActionBtn::layoutSubviews() {
    ui::Button::layoutSubviews();
    const auto size = bounds().size;
    textView_->setFrame(bounds());
    mixtureView_->setFrame(bounds());
    text_numsLabel_->setFrame({0, 0, size.width, size.height / 3});
    text_titleLabel_->setFrame({0, size.height * 2 / 3, size.width, size.height / 3});
    mixture_tipsImageV_->setFrame({0, 0, size.width, size.height * 3.5 / 5});
    mixture_TitleLabel_->setFrame({0, size.height * 4 / 5, size.width, size.height / 5});
}

}  // namespace vyx
