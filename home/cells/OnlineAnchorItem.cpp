/*
 * Shows three unrelated record types in one tile by first copying the fields it needs into a
 * common `Shown` value. `parseEntity` gets that value from `shownOf` and writes it to the views,
 * so the differences between the records stay in the helper functions and the tile itself knows
 * only one shape. All the views sit in `bView_`, which fills the cell and carries the rounded
 * corners. Frames are worked out separately in `layoutSubviews` and do not depend on the contents.
 */
#include "home/cells/OnlineAnchorItem.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "home/records/HomePage_FocusModel.h"
#include "home/records/HomePage_HotModel.h"
#include "home/records/HomePage_LiveModel.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace online_anchor_item_cpp {

constexpr const char* kUnknownArea = "火星";
constexpr double kCornerRadius = 4;
constexpr double kInset = 8;
constexpr double kLineHeight = 16;
constexpr double kBadgeHeight = 18;
constexpr double kBadgeWidth = 35;

// What the tile shows of a record; `area` is the field the record's list names the area by.
struct Shown {
    // `shown` fills this by position and all six are strings, so a changed order here compiles
    // without complaint and puts values in the wrong views. Change both together.
    std::string showcover, nickname, viewernum, gender, age, area;
};

// Works for any record type that has these five members by name; the area is passed in because its
// member differs between the types.
template <class Record>
Shown shown(const Record& record, const std::string& area) {
    return {record.showcover, record.nickname, record.viewernum, record.gender, record.age, area};
}

// Tries each known type in turn. A null entity fails all three casts and ends as nullopt, like an
// unknown type. To support another record, add a cast here that picks its area field.
std::optional<Shown> shownOf(const core::ObjectPtr& entity) {
    if (auto hot = std::dynamic_pointer_cast<HomePage_HotModel>(entity)) return shown(*hot, hot->place);
    if (auto latest = std::dynamic_pointer_cast<HomePage_LiveModel>(entity)) return shown(*latest, latest->province);
    if (auto followed = std::dynamic_pointer_cast<HomePage_FocusDetailModel>(entity)) {
        return shown(*followed, followed->province);
    }
    return std::nullopt;
}

std::shared_ptr<ui::Label> whiteLabel(const ui::Font& font) {
    auto label = ui::Label::create();
    label->setFont(font);
    label->setTextColor(ui::Color::whiteColor());
    return label;
}

}  // namespace online_anchor_item_cpp

OnlineAnchorItem::OnlineAnchorItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      bView_(ui::View::create()),
      liveRoomCoverImageV_(ui::ImageView::create()),
      liveRoomNameLabel_(online_anchor_item_cpp::whiteLabel(ui::Font::systemFont(14))),
      liveRoomLevelImageV_(ui::ImageView::create()),
      liveRommAreaLabel_(online_anchor_item_cpp::whiteLabel(ui::Font::systemFont(12))),
      liveRoomViewNumsLabel_(online_anchor_item_cpp::whiteLabel(ui::Font::named("DIN-Bold", 14))),
      liveRoomTypeImageV_(ui::ImageView::create()) {
    liveRoomViewNumsLabel_->setTextAlignment(ui::TextAlignment::Right);
    // Starts hidden and is not shown or given a picture by this class. Its frame begins at the
    // same point as the area label's, so the two would overlap if it were shown.
    liveRoomTypeImageV_->setHidden(true);
    // The cover goes in first because later subviews are drawn above earlier ones; added later, it
    // would hide the texts and the badge.
    for (const auto& view : std::initializer_list<ui::ViewPtr>{liveRoomCoverImageV_, liveRoomNameLabel_,
                                                               liveRoomLevelImageV_, liveRommAreaLabel_,
                                                               liveRoomViewNumsLabel_, liveRoomTypeImageV_}) {
        bView_->addSubview(view);
    }
    contentView()->addSubview(bView_);
}

void OnlineAnchorItem::layoutSubviews() {
    using namespace online_anchor_item_cpp;
    BasisCollectionItem::layoutSubviews();
    const ui::Rect area = contentView()->bounds();
    const double width = area.size.width;
    const double height = area.size.height;
    bView_->setFrame(area);
    liveRoomCoverImageV_->setFrame({0, 0, width, height});
    // For a 180 by 180 tile the area label spans x 8 to 90 and the viewer count 90 to 172, its
    // text against the right edge. Below, the name spans 8 to 129 and the badge 137 to 172, and
    // both end at y 172.
    liveRommAreaLabel_->setFrame({kInset, kInset, width / 2 - kInset, kLineHeight});
    liveRoomViewNumsLabel_->setFrame({width / 2, kInset, width / 2 - kInset, kLineHeight});
    liveRoomTypeImageV_->setFrame({kInset, kInset, kBadgeWidth, kBadgeHeight});
    liveRoomNameLabel_->setFrame({kInset, height - kInset - kLineHeight, width - 3 * kInset - kBadgeWidth, kLineHeight});
    liveRoomLevelImageV_->setFrame({width - kInset - kBadgeWidth, height - kInset - kBadgeHeight, kBadgeWidth, kBadgeHeight});
    // The corners are cut on the container, so the cover and everything over it share one rounded
    // outline; this is repeated only when the size changes.
    if (roundedSize_ != area.size) {
        roundedSize_ = area.size;
        Corners::cutCornerWithRadius(bView_, kCornerRadius, ui::Color::whiteColor());
    }
}

void OnlineAnchorItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    const auto shown = online_anchor_item_cpp::shownOf(entity);
    if (!shown) return;
    liveRoomCoverImageV_->setImageWithURL(shown->showcover, CutHelp::getRandomColorPlaceholderImage());
    liveRoomNameLabel_->setText(StringHelpers::checkValidity(shown->nickname));
    liveRoomViewNumsLabel_->setText(StringHelpers::checkValidity(shown->viewernum));
    liveRoomLevelImageV_->setImage(SexAgeBadge::getAddImageUserSex(shown->gender, shown->age));
    liveRommAreaLabel_->setText(StringHelpers::checkValidityWithReplace(shown->area, online_anchor_item_cpp::kUnknownArea));
}

}  // namespace vyx
