/*
 * Shows one anchor as a tile and reports taps on it to a weakly held delegate. The constructor
 * makes the content views and nests them in bView_, while create() then runs
 * initializeUserInterface to attach bView_ and the tap recognizer, which need a shared owner. A
 * model set through setHotModel fills the views and is kept, so a tap can hand it on together with
 * the tile. Frames are left to layoutSubviews, which follows the tile's current size.
 */
#include "home/views/HomePageRecommendAnchorView.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx {

namespace home_page_recommend_anchor_view_cpp {

constexpr double kCornerRadius = 8;
constexpr double kInset = 6;
constexpr double kLineHeight = 18;

std::shared_ptr<ui::Label> whiteLabel(const ui::Font& font) {
    auto label = ui::Label::create();
    label->setFont(font);
    label->setTextColor(ui::Color::whiteColor());
    return label;
}

}  // namespace home_page_recommend_anchor_view_cpp

std::shared_ptr<HomePageRecommendAnchorView> HomePageRecommendAnchorView::create() {
    auto tile = std::make_shared<HomePageRecommendAnchorView>();
    tile->initializeUserInterface();
    return tile;
}

// The views exist as soon as the object does, so the setters can be called before the tile is
// attached or laid out.
HomePageRecommendAnchorView::HomePageRecommendAnchorView(const ui::Rect& frame)
    : BasisView(frame),
      bView_(ui::View::create()),
      coverImageV_(ui::ImageView::create()),
      nameLabel_(home_page_recommend_anchor_view_cpp::whiteLabel(ui::Font::systemFont(12))),
      watchNumLabel_(home_page_recommend_anchor_view_cpp::whiteLabel(ui::Font::named("DIN-Bold", 14))) {
    // Shown until a picture loads.
    coverImageV_->setBackgroundColor(HexString::randomColor());
    coverImageV_->setClipsToBounds(true);
    watchNumLabel_->setTextAlignment(ui::TextAlignment::Right);
    watchNumLabel_->setHidden(true);
    // The cover goes in first so that the name and the count are drawn over it.
    bView_->addSubview(coverImageV_);
    bView_->addSubview(nameLabel_);
    bView_->addSubview(watchNumLabel_);
}

void HomePageRecommendAnchorView::initializeUserInterface() {
    addSubview(bView_);
    auto tap = ui::TapGestureRecognizer::create();
    // A weak capture, because the tile owns the recognizer and a strong one would form a cycle.
    tap->addTarget(shared_from_this(), [weak = weakSelf<HomePageRecommendAnchorView>()](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->pushAnchorDetailClicked();
    });
    addGestureRecognizer(tap);
}

void HomePageRecommendAnchorView::layoutSubviews() {
    using namespace home_page_recommend_anchor_view_cpp;
    BasisView::layoutSubviews();
    const ui::Rect area = bounds();
    bView_->setFrame(area);
    coverImageV_->setFrame(area);
    // The name sits at the bottom and the count at the top. In a tile 100 pt high the name starts
    // at 100 - 6 - 18 = 76 and ends 6 pt above the edge.
    nameLabel_->setFrame({kInset, area.size.height - kInset - kLineHeight, area.size.width - 2 * kInset, kLineHeight});
    watchNumLabel_->setFrame({kInset, kInset, area.size.width - 2 * kInset, kLineHeight});
    // The corners are cut again only when the size differs from the one last cut; repeated layout
    // passes at the same size skip that work.
    if (roundedSize_ != area.size) {
        roundedSize_ = area.size;
        Corners::cutCornerWithRadius(bView_, kCornerRadius, ui::Color::whiteColor());
    }
}

void HomePageRecommendAnchorView::setIsMaxView(bool isMaxView) {
    isMaxView_ = isMaxView;
    nameLabel_->setFont(ui::Font::systemFont(isMaxView ? 14 : 12));
    // setHotModel writes this same flag, so the later of the two calls wins. Set the size first
    // and the model second, as the header's example does.
    watchNumLabel_->setHidden(!isMaxView);
}

void HomePageRecommendAnchorView::setHotModel(std::shared_ptr<HomePage_HotModel> hotModel) {
    hotModel_ = std::move(hotModel);
    // The null is still stored, so a tap after this passes a null model to the delegate.
    if (!hotModel_) return;
    coverImageV_->setImageWithURL(hotModel_->showcover, CutHelp::getRandomColorPlaceholderImage());
    // A picture shows now, placeholder or cover; the random colour was only its stand-in.
    coverImageV_->setBackgroundColor(ui::Color::clear());
    nameLabel_->setText(StringHelpers::checkValidity(hotModel_->nickname));
    // On air decides, whatever size the tile is.
    watchNumLabel_->setHidden(!hotModel_->is_start);
    watchNumLabel_->setText(hotModel_->viewernum);
}

void HomePageRecommendAnchorView::pushAnchorDetailClicked() {
    // The model may be null when none has been set, so a delegate has to check it before use.
    if (auto delegate = delegate_.lock()) delegate->anchorView(*this, hotModel_);
}

}  // namespace vyx
