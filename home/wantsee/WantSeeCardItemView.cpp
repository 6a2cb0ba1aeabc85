/*
 * Draws the card in two stages. create builds the view tree once, from the bounds it was given,
 * with placeholder texts: a cover on the upper three quarters and a panel on the lower quarter,
 * both inside bView_. setModel then fills the same views from a record and lays out again only
 * what depends on content: the two badges in the panel, the name and the on-air button beside it.
 * The other frames stay as the first stage set them, so a card takes one model after another
 * without being rebuilt.
 */
#include "home/wantsee/WantSeeCardItemView.h"

#include <algorithm>

#include "foundation/helpers/BadgeImages.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace want_see_card_item_view_cpp {
constexpr double kCornerRadius = 10;
constexpr double kShadeHeight = 130;
constexpr double kBadgeGap = 5;
}  // namespace want_see_card_item_view_cpp

// Layout runs as a separate step after make_shared, because a view takes subviews only once it is
// shared. A card made through the constructor alone has none of its parts in place.
std::shared_ptr<WantSeeCardItemView> WantSeeCardItemView::create(const ui::Rect& frame) {
    auto card = std::make_shared<WantSeeCardItemView>(frame);
    card->initializeUserInterface();
    return card;
}

WantSeeCardItemView::WantSeeCardItemView(const ui::Rect& frame) : BasisView(frame) {}

void WantSeeCardItemView::initializeUserInterface() {
    using namespace want_see_card_item_view_cpp;
    // The card itself stays clear and unclipped, so the shadow can fall outside its edges; the
    // rounding is done on the cover and the panel instead.
    setBackgroundColor(ui::Color::clear());
    layer()->setShadowColor(ui::Color::black());
    layer()->setShadowOpacity(0.11);
    layer()->setShadowOffset({0, 1.5});
    layer()->setShadowRadius(4);
    layer()->setShouldRasterize(true);
    // A rasterized layer is drawn as a bitmap, so its scale has to match the screen's or the whole
    // card looks blurred on a dense display.
    layer()->setRasterizationScale(ui::Screen::mainScreen().scale());

    const double width = bounds().width(), height = bounds().height();
    // A card 400 high gets a cover of 300 and a panel of 100 that starts at y 300.
    const double coverHeight = height * 3 / 4;
    bView_->setFrame(bounds());
    bView_->setBackgroundColor(ui::Color::clear());
    addSubview(bView_);

    anchorCoverImageV_->setFrame({0, 0, width, coverHeight});
    anchorCoverImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    anchorCoverImageV_->setClipsToBounds(true);
    anchorCoverImageV_->setImage(CutHelp::getRandomColorPlaceholderImage());
    // Only the outer corners are cut, here the top two and on the panel the bottom two, so the
    // seam between them stays straight and both read as one rounded card.
    Corners::cutCornerWithRadius(anchorCoverImageV_, kCornerRadius, ui::RectCornerTopLeft | ui::RectCornerTopRight);
    bView_->addSubview(anchorCoverImageV_);

    // The shade covers the lowest 130 points of the cover, y 170 to 300 when the cover is 300
    // high. It goes in before the labels so that it lies under their white text.
    shadowImageV_->setFrame({0, coverHeight - kShadeHeight, width, kShadeHeight});
    shadowImageV_->setImage(ui::Image::named("OnlineAnchor_ lucency"));
    shadowImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    shadowImageV_->setClipsToBounds(true);
    anchorCoverImageV_->addSubview(shadowImageV_);

    // With a 300-high cover the name takes y 250 to 270 and the number 274 to 294, which leaves 6
    // points below. The width of 200 holds only until setModel measures the nickname.
    nameLabel_->setFrame({15, coverHeight - 50, 200, 20});
    nameLabel_->setTextColor(ui::Color::whiteColor());
    nameLabel_->setFont(ui::Font::boldSystemFont(20));
    nameLabel_->setText("..");
    anchorCoverImageV_->addSubview(nameLabel_);

    inLiveBtn_->setFrame({nameLabel_->frame().maxX() + 10, nameLabel_->frame().minY(), 63, 20});
    inLiveBtn_->setImage(ui::Image::named("icon_in_live"), ui::ControlState::Normal);
    inLiveBtn_->setImage(ui::Image::named("icon_in_live"), ui::ControlState::Disabled);
    anchorCoverImageV_->addSubview(inLiveBtn_);

    numLabel_->setFrame({15, nameLabel_->frame().maxY() + 4, width - 40, 20});
    numLabel_->setTextColor(ui::Color::whiteColor());
    numLabel_->setFont(ui::Font::systemFont(14));
    numLabel_->setText("靓号:..");
    anchorCoverImageV_->addSubview(numLabel_);

    messageView_->setFrame({0, coverHeight, width, height / 4});
    messageView_->setBackgroundColor(ui::Color::whiteColor());
    Corners::cutCornerWithRadius(messageView_, kCornerRadius, ui::RectCornerBottomLeft | ui::RectCornerBottomRight);
    bView_->addSubview(messageView_);
    // Read after setFrame, since the panel's lower rows are placed from this size.
    const double panelWidth = messageView_->bounds().width(), panelHeight = messageView_->bounds().height();

    // No badge is known yet, so this view has no size and the next one starts at 15 + 0 + 5 = 20,
    // the same place setModel gives it when there is no badge.
    userMessageImageV_->setFrame({15, 5, 0, 0});
    messageView_->addSubview(userMessageImageV_);
    userMessage_gzImageV_->setFrame({15 + kBadgeGap, 5, 20, 20});
    messageView_->addSubview(userMessage_gzImageV_);

    // Centred in the panel: at a height of 100 this row takes y 40 to 60, and the signature below
    // takes 75 to 95.
    userMessageBtn_->setFrame({15, (panelHeight - 20) / 2, panelWidth - 30, 20});
    userMessageBtn_->setImage(ui::Image::named("user_icon_location"), ui::ControlState::Normal);
    userMessageBtn_->setTitle(" .. | .. | ..", ui::ControlState::Normal);
    userMessageBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    userMessageBtn_->setTitleFont(ui::Font::systemFont(13));
    userMessageBtn_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    userMessageBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    messageView_->addSubview(userMessageBtn_);

    userSignLabel_->setFrame({15, panelHeight - 25, panelWidth - 30, 20});
    userSignLabel_->setTextColor(HexString::colorWithHexString("999999"));
    userSignLabel_->setFont(ui::Font::systemFont(13));
    userSignLabel_->setText("TA好像什么都没说...");
    messageView_->addSubview(userSignLabel_);
}

// A null model is stored, but the views keep what they last showed. Otherwise texts and pictures
// are set first and frames last, because the frames are measured from the new content.
void WantSeeCardItemView::setModel(const std::shared_ptr<HomePage_LiveModel>& model) {
    using namespace want_see_card_item_view_cpp;
    model_ = model;
    if (!model) return;
    anchorCoverImageV_->setImageWithURL(model->showcover, CutHelp::getRandomColorPlaceholderImage());
    nameLabel_->setText(model->nickname);
    userMessage_gzImageV_->setImage(BadgeImages::getUserGuiZhuImage(model->guizhu));
    // Without a room number the whole line is blank, so the prefix and colon do not stand alone.
    numLabel_->setText(model->roomnumber.empty() ? std::string()
                                                 : StringHelpers::replaceUserNum() + ":" + model->roomnumber);
    const std::string area =
        StringHelpers::checkValidityWithReplace(StringHelpers::checkValidity(model->province), "火星");
    userMessageBtn_->setTitle(" " + area + " | 贡献值 " + StringHelpers::checkValidityWithReplace(model->totalcost, "0"),
                              ui::ControlState::Normal);
    userSignLabel_->setText(StringHelpers::checkValidityWithReplace(model->gxqm, "TA好像什么都没有说..."));
    inLiveBtn_->setHidden(!model->is_start);

    auto badge = SexAgeBadge::getAddImageUserSex(model->gender, model->age);
    userMessageImageV_->setImage(badge);
    // A missing badge counts as zero wide, so the second badge closes up to x 20. A badge 36 wide
    // puts it at 15 + 36 + 5 = 56.
    const ui::Size badgeSize = badge ? badge->size() : ui::Size{0, 0};
    userMessageImageV_->setFrame({15, 5, badgeSize.width, badgeSize.height});
    userMessage_gzImageV_->setFrame({userMessageImageV_->frame().maxX() + kBadgeGap, 5, 20, 20});

    // This is a copy of the old frame, so x and y survive the resize below. The huge width lets
    // the name be measured unbroken, and the button must come second because it reads the label's
    // new right edge: a name 80 wide ends at 95 and the button starts at 100.
    const ui::Rect name = nameLabel_->frame();
    nameLabel_->setFrame({name.minX(), name.minY(), nameLabel_->sizeThatFits({1e6, 20}).width, std::min(name.height(), 20.0)});
    inLiveBtn_->setFrame({nameLabel_->frame().maxX() + kBadgeGap, name.minY(), 63, 20});
}

}  // namespace vyx
