/*
 * Builds the button's three subviews on demand and places them from its current bounds. Each
 * getter creates, styles and attaches its view on the first call and requests a layout, and later
 * calls return the same view. create() calls all three getters, so a new button is complete before
 * the caller fills it.
 */
#include "foundation/share/ShareItem.h"

#include "foundation/helpers/HexString.h"

namespace vyx {

std::shared_ptr<ShareItem> ShareItem::create(ui::ButtonType type, const ui::Rect& frame) {
    auto item = std::make_shared<ShareItem>(type, frame);
    item->topLabel();
    item->topImageV();
    item->nameLabel();
    return item;
}

const std::shared_ptr<ui::Label>& ShareItem::topLabel() {
    if (!topLabel_) {
        topLabel_ = ui::Label::create();
        topLabel_->setTextColor(HexString::colorWithHexString("333333"));
        topLabel_->setFont(ui::Font::systemFont(14, ui::FontWeight::Medium));
        topLabel_->setTextAlignment(ui::TextAlignment::Center);
        addSubview(topLabel_);
        setNeedsLayout();
    }
    return topLabel_;
}

const std::shared_ptr<ui::ImageView>& ShareItem::topImageV() {
    if (!topImageV_) {
        topImageV_ = ui::ImageView::create();
        topImageV_->setContentMode(ui::ContentMode::Center);
        addSubview(topImageV_);
        setNeedsLayout();
    }
    return topImageV_;
}

const std::shared_ptr<ui::Label>& ShareItem::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = ui::Label::create();
        nameLabel_->setTextColor(HexString::colorWithHexString("333333"));
        nameLabel_->setFont(ui::Font::systemFont(12));
        nameLabel_->setTextAlignment(ui::TextAlignment::Center);
        addSubview(nameLabel_);
        setNeedsLayout();
    }
    return nameLabel_;
}

void ShareItem::layoutSubviews() {
    ui::Button::layoutSubviews();
    const double width = bounds().width();
    const double height = bounds().height();
    // Tests the members instead of calling the getters, which would add subviews in the middle of
    // a layout pass. A button made without create() may lack some of them.
    if (topLabel_) topLabel_->setFrame({0, 0, width, kTopLabelHeight});
    if (topImageV_) topImageV_->setFrame({0, kImageTop, width, kImageHeight});
    // The picture ends at 11 + 40 = 51, so the name stays clear of it only from a height of 66; at
    // 70 it starts at 55.
    if (nameLabel_) nameLabel_->setFrame({0, height - kNameLabelHeight, width, kNameLabelHeight});
}

}  // namespace vyx
