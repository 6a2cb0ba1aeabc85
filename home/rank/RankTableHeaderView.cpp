/*
 * Draws the podium in two layers: bView_ carries the gradient, the blocks and the lamp, and
 * setView_ above it carries the three places with their users. create builds both layers and then
 * starts the rise, since the animation works on blocks that must already exist. Afterwards the
 * owner picks a theme, resets and restarts the animation around a load, and sets the list. Blocks,
 * places and the constant arrays share one index, where 0 is the first place.
 */
#include "home/rank/RankTableHeaderView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace rank_table_header_view_cpp {

// The gradient is drawn at the taller podium's height on every phone, so it also covers the podium
// of 416.
constexpr double kGradientHeight = 440;
constexpr std::array<const char*, 3> kBorderColors = {"#FCB040", "#B4B9FF", "#A4A6FF"};
constexpr std::array<double, 3> kCoverSides = {70, 50, 50};
constexpr double kPlaceWidth = 120;
// How far the second and third places stand below the first.
constexpr double kLowerPlaceDrop = 45;

// blockPrefix plus the place number gives a block's image name, such as "rank_icon_blue2" for
// second place in theme 102.
struct Theme {
    int code;
    const char* top;
    const char* bottom;
    const char* blockPrefix;
};
constexpr std::array<Theme, 2> kThemes = {{{kRankRedTheme, "#EA71D8", "#C471F5", "rank_icon_red"},
                                           {kRankBlueTheme, "#74B9FF", "#9A67FF", "rank_icon_blue"}}};

std::shared_ptr<ui::Label> centredLabel(double size, const char* color) {
    auto label = ui::Label::create();
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(HexString::colorWithHexString(color));
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

}  // namespace rank_table_header_view_cpp

ui::Rect RankTableHeaderView::fixedFrame() {
    return {0, 0, ui::Screen::mainScreen().bounds().size.width, podiumHeight()};
}

// The places and blocks are laid out once from the bounds, so a different size from outside would
// no longer fit them.
ui::Rect RankTableHeaderView::adjustedFrame(const ui::Rect&) const { return fixedFrame(); }

std::shared_ptr<RankTableHeaderView> RankTableHeaderView::create(const ui::Rect&) {
    auto podium = std::make_shared<RankTableHeaderView>(fixedFrame());
    podium->initializeUserInterface();
    podium->autoStartRankAnimationWithComplate({});
    return podium;
}

// The 24 points between the two heights match the difference in rank1ViewTopMargin_, 132 against
// 108, so the space below the places' top is the same on both.
double RankTableHeaderView::podiumHeight() { return NotchedPhone::isNotchedPhone() ? 440 : 416; }

// The order counts: the margin must be set before createPlaces reads it, and bView_ must exist
// before the blocks go into it. Clipping is off, so the parts of lowered blocks that hang below
// the podium aren't cut off by this view.
void RankTableHeaderView::initializeUserInterface() {
    setClipsToBounds(false);
    rank1ViewTopMargin_ = NotchedPhone::isNotchedPhone() ? 132 : 108;
    bView_ = ui::View::create(bounds());
    setView_ = ui::View::create(bounds());
    addSubview(bView_);
    addSubview(setView_);
    createAnimationView();
    createPlaces();
}

void RankTableHeaderView::createAnimationView() {
    for (int index = 0; index < 3; ++index) {
        blocks_[index] = ui::ImageView::create();
        bView_->addSubview(blocks_[index]);
    }
    // Added after the blocks, so the light lies over them. The reset below then lowers the blocks
    // and puts the lamp out, ready for the first rise.
    rankLightImageV_ = ui::ImageView::create(blockFrame(0));
    rankLightImageV_->setImage(ui::Image::named("rank_icon_lamplight"));
    bView_->addSubview(rankLightImageV_);
    autoResetRankAnimation();
}

// At a width of 375 the centres are 187.5, 75 and 300, so second place stands on the left and
// third on the right. With a top margin of 132 those two start at 177.
void RankTableHeaderView::createPlaces() {
    using namespace rank_table_header_view_cpp;
    const double width = bounds().size.width;
    const std::array<double, 3> centres = {width / 2, width * 0.2, width * 0.8};
    for (int index = 0; index < 3; ++index) {
        const double side = kCoverSides[index];
        const double top = rank1ViewTopMargin_ + (index == 0 ? 0 : kLowerPlaceDrop);
        auto& place = places_[index];
        // The height follows from the stack inside. For a cover of 70 the name spans 76 to 94, the
        // badges 98 to 116 and the score 120 to 136, which is side + 66. The two badges with their
        // gap of 5 are centred as a pair, from 22.5 to 97.5.
        place.view = ui::View::create({centres[index] - kPlaceWidth / 2, top, kPlaceWidth, side + 66});
        place.entry = {ui::ImageView::create({(kPlaceWidth - side) / 2, 0, side, side}), centredLabel(14, "#FFFFFF"),
                       ui::ImageView::create({kPlaceWidth / 2 - 37.5, side + 28, 35, 18}),
                       ui::ImageView::create({kPlaceWidth / 2 + 2.5, side + 28, 35, 18}), centredLabel(12, "#FFFFFF")};
        place.entry.nameLabel->setFrame({0, side + 6, kPlaceWidth, 18});
        place.entry.tipicLabel->setFrame({0, side + 50, kPlaceWidth, 16});
        // A radius of half the side together with masking makes the cover round, and the border
        // follows the circle.
        const auto& layer = place.entry.coverImageV->layer();
        layer->setCornerRadius(side / 2);
        layer->setMasksToBounds(true);
        layer->setBorderWidth(3);
        layer->setBorderColor(HexString::colorWithHexString(kBorderColors[index]));
        for (const ui::ViewPtr& view : {ui::ViewPtr(place.entry.coverImageV), ui::ViewPtr(place.entry.nameLabel),
                                        ui::ViewPtr(place.entry.sexImageV), ui::ViewPtr(place.entry.statusImageV),
                                        ui::ViewPtr(place.entry.tipicLabel)}) {
            place.view->addSubview(view);
        }
        setView_->addSubview(place.view);
    }
}

// In a podium 440 high a block rests at y 140 with its foot on the lower edge; a drop of 135 moves
// it down to 275.
ui::Rect RankTableHeaderView::blockFrame(double drop) const {
    const double height = bounds().size.height;
    return {0, height - kBlockHeight + drop, bounds().size.width, kBlockHeight};
}

void RankTableHeaderView::changeViewBackgroundWithTag(int code) {
    using namespace rank_table_header_view_cpp;
    for (const auto& theme : kThemes) {
        if (theme.code != code) continue;
        const auto gradient =
            CutHelp::gradientColor({HexString::colorWithHexString(theme.top), HexString::colorWithHexString(theme.bottom)}, 0,
                                   {bounds().size.width, kGradientHeight});
        bView_->setBackgroundColor(ui::Color::pattern(gradient));
        for (int index = 0; index < 3; ++index) {
            blocks_[index]->setImage(ui::Image::named(theme.blockPrefix + std::to_string(index + 1)));
        }
    }
}

// isAnchor_ is read here, so setIsAnchor must come first; a later change doesn't redraw the
// places. With two entries the third place is cleared, as is a place whose entry is null. Entries
// past the third are kept in rankContent_ but not shown.
void RankTableHeaderView::setRankContent(RankListModel::RankList list) {
    rankContent_ = std::move(list);
    for (std::size_t index = 0; index < places_.size(); ++index) {
        if (index < rankContent_.size() && rankContent_[index]) {
            places_[index].entry.show(*rankContent_[index], isAnchor_);
        } else {
            places_[index].entry.clear();
        }
    }
}

void RankTableHeaderView::autoResetRankAnimation() {
    for (int index = 0; index < 3; ++index) {
        blocks_[index]->setFrame(blockFrame(index == 0 ? kFirstBlockDrop : kOtherBlockDrop));
    }
    rankLightImageV_->setAlpha(0);
}

// The rise starts from wherever the blocks are, so without a reset before it they already rest and
// nothing moves. First place has the shortest duration and arrives first, at 0.9 seconds, followed
// by the others at 0.98 and 1.04.
void RankTableHeaderView::autoStartRankAnimationWithComplate(const std::function<void()>& complate) {
    for (int index = 0; index < 3; ++index) {
        // The block captures the loop's index by reference, so it must run before this pass of the
        // loop ends and must not be stored.
        ui::animate(kRiseDurations[index], [&] { blocks_[index]->setFrame(blockFrame(0)); });
    }
    ui::animate(kLampFadeDuration, [&] { rankLightImageV_->setAlpha(1); });
    // create passes an empty function, and calling that would throw.
    if (complate) complate();
}

}  // namespace vyx
