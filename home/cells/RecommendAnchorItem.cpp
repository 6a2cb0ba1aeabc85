/*
 * Shows a recommended anchor and lets the user follow them from the cell. `parseEntity` fills the
 * views and sets the button from the record's `islove`; a tap runs `focusAnchorClicked`, which
 * sends the request and later writes the answer to the record and, if the cell still shows that
 * record, to the button. The cell may be refilled or destroyed while the request is under way, so
 * the completion holds the record strongly and the cell weakly.
 */
#include "home/cells/RecommendAnchorItem.h"

#include <string>

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/HttpList.h"
#include "home/records/HomePage_HotModel.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace recommend_anchor_item_cpp {

constexpr double kCornerRadius = 4;
constexpr double kInset = 6;
constexpr double kLineHeight = 18;
constexpr double kButtonWidth = 44;

}  // namespace recommend_anchor_item_cpp

RecommendAnchorItem::RecommendAnchorItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      bView_(ui::View::create()),
      anchorCoverImageV_(ui::ImageView::create()),
      anchorNameLabel_(ui::Label::create()),
      focusNumLabel_(ui::Label::create()) {
    focusNumLabel_->setFont(ui::Font::named("DIN-Bold", 14));
    anchorNameLabel_->setFont(ui::Font::systemFont(12));
    bView_->addSubview(anchorCoverImageV_);
    bView_->addSubview(anchorNameLabel_);
    bView_->addSubview(focusNumLabel_);
    contentView()->addSubview(bView_);
}

// Made on first use, not in the constructor, because `shared_from_this` works only once a
// shared_ptr owns the cell. Both layout and `parseEntity` come through here, so the cell must be
// created as a shared object before either runs.
const std::shared_ptr<ui::Button>& RecommendAnchorItem::focusBtn() {
    if (focusBtn_) return focusBtn_;
    focusBtn_ = ui::Button::create(ui::ButtonType::Custom);
    focusBtn_->setTitle("关注", ui::ControlState::Normal);
    // The cell owns the button and the button keeps this handler; a strong capture would form a
    // cycle that keeps the cell alive.
    focusBtn_->addTarget(shared_from_this(), [weak = weakSelf<RecommendAnchorItem>()](ui::Control&) {
        if (auto self = weak.lock()) self->focusAnchorClicked();
    }, ui::ControlEvent::TouchUpInside);
    bView_->addSubview(focusBtn_);
    return focusBtn_;
}

void RecommendAnchorItem::layoutSubviews() {
    using namespace recommend_anchor_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const ui::Rect area = contentView()->bounds();
    const double width = area.size.width;
    const double height = area.size.height;
    bView_->setFrame(area);
    // In a 120 by 150 cell the cover is 114 high, the name line starts at 114 and the bottom line
    // at 132, with the count from x 6 to 70 and the button from 70 to 114.
    anchorCoverImageV_->setFrame({0, 0, width, height - 2 * kLineHeight});
    anchorNameLabel_->setFrame({kInset, height - 2 * kLineHeight, width - 2 * kInset, kLineHeight});
    focusNumLabel_->setFrame({kInset, height - kLineHeight, width - 2 * kInset - kButtonWidth, kLineHeight});
    focusBtn()->setFrame({width - kInset - kButtonWidth, height - kLineHeight, kButtonWidth, kLineHeight});
    if (roundedSize_ != area.size) {
        roundedSize_ = area.size;
        Corners::cutCornerWithRadius(bView_, kCornerRadius, ui::Color::whiteColor());
    }
}

void RecommendAnchorItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    auto anchor = std::dynamic_pointer_cast<HomePage_HotModel>(entity);
    if (!anchor) return;
    anchorCoverImageV_->setImageWithURL(anchor->showcover, CutHelp::getRandomColorPlaceholderImage());
    anchorNameLabel_->setText(StringHelpers::checkValidity(anchor->nickname));
    focusNumLabel_->setText(StringHelpers::checkValidityWithReplace(anchor->viewernum, "0"));
    // Set both ways each time, since a reused cell may still carry the previous anchor's button
    // state.
    focusBtn()->setHidden(anchor->islove);
}

void RecommendAnchorItem::focusAnchorClicked() {
    auto anchor = std::dynamic_pointer_cast<HomePage_HotModel>(entity());
    // The flag belongs to the cell, not the record: after a refill with another anchor, taps are
    // still ignored until the first answer arrives.
    if (!anchor || focusOnItsWay_) return;
    focusOnItsWay_ = true;
    HttpList::focusUserWithUId(anchor->userid, [weak = weakSelf<RecommendAnchorItem>(), anchor](bool ok,
                                                                                              const std::string& message) {
        // The tip and the record's update come before the check for the cell, so they happen even
        // when the cell is gone.
        HUDShow::showHudTipStr(message);
        // The record remembers it, so the cell shows the same after a reload.
        anchor->islove = ok;
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the records are compared; a refilled cell would otherwise refuse every
        // later tap.
        self->focusOnItsWay_ = false;
        // Compares by identity, so an answer for an earlier anchor does not change the button of
        // the one shown now.
        if (self->entity() == anchor) self->focusBtn()->setHidden(ok);
    });
}

}  // namespace vyx
