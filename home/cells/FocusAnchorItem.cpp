/*
 * Shows an anchor's cover and name on a white card. The constructor builds the views without
 * frames, layoutSubviews sizes them from the content view, and parseEntity fills them. Records are
 * matched by the fields they declare and read through their JSON form, so the cell depends on no
 * particular list's model.
 */
#include "home/cells/FocusAnchorItem.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/base/BasisModel.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace focus_anchor_item_cpp {
constexpr double kCornerRadius = 4;
// Height of the name strip at the card's bottom; the cover takes what is left above it.
constexpr double kNameHeight = 30;
}  // namespace focus_anchor_item_cpp

FocusAnchorItem::FocusAnchorItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      bView_(ui::View::create()),
      anchorCoverImageV_(ui::ImageView::create()),
      anchorNameLabel_(ui::Label::create()) {
    bView_->setBackgroundColor(ui::Color::whiteColor());
    anchorCoverImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    anchorCoverImageV_->setClipsToBounds(true);
    anchorCoverImageV_->setImage(CutHelp::getRandomColorPlaceholderImage());
    anchorNameLabel_->setFont(ui::Font::systemFont(13));
    anchorNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    bView_->addSubview(anchorCoverImageV_);
    bView_->addSubview(anchorNameLabel_);
    contentView()->addSubview(bView_);
}

void FocusAnchorItem::layoutSubviews() {
    using namespace focus_anchor_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const ui::Rect area = contentView()->bounds();
    bView_->setFrame(area);
    anchorCoverImageV_->setFrame({0, 0, area.width(), area.height() - kNameHeight});
    anchorNameLabel_->setFrame({8, area.height() - kNameHeight, area.width() - 16, kNameHeight});
    // Layout can run many times at one size, so the corners are cut again only when the area
    // differs from the size they were last cut for. The card's frame is set before this step.
    if (roundedSize_ != area.size) {
        roundedSize_ = area.size;
        Corners::cutCornerWithRadius(bView_, kCornerRadius, ui::Color::whiteColor());
    }
}

void FocusAnchorItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    // Any record with a cover and a name will do, whichever list it came from.
    auto record = std::dynamic_pointer_cast<BasisModel>(entity);
    // A null entity, a record that is no BasisModel or one lacking either field leaves the views
    // as they were. The check concerns declared fields rather than filled ones: a
    // HomePage_LiveModel made without a showcover still passes, as the test shows.
    if (!record || !record->modelFields().has("showcover") || !record->modelFields().has("nickname")) return;
    const core::Json fields = record->modelToJSONObject();
    // A missing or non-string value reads as an empty string, so get<std::string>() runs on
    // strings alone.
    auto text = [&fields](const char* name) {
        auto found = fields.find(name);
        return found != fields.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    anchorCoverImageV_->setImageWithURL(text("showcover"), CutHelp::getRandomColorPlaceholderImage());
    anchorNameLabel_->setText(StringHelpers::checkValidity(text("nickname")));
}

}  // namespace vyx
