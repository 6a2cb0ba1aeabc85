/*
 * Shows the page after a show and, while filling it, ends the show on the server. loadView creates
 * the controls, and initializeUserInterface and initializeUserSource use them without null checks,
 * so it has to run before both. Name, avatar, viewers and duration come from what the page was
 * given; new fans and earnings wait for the end request's reply. Changes of the navigation bar are
 * left to ShowEndedPageBar, which the appearance and navigation callbacks feed.
 */
#include "anchor/live/AnchorTerLiveFinishVC.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "anchor/live/AnchorReadyModel.h"
#include "anchor/live/AnchorTerVC.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/audience/ShowEndedPageBar.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace anchor_ter_live_finish_vc_cpp {

constexpr double kAvatarSide = 72;
constexpr double kButtonHeight = 50;
constexpr double kButtonSideMargin = 35;
// Holds a number 30 high and its caption, which runs from 34 to 52.
constexpr double kColumnHeight = 56;
constexpr const char* kPageColor = "#1E1B2E";

std::shared_ptr<ui::Label> centredLabel(const ui::Rect& frame, const ui::Font& font, const ui::Color& colour) {
    auto label = ui::Label::create(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

// The reply's number as shown: "0" for a missing or empty one.
std::string shownNumber(const core::Json& data, const char* key) {
    // A reply that is not an object counts as one without the number.
    return StringHelpers::checkValidityWithReplace(data.is_object() && data.contains(key) ? data[key] : core::Json(),
                                                   "0");
}

}  // namespace anchor_ter_live_finish_vc_cpp

std::string AnchorTerLiveFinishVC::formatPlayTimer(double seconds) {
    const auto whole = static_cast<int64_t>(std::trunc(seconds));
    char text[64];
    std::snprintf(text, sizeof text, " %02" PRId64 ":%02" PRId64 ":%02" PRId64, whole / 3600, (whole % 3600) / 60,
                  whole % 60);
    return text;
}

// --- The layout ---

void AnchorTerLiveFinishVC::loadView() {
    namespace here = anchor_ter_live_finish_vc_cpp;
    // The base class goes first, since everything below is added to view().
    BasisVC::loadView();
    const auto& page = view();
    const double width = ui::Screen::mainScreen().bounds().width();
    const double height = ui::Screen::mainScreen().bounds().height();

    auto title = here::centredLabel({0, 70, width, 30}, ui::Font::boldSystemFont(20), ui::Color::whiteColor());
    title->setText("直播已结束");
    page->addSubview(title);

    anchorAvatarImageV_ = ui::ImageView::create({(width - here::kAvatarSide) / 2, 130, here::kAvatarSide, here::kAvatarSide});
    anchorAvatarImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    page->addSubview(anchorAvatarImageV_);
    anchorNameLabel_ = here::centredLabel({0, 212, width, 22}, ui::Font::systemFont(16), ui::Color::whiteColor());
    page->addSubview(anchorNameLabel_);
    openLiveDateTimeLabel_ =
        here::centredLabel({0, 240, width, 20}, ui::Font::systemFont(13), ui::Color::white(1, 0.7));
    page->addSubview(openLiveDateTimeLabel_);

    // Three equal columns between side margins of 20. On a width of 414 each is 374 / 3, about
    // 124.7 wide, and the last one ends at 394.
    const double column = (width - 40) / 3;
    watchNumLabel_ = addNumberColumn({20, 300, column, here::kColumnHeight}, "观看人数");
    addFansLabel_ = addNumberColumn({20 + column, 300, column, here::kColumnHeight}, "新增粉丝");
    // The caption is left empty and its label kept in tipicLabel_, because initializeUserInterface
    // writes the text with the name of the earnings.
    addPointLabel_ = addNumberColumn({20 + 2 * column, 300, column, here::kColumnHeight}, "", &tipicLabel_);
    // These texts stay until the end request succeeds; after a failed one they remain on the page.
    addFansLabel_->setText(kLayoutNumberText);
    addPointLabel_->setText(kLayoutNumberText);
    // Only the number labels, so that the font loop in initializeUserInterface leaves the captions
    // alone.
    labels_ = {watchNumLabel_, addFansLabel_, addPointLabel_};

    const double buttonWidth = width - 2 * here::kButtonSideMargin;
    // Measured from the bottom: this button covers 190 to 140 points above it and the next one 125
    // to 75, with 15 between them.
    submitQuitBtn_ = ui::Button::create(
        ui::ButtonType::Custom, {here::kButtonSideMargin, height - 190, buttonWidth, here::kButtonHeight});
    submitQuitBtn_->setTitle("返回首页", ui::ControlState::Normal);
    againOpenLiveBtn_ = ui::Button::create(
        ui::ButtonType::Custom, {here::kButtonSideMargin, height - 125, buttonWidth, here::kButtonHeight});
    againOpenLiveBtn_->setTitle("再次开播", ui::ControlState::Normal);
    againOpenLiveBtn_->setTitleColor(HexString::colorWithHexString("#C471F5"), ui::ControlState::Normal);
    for (const auto& button : {submitQuitBtn_, againOpenLiveBtn_}) {
        button->setTitleFont(ui::Font::systemFont(16));
        page->addSubview(button);
    }
    // The page owns the button and the button its closure, so a strong capture would keep the page
    // alive for good.
    submitQuitBtn_->addTarget(
        self(), [weak = weakSelf<AnchorTerLiveFinishVC>()](ui::Control& sender) {
            if (auto self = weak.lock()) self->submitQuitClicked(sender);
        },
        ui::ControlEvent::TouchUpInside);
    againOpenLiveBtn_->addTarget(
        self(), [weak = weakSelf<AnchorTerLiveFinishVC>()](ui::Control& sender) {
            if (auto self = weak.lock()) self->againOpenLiveClicked(sender);
        },
        ui::ControlEvent::TouchUpInside);
}

// Adds a number label with a caption 4 points below it and returns the number label. A caller that
// wants to change the caption later passes captionOut; otherwise only the view keeps that label.
std::shared_ptr<ui::Label> AnchorTerLiveFinishVC::addNumberColumn(const ui::Rect& frame, const std::string& caption,
                                                                  std::shared_ptr<ui::Label>* captionOut) {
    namespace here = anchor_ter_live_finish_vc_cpp;
    auto number = here::centredLabel({frame.minX(), frame.minY(), frame.width(), 30}, ui::Font::systemFont(22),
                                     ui::Color::whiteColor());
    view()->addSubview(number);
    auto captionLabel = here::centredLabel({frame.minX(), frame.minY() + 34, frame.width(), 18},
                                           ui::Font::systemFont(12), ui::Color::white(1, 0.6));
    captionLabel->setText(caption);
    view()->addSubview(captionLabel);
    if (captionOut) *captionOut = captionLabel;
    return number;
}

// --- Load ---

void AnchorTerLiveFinishVC::initializeUserSource() {
    // An absent anchor is replaced by a fresh record, so the lines below need no null checks.
    const auto anchor = anchorInfoModel_ ? anchorInfoModel_ : LiveRoomAnchorModel::create();
    anchorAvatarImageV_->setImageWithURL(anchor->avatar, CutHelp::getRandomColorPlaceholderImage());
    anchorNameLabel_->setText(StringHelpers::checkValidity(anchor->nickname));
    openLiveDateTimeLabel_->setText("本场直播时长:" + formatPlayTimer(openDateTime_));
    // The viewer count comes from the anchor's record; the end reply does not change it.
    watchNumLabel_->setText(StringHelpers::checkValidity(anchor->viewernum));
    queryEndShow();
}

void AnchorTerLiveFinishVC::queryEndShow() {
    AnchorReadyModel::anchorEndShow(
        anchorInfoModel_ ? anchorInfoModel_->showid : std::string(),
        [weak = weakSelf<AnchorTerLiveFinishVC>()](const HttpResponse& response) {
            auto self = weak.lock();
            // On failure nothing is shown and both numbers keep their layout text.
            if (!self || response.status != 200) return;
            namespace here = anchor_ter_live_finish_vc_cpp;
            self->addFansLabel_->setText(here::shownNumber(response.response, "favnum"));
            self->addPointLabel_->setText(here::shownNumber(response.response, "point"));
        });
}

void AnchorTerLiveFinishVC::initializeUserInterface() {
    namespace here = anchor_ter_live_finish_vc_cpp;
    const double width = ui::Screen::mainScreen().bounds().width();
    view()->setBackgroundColor(HexString::colorWithHexString(here::kPageColor));
    // The size repeats the button's frame from loadView, 344 x 50 on a width of 414. Keep the two
    // in step, or the gradient pattern repeats or is cut off.
    submitQuitBtn_->setBackgroundColor(ui::Color::pattern(
        CutHelp::getMainGradientImageWithSize({width - 2 * here::kButtonSideMargin, here::kButtonHeight})));
    submitQuitBtn_->layer()->setCornerRadius(here::kButtonHeight / 2);
    submitQuitBtn_->setClipsToBounds(true);
    againOpenLiveBtn_->layer()->setBorderColor(HexString::colorWithHexString("#C471F5"));
    againOpenLiveBtn_->layer()->setBorderWidth(0.5);
    // Half the height, 25, gives the button fully round ends.
    againOpenLiveBtn_->layer()->setCornerRadius(here::kButtonHeight / 2);
    againOpenLiveBtn_->setClipsToBounds(true);
    anchorAvatarImageV_->layer()->setCornerRadius(here::kAvatarSide / 2);
    anchorAvatarImageV_->setClipsToBounds(true);
    anchorAvatarImageV_->layer()->setBorderColor(ui::Color::white(1, 0.6));
    anchorAvatarImageV_->layer()->setBorderWidth(2);
    // Replaces the system font that addNumberColumn gave these labels.
    for (const auto& label : labels_) label->setFont(ui::Font::named("DIN-Bold", 22));
    tipicLabel_->setText("获得" + StringHelpers::replaceUserEarnings());
}

void AnchorTerLiveFinishVC::initializeNavigationBar() {
    // As the navigation controller's delegate, the page receives willShowViewController; without
    // this line, ShowEndedPageBar::willShow would not be reached through it. The reference is
    // weak, so the controller does not keep the page alive.
    if (auto navigation = navigationController()) navigation->setDelegate(weakSelf<AnchorTerLiveFinishVC>());
}

// --- Appearing ---

void AnchorTerLiveFinishVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    ShowEndedPageBar::willAppear(*this, animated);
}

void AnchorTerLiveFinishVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    ShowEndedPageBar::willDisappear(self<AnchorTerLiveFinishVC>(), animated);
}

void AnchorTerLiveFinishVC::willShowViewController(ui::NavigationController& navigationController,
                                                   const ui::ViewControllerPtr& viewController, bool animated) {
    ShowEndedPageBar::willShow(*this, navigationController, viewController, animated);
}

// --- Buttons ---

void AnchorTerLiveFinishVC::submitQuitClicked(ui::Control&) {
    // Goes back to the first page of the stack, past whatever lies between. Outside a navigation
    // controller the tap does nothing.
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void AnchorTerLiveFinishVC::againOpenLiveClicked(ui::Control&) {
    // Pushes a new anchor screen on top instead of returning to an earlier one, so this page stays
    // below it in the stack.
    if (auto navigation = navigationController()) navigation->pushViewController(AnchorTerVC::create(), true);
}

}  // namespace vyx
