/*
 * Builds the ranking bar and turns its taps into delegate calls. The accessors make their views on
 * first use, and initializeUserInterface adds them and, on the all-rankings form, the period
 * buttons. A tap on a tab or a period clears the gradient, moves the selection and then reports
 * the tapped item's tag as the code. befromBtn_ holds the selected period button, and selectPeriod
 * is the one place that changes it. The delegate is held weakly, so reports are dropped once the
 * owner is gone.
 */
#include "home/rank/RankScreenView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace rank_screen_view_cpp {

// The order must follow the period codes, because a button's tag is kRankPeriodDay plus its index:
// 0 gives 1001 and 2 gives 1003.
constexpr std::array<const char*, 3> kPeriodTitles = {"日榜", "周榜", "月榜"};
constexpr double kBarRowHeight = 44;

// With the tab row and the period row below it, 44 each, the bar comes to 132 on a notched phone
// and 108 otherwise, the heights used in changeGradintImage.
double statusBarHeight() { return NotchedPhone::isNotchedPhone() ? 44 : 20; }
double screenWidth() { return ui::Screen::mainScreen().bounds().size.width; }

}  // namespace rank_screen_view_cpp

// Construction takes two steps because shared_from_this and weakSelf need a shared_ptr that
// already owns the bar, which isn't so inside the constructor.
std::shared_ptr<RankScreenView> RankScreenView::create(const ui::Rect& frame, std::weak_ptr<RankScreenViewDelegate> delegate,
                                                       bool isLookAnchor, bool isAllRank) {
    auto bar = std::make_shared<RankScreenView>(frame, std::move(delegate), isLookAnchor, isAllRank);
    bar->initializeUserInterface();
    return bar;
}

RankScreenView::RankScreenView(const ui::Rect& frame, std::weak_ptr<RankScreenViewDelegate> delegate, bool isLookAnchor,
                               bool isAllRank)
    : BasisView(frame), delegate_(std::move(delegate)), isLookAnchor_(isLookAnchor), isAllRank_(isAllRank) {
    setBackgroundColor(ui::Color::clear());
}

const std::shared_ptr<SlideView>& RankScreenView::slideView() {
    if (slideView_) return slideView_;
    using namespace rank_screen_view_cpp;
    const double width = screenWidth();
    const double tabsWidth = isAllRank_ ? 160 : 90;
    // On a screen 375 wide the two tabs start at 97.5, which is 10 left of centre, and the single
    // tab at 142.5.
    const double left = isAllRank_ ? (width - tabsWidth) * 0.5 - 10 : (width - tabsWidth) * 0.5;
    std::vector<std::string> titles = {"人气榜", "土豪榜"};
    if (!isAllRank_) titles = {isLookAnchor_ ? "人气榜" : "富豪榜"};
    slideView_ = SlideView::create({left, statusBarHeight(), tabsWidth, kBarRowHeight}, std::move(titles));
    slideView_->setOtherItemTextColor(HexString::colorWithHexString("ffffff", 0.75));
    slideView_->setOtherItemFont(ui::Font::systemFont(14));
    slideView_->setSelectItemTextColor(ui::Color::whiteColor());
    slideView_->setSelectItemFont(ui::Font::systemFont(20, ui::FontWeight::Medium));
    slideView_->setMoveLineBackgroundColor(ui::Color::whiteColor());
    slideView_->setMoveLineWidth(13);
    slideView_->setMoveLineHeight(3);
    slideView_->setMoveLineCircular(2);
    slideView_->setIsHiddenMoveLine(true);
    slideView_->setEnableSeparateLine(false);
    slideView_->setItemXMargin(5);
    slideView_->setBackgroundColor(ui::Color::clear());
    slideView_->setDelegate(weakSelf<RankScreenView>());
    return slideView_;
}

const std::shared_ptr<ui::View>& RankScreenView::periodView() {
    if (periodView_) return periodView_;
    using namespace rank_screen_view_cpp;
    periodView_ = ui::View::create({20, kBarRowHeight + statusBarHeight(), screenWidth() - 40, kBarRowHeight});
    periodView_->setBackgroundColor(ui::Color::clear());
    return periodView_;
}

const std::shared_ptr<ui::Button>& RankScreenView::goBackBtn() {
    if (goBackBtn_) return goBackBtn_;
    goBackBtn_ = ui::Button::create(ui::ButtonType::Custom, {0, rank_screen_view_cpp::statusBarHeight(), 44, 44});
    goBackBtn_->setImage(ui::Image::named("navigation_icon_whiteback"), ui::ControlState::Normal);
    // The bar owns the button, so the handler holds the bar weakly; a strong capture would keep
    // both alive for good. The locked delegate stays alive until goBack returns.
    goBackBtn_->addTarget(
        shared_from_this(),
        [weak = weakSelf<RankScreenView>()](ui::Control&) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate() : nullptr) delegate->goBack();
        },
        ui::ControlEvent::TouchUpInside);
    return goBackBtn_;
}

void RankScreenView::initializeUserInterface() {
    using namespace rank_screen_view_cpp;
    addSubview(slideView());
    addSubview(periodView());
    addSubview(goBackBtn());
    // slideView() has already set the bar as delegate, so a selection reported while adjusting
    // reaches the owner.
    slideView_->autoAdjust();
    // The single form ends here, with an empty period row and no period buttons.
    if (!isAllRank_) return;
    // The row is inset by 20 on both sides, as in periodView(). At a screen width of 375 the
    // buttons are about 111.7 wide and the third starts at about 223.3.
    const double buttonWidth = (screenWidth() - 40) / 3;
    for (std::size_t index = 0; index < kPeriodTitles.size(); ++index) {
        auto button = ui::Button::create(ui::ButtonType::Custom,
                                         {static_cast<double>(index) * buttonWidth, 0, buttonWidth, kBarRowHeight});
        button->setTitle(kPeriodTitles[index], ui::ControlState::Normal);
        button->setTitleColor(ui::Color::white(1, 0.5), ui::ControlState::Normal);
        button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Selected);
        button->setTitleFont(ui::Font::systemFont(14));
        button->setTag(kRankPeriodDay + static_cast<int>(index));
        // The button stores this handler, so it captures itself weakly too; otherwise it would
        // never be released.
        button->addTarget(
            shared_from_this(),
            [weak = weakSelf<RankScreenView>(), tapped = std::weak_ptr<ui::Button>(button)](ui::Control&) {
                auto self = weak.lock();
                if (auto button = tapped.lock(); self && button) self->changeDateClicked(button);
            },
            ui::ControlEvent::TouchUpInside);
        periodView_->addSubview(button);
        periodButtons_.push_back(button);
        // The owner hears this first period while create is still running, before it has the bar
        // in hand and before the other two buttons exist.
        if (index == 0) changeDateClicked(button);
    }
}

// The guard matters when the selected button is tapped again: it would be switched on and then, as
// the previous button, off.
void RankScreenView::selectPeriod(const std::shared_ptr<ui::Button>& button) {
    if (button != befromBtn_) {
        button->setSelected(true);
        if (befromBtn_) befromBtn_->setSelected(false);
    }
    befromBtn_ = button;
}

// The selection moves before the report, so an owner that reads befromBtn() inside periodChange
// sees the new period.
void RankScreenView::changeDateClicked(const std::shared_ptr<ui::Button>& button) {
    setBackgroundColor(ui::Color::clear());
    selectPeriod(button);
    if (auto delegate = delegate_.lock()) delegate->periodChange(button->tag());
}

// Goes through selectPeriod and not changeDateClicked, so the owner gets one kindChange and no
// periodChange on top. The list of buttons is empty on the single form, and also if a report
// arrives before the period buttons are built.
void RankScreenView::slideView(SlideView&, ui::Button& clickedItem) {
    setBackgroundColor(ui::Color::clear());
    // A new kind starts on its day list, and the bar says so.
    if (!periodButtons_.empty()) selectPeriod(periodButtons_.front());
    if (auto delegate = delegate_.lock()) delegate->kindChange(clickedItem.tag());
}

// The test is for exactly 0, so a negative offset paints the gradient as well. The image is drawn
// anew on each call that paints.
void RankScreenView::tableView(ui::ScrollView&, ui::Point targetContentOffset) {
    setBackgroundColor(targetContentOffset.y != 0 ? ui::Color::pattern(changeGradintImage()) : ui::Color::clear());
}

// The colours follow the flag given at creation, not the selected tab, so they stay the same when
// the kind changes.
ui::ImagePtr RankScreenView::changeGradintImage() const {
    const double height = NotchedPhone::isNotchedPhone() ? 132 : 108;
    const auto from = HexString::colorWithHexString(isLookAnchor_ ? "#F971CD" : "#74B9FF");
    const auto to = HexString::colorWithHexString(isLookAnchor_ ? "#EA71D8" : "#7EA2FF");
    return CutHelp::gradientColor({from, to}, 1, {rank_screen_view_cpp::screenWidth(), height});
}

}  // namespace vyx
