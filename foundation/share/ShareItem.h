#pragma once
// A target button of the share sheet: a picture with a name beneath it, and a line of text
// above the picture that the sheet leaves empty. The three subviews follow the button's size:
//   topLabel    pinned to the top, left and right, 12 high
//   topImageV   11 below the top, full width, 40 high, picture centred at its natural size
//   nameLabel   pinned to the bottom, left and right, 15 high
//
//   auto item = ShareItem::create();
//   item->nameLabel()->setText("微信好友");
//   item->topImageV()->setImage(ui::Image::named("shareItem_wechat"));
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class ShareItem : public ui::Button {
public:
    static constexpr double kTopLabelHeight = 12;
    static constexpr double kImageTop = 11;
    static constexpr double kImageHeight = 40;
    static constexpr double kNameLabelHeight = 15;

    // Any button type gives the same target button; its three subviews are built at once.
    static std::shared_ptr<ShareItem> create(ui::ButtonType type = ui::ButtonType::Custom, const ui::Rect& frame = {});
    using ui::Button::Button;

    // Each made on first use.
    const std::shared_ptr<ui::Label>& topLabel();
    const std::shared_ptr<ui::ImageView>& topImageV();
    const std::shared_ptr<ui::Label>& nameLabel();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> topLabel_;
    std::shared_ptr<ui::ImageView> topImageV_;
    std::shared_ptr<ui::Label> nameLabel_;
};

}  // namespace vyx
