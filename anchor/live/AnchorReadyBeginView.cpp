/*
 * Builds the pre-live form in fixed frames, fills it from the anchor's last show and turns taps
 * into delegate calls. create() builds the controls first and then sends the last-show request,
 * because the reply writes straight into those controls. Until the start tap, the title and cover
 * live in their controls and the room type in isNeedPassword_; the tap gathers them into one JSON
 * object for the delegate. Tap handlers, the reply and the picture picker hold the form weakly, so
 * a late callback does nothing once the form is gone.
 */
#include "anchor/live/AnchorReadyBeginView.h"

#include "anchor/live/AnchorLastShowMessage.h"
#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace anchor_ready_begin_view_cpp {

constexpr double kSideMargin = 15;
constexpr double kRoundButtonSide = 36;
constexpr double kCardHeight = 110;
constexpr double kCoverSide = 90;
constexpr double kBottomButtonHeight = 40;
constexpr double kParamsButtonWidth = 100;
// The start button's width is the screen's less these two.
constexpr double kStartButtonSideMargins = 60;
// Covers the beauty button's 100 points and a gap of 20 between the two bottom buttons.
constexpr double kStartButtonLeftSpace = 120;

std::shared_ptr<ui::Button> titledButton(const ui::Rect& frame, const std::string& title, double fontSize) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(fontSize));
    return button;
}

// The two settings belong together: the clip keeps content such as a cover picture inside the
// rounded outline.
void roundAndClip(const ui::ViewPtr& view, double radius) {
    view->layer()->setCornerRadius(radius);
    view->setClipsToBounds(true);
}

// Each key of the start parameters that is not the title's or the cover's.
core::Json startParameters(bool password, const std::string& title) {
    // The title comes in as typed and is encoded here, so a caller must not encode it beforehand.
    // The password flag travels as the number 1 or 0.
    return {{"setpass", password ? 1 : 0},
            {"city", "中国"},
            {"showtitle", StringHelpers::encryptUTF_8(title)},
            {"service", "App.Seeding.Startshow"}};
}

}  // namespace anchor_ready_begin_view_cpp

// Both steps run after make_shared rather than in the constructor, since building the buttons and
// sending the request take self() and weakSelf() of an object that must already have its shared
// owner.
std::shared_ptr<AnchorReadyBeginView> AnchorReadyBeginView::create() {
    auto form = std::make_shared<AnchorReadyBeginView>(ui::Screen::mainScreen().bounds());
    form->initializeUserInterface();
    form->initializeUserSource();
    return form;
}

void AnchorReadyBeginView::initializeUserInterface() {
    const bool notched = NotchedPhone::isNotchedPhone();
    // Set before the build calls, which read them: the top row and the card hang from topMargin_,
    // the bottom buttons stand on buttomMargin_.
    topMargin_ = notched ? 49 : 25;
    buttomMargin_ = notched ? 54 : 20;
    isNeedPassword_ = false;
    const double width = bounds().width();
    buildTopRow(width);
    buildCard(width);
    buildButtons(width, bounds().height());
}

void AnchorReadyBeginView::buildTopRow(double width) {
    namespace here = anchor_ready_begin_view_cpp;
    // Laid out from the right edge. On a width of 414 the close button starts at 414 - 15 - 36 =
    // 363 and the camera button at 414 - 15 - 72 - 10 = 317, which leaves 10 points between them.
    const double y = topMargin_;
    cancelBtn_ = here::titledButton({width - here::kSideMargin - here::kRoundButtonSide, y, here::kRoundButtonSide,
                                     here::kRoundButtonSide},
                                    "关闭", 13);
    cameraBtn_ = here::titledButton({width - here::kSideMargin - 2 * here::kRoundButtonSide - 10, y,
                                     here::kRoundButtonSide, here::kRoundButtonSide},
                                    "翻转", 13);
    for (const auto& button : {cancelBtn_, cameraBtn_}) {
        button->setBackgroundColor(ui::Color::black().withAlpha(0.3));
        // Half the side, 18, turns the square button into a circle.
        here::roundAndClip(button, here::kRoundButtonSide / 2);
        addSubview(button);
    }
    onTap(cancelBtn_, &AnchorReadyBeginView::cancelClicked);
    onTap(cameraBtn_, &AnchorReadyBeginView::changeCameraClicked);
}

void AnchorReadyBeginView::buildCard(double width) {
    namespace here = anchor_ready_begin_view_cpp;
    const double cardWidth = width - 2 * here::kSideMargin;
    // The card starts 20 points under the round buttons: at 49 + 36 + 20 = 105 on a notched phone
    // and at 81 on others. Its children below use the card's own coordinates.
    auto card = ui::View::create(
        {here::kSideMargin, topMargin_ + here::kRoundButtonSide + 20, cardWidth, here::kCardHeight});
    card->setBackgroundColor(ui::Color::black().withAlpha(0.3));
    here::roundAndClip(card, 8);
    addSubview(card);

    loveCoverImageV_ = ui::ImageView::create({10, 10, here::kCoverSide, here::kCoverSide});
    loveCoverImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    loveCoverImageV_->setBackgroundColor(ui::Color::white(1, 0.2));
    here::roundAndClip(loveCoverImageV_, 8);
    card->addSubview(loveCoverImageV_);
    // Shares the cover's frame and is added after it, so the caption lies over the picture and the
    // whole picture takes the tap.
    coverBtn_ = here::titledButton(loveCoverImageV_->frame(), "更换封面", 12);
    card->addSubview(coverBtn_);
    onTap(coverBtn_, &AnchorReadyBeginView::changeLiveCoverClicked);

    // 15 + 90 = 105, while the cover ends at 10 + 90 = 100, so the text column keeps 5 points from
    // it.
    const double textX = here::kSideMargin + here::kCoverSide;
    liveRoomNameTF_ = ui::TextField::create({textX, 10, cardWidth - textX - 10, 40});
    liveRoomNameTF_->setFont(ui::Font::systemFont(16));
    liveRoomNameTF_->setTextColor(ui::Color::whiteColor());
    ui::TextAttributes placeholderLook;
    placeholderLook.color = ui::Color::whiteColor();
    liveRoomNameTF_->setAttributedPlaceholder(ui::AttributedString("给直播写个标题吧", placeholderLook));
    card->addSubview(liveRoomNameTF_);

    // The caption is the same fixed text that startParameters sends as the city; change the two
    // together.
    locationBtn_ = here::titledButton({textX, 70, 70, 25}, "中国", 12);
    locationBtn_->setBackgroundColor(ui::Color::black().withAlpha(0.3));
    here::roundAndClip(locationBtn_, 12.5);
    card->addSubview(locationBtn_);

    colorView_ = ui::View::create({textX + 80, 70, 80, 25});
    colorView_->setBackgroundColor(ui::Color::clear());
    here::roundAndClip(colorView_, 8);
    card->addSubview(colorView_);
    // Takes the bounds, not the frame, because the button is a child of colorView_ and has to
    // start at its origin. The button fills that view, whose background marks a password room.
    typeBtn_ = here::titledButton(colorView_->bounds(), "普通房", 12);
    // The caption follows the selected state, so changeRoomTypeClicked only flips the state and
    // sets no title.
    typeBtn_->setTitle("密码房", ui::ControlState::Selected);
    here::roundAndClip(typeBtn_, 12.5);
    colorView_->addSubview(typeBtn_);
    onTap(typeBtn_, &AnchorReadyBeginView::changeRoomTypeClicked);
}

void AnchorReadyBeginView::buildButtons(double width, double height) {
    namespace here = anchor_ready_begin_view_cpp;
    const double y = height - buttomMargin_ - here::kBottomButtonHeight;
    setParamsBtn_ =
        here::titledButton({here::kStartButtonSideMargins / 2, y, here::kParamsButtonWidth, here::kBottomButtonHeight},
                           "美颜", 15);
    setParamsBtn_->setBackgroundColor(ui::Color::black().withAlpha(0.3));
    here::roundAndClip(setParamsBtn_, 20);
    addSubview(setParamsBtn_);
    onTap(setParamsBtn_, &AnchorReadyBeginView::setParamsClicked);

    // On a width of 414 the start button is 414 - 60 - 120 = 234 wide and starts at 414 - 30 - 234
    // = 150. The beauty button ends at 30 + 100 = 130, hence the gap of 20.
    const ui::Size startSize{width - here::kStartButtonSideMargins - here::kStartButtonLeftSpace,
                             here::kBottomButtonHeight};
    startShowBtn_ = here::titledButton(
        {width - here::kStartButtonSideMargins / 2 - startSize.width, y, startSize.width, startSize.height}, "开始直播",
        16);
    // The gradient is drawn at the button's exact size, so the pattern covers it once instead of
    // repeating.
    startShowBtn_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize(startSize)));
    here::roundAndClip(startShowBtn_, 20);
    addSubview(startShowBtn_);
    onTap(startShowBtn_, &AnchorReadyBeginView::startLiveShowClicked);
}

void AnchorReadyBeginView::initializeUserSource() {
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Seeding.Laststartshow"}}, true,
        [weak = weakSelf<AnchorReadyBeginView>()](const HttpResponse& response) {
            auto self = weak.lock();
            if (!self || response.status != 200) return;
            const auto& data = response.response;
            // A reply without "showinfo" is read as a null record, which leaves userid empty and
            // is dropped by the next check.
            const auto last = AnchorLastShowMessage::modelWithDictionary(
                data.is_object() && data.contains("showinfo") ? data["showinfo"] : core::Json());
            // The empty test comes first: without it, a missing record would match a session whose
            // own userid is empty.
            if (last->userid.empty() || last->userid != UserInfo::sharedUserInfo()->userid) return;
            self->loveCoverImageV_->setImageWithURL(last->showcover, CutHelp::getRandomColorPlaceholderImage());
            self->liveRoomNameTF_->setText(last->showtitle);
        });
}

// --- Actions ---

void AnchorReadyBeginView::changeCameraClicked(ui::Control& sender) {
    tellDelegate(&LiveRoomAnchorProtocol::perviewWithChangeCamera, sender);
}

void AnchorReadyBeginView::cancelClicked(ui::Control& sender) {
    tellDelegate(&LiveRoomAnchorProtocol::perviewWithDismissVC, sender);
}

void AnchorReadyBeginView::setParamsClicked(ui::Control& sender) {
    tellDelegate(&LiveRoomAnchorProtocol::perviewWithSetBeautyParams, sender);
}

// The button's selected state leads and isNeedPassword_ copies it. The first tap gives a password
// room with a dark fill, the second a plain room with a clear one.
void AnchorReadyBeginView::changeRoomTypeClicked(ui::Control&) {
    typeBtn_->setSelected(!typeBtn_->isSelected());
    isNeedPassword_ = typeBtn_->isSelected();
    colorView_->setBackgroundColor(isNeedPassword_ ? ui::Color::black().withAlpha(0.2) : ui::Color::clear());
}

void AnchorReadyBeginView::changeLiveCoverClicked(ui::Control&) {
    imagePicker_->pickImageEditing(true, [weak = weakSelf<AnchorReadyBeginView>()](ui::ImagePtr picture) {
        auto self = weak.lock();
        // No picture leaves the present cover as it is. A picked one is only displayed here; the
        // start tap reads it back from the image view.
        if (self && picture) self->loveCoverImageV_->setImage(picture);
    });
}

void AnchorReadyBeginView::startLiveShowClicked(ui::Control&) {
    const std::string title = liveRoomNameTF_->text();
    // Only a title of length zero is refused; one made of spaces passes.
    if (title.empty()) {
        HUDShow::showHudTipStr(kAnchorShowTitleMissingTip);
        return;
    }
    auto parameters = anchor_ready_begin_view_cpp::startParameters(isNeedPassword_, title);
    // Takes whatever the image view holds at the tap, be it picked or brought back from the last
    // show. With no image, both multipart keys stay out of the parameters.
    if (const auto& cover = loveCoverImageV_->image()) {
        const std::string jpeg = cover->jpegData(0.0);
        // Contents and names are parallel arrays, so another file needs an entry in both, at the
        // same position.
        parameters[kMultipartContentsKey] = core::Json::array({core::Json::binary({jpeg.begin(), jpeg.end()})});
        parameters[kMultipartNamesKey] = core::Json::array({"showcover"});
    }
    // Checked before the button is disabled: the form never enables it again itself, so without a
    // handler it would stay dead.
    auto listener = delegate();
    if (!listener || !listener->perviewWithStartLiveShow) return;
    // Before the call: a request refused at once (no network) answers inside it, and its
    // answer enables the button again.
    startShowBtn_->setEnabled(false);
    listener->perviewWithStartLiveShow(*this, parameters);
}

// The form owns the button and the button keeps this closure, so a strong capture would form a
// cycle and neither would be freed. Locking inside the closure keeps the form alive until the
// action returns, even if the action removes it from the screen.
void AnchorReadyBeginView::onTap(const std::shared_ptr<ui::Button>& button,
                                 void (AnchorReadyBeginView::*action)(ui::Control&)) {
    button->addTarget(
        self(),
        [weak = weakSelf<AnchorReadyBeginView>(), action](ui::Control& sender) {
            if (auto alive = weak.lock()) ((*alive).*action)(sender);
        },
        ui::ControlEvent::TouchUpInside);
}

// The handler names a std::function member of the protocol, which may be empty; such a tap is
// ignored. The local shared pointer keeps the delegate alive during the call.
void AnchorReadyBeginView::tellDelegate(TapHandler handler, ui::Control& sender) {
    auto listener = delegate();
    if (listener && (*listener).*handler) ((*listener).*handler)(*this, sender);
}

}  // namespace vyx
