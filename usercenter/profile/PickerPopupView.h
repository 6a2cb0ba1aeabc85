#pragma once
// The panel the profile editor slides up for the birthday and the region: "取消" and "确定"
// over a picker, screen wide and 220 high. Either button reports its tag; the screen closes
// the panel and acts on the confirm tag only.
//
//   auto popup = PickerPopupView::create(datePicker, 101, 102);
//   popup->setClicked([weak](int tag) { if (auto s = weak.lock()) s->brithdayPopupViewClicked(tag); });
//   PopupHelper::sharedInstance()->showContentView(popup, PopupHelper::kPopupDirectionBottom);
//
// Threading: main thread only.

#include <functional>
#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"

namespace vyx {

class PickerPopupView : public BasisView {
public:
    static constexpr double kHeight = 220;
    static constexpr double kBarHeight = 44;

    static std::shared_ptr<PickerPopupView> create(const ui::ViewPtr& picker, int cancelTag, int confirmTag);
    using BasisView::BasisView;

    void setClicked(std::function<void(int tag)> clicked) { clicked_ = std::move(clicked); }
    const std::shared_ptr<ui::Button>& cancelBtn() const { return cancelBtn_; }
    const std::shared_ptr<ui::Button>& confirmBtn() const { return confirmBtn_; }

private:
    void addButton(const std::shared_ptr<ui::Button>& button, const char* title, int tag, double x);

    std::function<void(int tag)> clicked_;
    std::shared_ptr<ui::Button> cancelBtn_ = ui::Button::create(ui::ButtonType::Custom);
    std::shared_ptr<ui::Button> confirmBtn_ = ui::Button::create(ui::ButtonType::Custom);
};

}  // namespace vyx
