#pragma once
// A counter of the me screen's header: a number over its title ("12" over "关注"), or a
// picture over a title. Both faces start hidden; a face shows once both of its texts are
// set and non-empty, and stays shown.
//
//   auto fans = UserActionBtn::create();
//   fans->setText_title("粉丝");
//   fans->setText_nums("34");          // the number face shows now
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserActionBtn : public ui::Button {
public:
    static std::shared_ptr<UserActionBtn> create(const ui::Rect& frame = {});
    explicit UserActionBtn(const ui::Rect& frame = {});

    const std::string& text_nums() const { return text_nums_; }
    void setText_nums(const std::string& nums);
    const std::string& text_title() const { return text_title_; }
    void setText_title(const std::string& title);
    const std::string& mixture_imageName() const { return mixture_imageName_; }
    void setMixture_imageName(const std::string& name);
    const std::string& mixture_title() const { return mixture_title_; }
    void setMixture_title(const std::string& title);

    const std::shared_ptr<ui::View>& textView() const { return textView_; }
    const std::shared_ptr<ui::Label>& text_numsLabel() const { return text_numsLabel_; }
    const std::shared_ptr<ui::Label>& text_titleLabel() const { return text_titleLabel_; }
    const std::shared_ptr<ui::View>& mixtureView() const { return mixtureView_; }
    const std::shared_ptr<ui::ImageView>& mixture_tipsImageV() const { return mixture_tipsImageV_; }
    const std::shared_ptr<ui::Label>& mixture_TitleLabel() const { return mixture_TitleLabel_; }

protected:
    void layoutSubviews() override;

private:
    void showFaces();

    std::string text_nums_, text_title_, mixture_imageName_, mixture_title_;
    std::shared_ptr<ui::View> textView_ = ui::View::create();
    std::shared_ptr<ui::Label> text_numsLabel_ = ui::Label::create();
    std::shared_ptr<ui::Label> text_titleLabel_ = ui::Label::create();
    std::shared_ptr<ui::View> mixtureView_ = ui::View::create();
    std::shared_ptr<ui::ImageView> mixture_tipsImageV_ = ui::ImageView::create();
    std::shared_ptr<ui::Label> mixture_TitleLabel_ = ui::Label::create();
};

}  // namespace vyx
