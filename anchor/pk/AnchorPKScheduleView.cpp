/*
 * Lays out the score bar once, then changes it as the PK moves from its timed phase to the
 * punishment and is finally hidden. Both phases share one countdown: `startCountdown` sets the
 * count and the timer, `calculatePKCount` runs on each tick, and `isJoinResult_` picks which end
 * the delegate hears of. `currentAnchorUserId_`, set when the PK is shown, decides which side goes
 * on the left, so the show has to come before scores and results. A countdown is stopped before
 * the next one starts, because two timers would both take from the same `downCount_`.
 */
#include "anchor/pk/AnchorPKScheduleView.h"

#include <algorithm>
#include <cstdio>

#include "foundation/helpers/Corners.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Text.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"

namespace vyx {

namespace anchor_pk_schedule_view_cpp {

constexpr double kPlanHeight = 15;
// Distance from the view's bottom up to the top of the score bars: in a view 400 high they start
// at y 352 and, being 15 high, end at 367.
constexpr double kPlanBottom = 48;
// The least share of the width a side keeps, so that a side with no points still shows a strip of
// its bar.
constexpr double kMinShare = 0.05;
constexpr double kPointsAnimation = 0.2;
constexpr const char* kPKDownTimeIcon = "liveRoom_icon_pk_downtime";
constexpr const char* kPunishmentDownTimeIcon = "liveRoom_icon_pk_fail_downtime";

std::shared_ptr<ui::ImageView> resultImageView(const ui::Rect& frame) {
    auto view = ui::ImageView::create(frame);
    view->setContentMode(ui::ContentMode::ScaleAspectFit);
    view->setClipsToBounds(true);
    return view;
}

// The picture keeps its size and sticks to the given end, and the view clips the rest. A bar that
// gets narrower therefore cuts its picture off at the moving edge instead of squeezing it.
std::shared_ptr<ui::ImageView> planImageView(const char* image, ui::ContentMode anchoredEnd) {
    auto view = ui::ImageView::create();
    view->setImage(ui::Image::named(image));
    view->setContentMode(anchoredEnd);
    view->setClipsToBounds(true);
    return view;
}

std::shared_ptr<ui::Label> pointsLabel(const ui::Rect& frame, ui::TextAlignment alignment) {
    auto label = ui::Label::create(frame);
    label->setFont(ui::Font::named("DIN-Bold", 12));
    label->setTextColor(ui::Color::whiteColor());
    label->setTextAlignment(alignment);
    label->setText("0");
    return label;
}

}  // namespace anchor_pk_schedule_view_cpp

// The interface is built after `make_shared`, not in the constructor, because the button's target
// needs `shared_from_this`, which works only once a shared pointer owns the object.
std::shared_ptr<AnchorPKScheduleView> AnchorPKScheduleView::create(const ui::Rect& frame) {
    auto bar = std::make_shared<AnchorPKScheduleView>(frame);
    bar->setHidden(true);
    bar->initializeUserInterface();
    return bar;
}

void AnchorPKScheduleView::initializeUserInterface() {
    namespace here = anchor_pk_schedule_view_cpp;
    const double width = bounds().width();
    const double height = bounds().height();
    const double half = (width - 20) / 2;
    const double planY = height - here::kPlanBottom;

    leftPlanImageV_ = here::planImageView("liveRoom_icno_pkplan_left", ui::ContentMode::Left);
    rightPlanImageV_ = here::planImageView("liveRoom_icno_pkplan_right", ui::ContentMode::Right);
    // Sets the frames of both bar pictures, so it must follow their creation. In a view 375 wide
    // each gets (375 - 20) / 2 = 177.5.
    resetPlanBars();
    leftPlanLabel_ = here::pointsLabel({20, planY, half, here::kPlanHeight}, ui::TextAlignment::Left);
    rightPlanLabel_ = here::pointsLabel({10 + half, planY, half - 10, here::kPlanHeight}, ui::TextAlignment::Right);
    leftResultImageV_ = here::resultImageView({10, height - 103, 50, 50});
    rightResultImageV_ = here::resultImageView({width - 60, height - 103, 50, 50});

    downTimeBtn_ = ui::Button::create(ui::ButtonType::Custom, {(width - 80) / 2, 0, 80, 20});
    downTimeBtn_->setTitleFont(ui::Font::named("DIN-Bold", 14));
    downTimeBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    downTimeBtn_->setTitle("00:00", ui::ControlState::Normal);
    downTimeBtn_->setImage(ui::Image::named(here::kPKDownTimeIcon), ui::ControlState::Normal);
    downTimeBtn_->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    downTimeBtn_->imageView()->setClipsToBounds(true);
    downTimeBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
    downTimeBtn_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    downTimeBtn_->setBackgroundColor(ui::Color::black().withAlpha(0.8));
    Corners::cutCornerWithRadius(downTimeBtn_, 10, ui::RectCornerAllCorners);

    disconnectPKBtn_ = ui::Button::create(ui::ButtonType::Custom, {width - 85, height - 25, 75, 25});
    disconnectPKBtn_->setTitle("结束PK", ui::ControlState::Normal);
    disconnectPKBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    disconnectPKBtn_->setTitleFont(ui::Font::systemFont(12));
    disconnectPKBtn_->setBackgroundColor(ui::Color::black().withAlpha(0.2));
    Corners::cutCornerWithRadius(disconnectPKBtn_, 12.5, ui::RectCornerAllCorners);
    disconnectPKBtn_->setHidden(true);
    // The handler holds the bar weakly: the bar owns the button, so a strong capture would form a
    // cycle and keep both alive.
    disconnectPKBtn_->addTarget(
        shared_from_this(),
        [weak = weakSelf<AnchorPKScheduleView>()](ui::Control&) {
            if (auto self = weak.lock()) self->disconnectPKClicked();
        },
        ui::ControlEvent::TouchUpInside);

    // Later subviews lie in front, so the points have to come after the bars they are drawn on.
    for (const ui::ViewPtr& view : std::initializer_list<ui::ViewPtr>{
             leftPlanImageV_, rightPlanImageV_, leftPlanLabel_, rightPlanLabel_, leftResultImageV_, rightResultImageV_,
             downTimeBtn_, disconnectPKBtn_}) {
        addSubview(view);
    }
}

void AnchorPKScheduleView::showPKPlanViewWithCurrentAnchorUserId(const std::string& userId,
                                                                 const std::string& pkTime) {
    // A bar used for an earlier PK may still have this set from its result; left so, the end of
    // the PK time would be reported as the end of the punishment.
    isJoinResult_ = false;
    currentAnchorUserId_ = userId;
    setHidden(false);
    if (auto parent = superview()) parent->bringSubviewToFront(self<ui::View>());
    stopCountdown();
    // Without the check for an empty id, a user with no id would match an empty anchor id and be
    // given the button.
    const auto ownId = UserInfo::sharedUserInfo()->userid;
    if (!ownId.empty() && ownId == userId) disconnectPKBtn_->setHidden(false);
    downTimeBtn_->setImage(ui::Image::named(anchor_pk_schedule_view_cpp::kPKDownTimeIcon), ui::ControlState::Normal);
    startCountdown(pkTime);
}

void AnchorPKScheduleView::changeAnchorPKValue(const std::shared_ptr<AnchorPKScheduleModel>& points) {
    namespace here = anchor_pk_schedule_view_cpp;
    if (!points) return;
    // The frame may name either anchor as main. If the room's anchor is 42 and the frame says main
    // 88 with 70 against 30, the left side gets 30 and the right 70.
    const bool mainIsLeft = points->mainuserid == currentAnchorUserId_;
    const double left = core::text::doubleValue(mainIsLeft ? points->mainponit : points->fromponit);
    const double right = core::text::doubleValue(mainIsLeft ? points->fromponit : points->mainponit);
    // Guards the division below. The bars go back to halves, while the labels keep the numbers
    // they last showed.
    if (left + right == 0) {
        resetPlanBars();
        return;
    }
    leftPlanLabel_->setText(core::text::formatNoDecimals(left));
    rightPlanLabel_->setText(core::text::formatNoDecimals(right));
    // With 1 against 99 the share 0.01 is raised to 0.05, so on a span of 355 the left bar is
    // 17.75 wide and the right one takes the remaining 337.25.
    const double leftShare = std::clamp(left / (left + right), here::kMinShare, 1 - here::kMinShare);
    const double span = bounds().width() - 20;
    const double planY = bounds().height() - here::kPlanBottom;
    ui::animate(here::kPointsAnimation, [&] {
        leftPlanImageV_->setFrame({10, planY, span * leftShare, here::kPlanHeight});
        rightPlanImageV_->setFrame({10 + span * leftShare, planY, span * (1 - leftShare), here::kPlanHeight});
    });
}

void AnchorPKScheduleView::receivePKEndWithModel(const std::shared_ptr<AnchorPKEndModel>& result) {
    if (!result) return;
    isJoinResult_ = true;
    downTimeBtn_->setImage(ui::Image::named(anchor_pk_schedule_view_cpp::kPunishmentDownTimeIcon),
                           ui::ControlState::Normal);
    // Any winner other than the room's anchor, an empty one included, puts the losing side's
    // points and picture on the left. The points are shown as the text received, and the bars keep
    // their widths.
    const bool won = result->winner == currentAnchorUserId_;
    leftPlanLabel_->setText(won ? result->winnerponit : result->failpoint);
    leftResultImageV_->setImageWithURL(won ? result->winnerimg : result->failimg);
    rightPlanLabel_->setText(won ? result->failpoint : result->winnerponit);
    rightResultImageV_->setImageWithURL(won ? result->failimg : result->winnerimg);
    // Drops whatever is left of the PK time, so that its end is not reported once the result is
    // in.
    stopCountdown();
    startCountdown(result->punishment);
}

// Clears the result pictures as well as the scores, so the next PK does not open with the last
// one's outcome. The time title keeps its last text until the next countdown ticks.
void AnchorPKScheduleView::hidePKPlanView() {
    setHidden(true);
    if (auto parent = superview()) parent->sendSubviewToBack(self<ui::View>());
    leftResultImageV_->setImage(nullptr);
    rightResultImageV_->setImage(nullptr);
    resetPlanBars();
    leftPlanLabel_->setText("0");
    rightPlanLabel_->setText("0");
    stopCountdown();
}

// For 7199 s, 7199 % 3600 = 3599 gives 59 minutes and 7199 % 60 gives 59 seconds: " 59:59". The
// leading space is part of the text.
std::string AnchorPKScheduleView::formatPlayTimer(int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, " %02d:%02d", int(seconds % 3600 / 60), int(seconds % 60));
    return text;
}

void AnchorPKScheduleView::resetPlanBars() {
    namespace here = anchor_pk_schedule_view_cpp;
    const double half = (bounds().width() - 20) / 2;
    const double planY = bounds().height() - here::kPlanBottom;
    leftPlanImageV_->setFrame({10, planY, half, here::kPlanHeight});
    rightPlanImageV_->setFrame({10 + half, planY, half, here::kPlanHeight});
}

// The timer holds the bar, so a room screen that goes away mid-count still reports the end
// to a delegate that is still there.
void AnchorPKScheduleView::startCountdown(const std::string& seconds) {
    // A negative length would never reach zero and never end the PK.
    downCount_ = std::max<int64_t>(0, core::text::integerValue(seconds));
    downTimer_ = core::Timer::scheduled(
        1, true, [bar = self<AnchorPKScheduleView>()](core::Timer&) { bar->calculatePKCount(); },
        core::RunLoopMode::Common);
}

// Does nothing when no timer is alive, so it can be called before every start and on every hide.
void AnchorPKScheduleView::stopCountdown() {
    auto timer = downTimer_.lock();
    if (!timer) return;
    timer->invalidate();
    downTimer_.reset();
    downCount_ = 0;
}

// Each tick takes one off and shows what is left; the tick that finds zero ends the count. From
// 300, the first tick shows 299, the 300th shows 0 and the 301st reports the end. From 0, the
// first tick already reports.
void AnchorPKScheduleView::calculatePKCount() {
    if (downCount_ != 0) {
        --downCount_;
        downTimeBtn_->setTitle(formatPlayTimer(downCount_), ui::ControlState::Normal);
        return;
    }
    // Stops before the delegate is told, so a new countdown that the callback starts, such as the
    // punishment's, is not stopped by this one's ending.
    stopCountdown();
    auto delegate = delegate_.lock();
    if (!delegate) return;
    const auto& ended = isJoinResult_ ? delegate->pkEndWithScheduleView : delegate->pkDownTimeEndWithScheduleView;
    if (ended) ended(*this);
}

// Only passes the tap on: the bar stays up and the countdown goes on until `hidePKPlanView` is
// called.
void AnchorPKScheduleView::disconnectPKClicked() {
    auto delegate = delegate_.lock();
    if (delegate && delegate->disconnectPKWithScheduleView) delegate->disconnectPKWithScheduleView(*this);
}

}  // namespace vyx
