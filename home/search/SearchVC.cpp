/*
 * Runs the search page as two layers in one view: the filter panel below and the result table
 * above it, with the table's hidden flag telling which is showing. Taps on the choice buttons,
 * slider moves and text changes each write one member of the shared filter model, and nothing is
 * sent until the search button is tapped. The reply then fills the result list, reveals the table
 * and reloads it. Going back hides the table first and leaves the page only when the table is
 * already hidden.
 */
#include "home/search/SearchVC.h"

#include <cstdio>

#include "foundation/base/BasisTableCell.h"
#include "foundation/base/ListPlaceholder.h"
#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Registry.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/user/SeeUserVC.h"
#include "usercenter/user/UserActionUserListTableCell.h"

namespace vyx {

VYX_REGISTER_CLASS(SearchVC)

namespace search_vc_cpp {
constexpr double kMargin = 15;
constexpr double kButtonWidth = 70;
constexpr double kButtonHeight = 25;
constexpr double kButtonGap = 10;
constexpr double kSectionHeight = 70;
// Added to a constellation's index to make its button tag, and subtracted again in xzClicked to
// get the filter value.
constexpr int kFirstXZTag = 100001;

// Rounds both ends to whole numbers, so 18.4 and 30.6 give "18-31". The result serves as label
// text and, through yearChanged, as the age filter.
std::string rangeText(double low, double high) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f-%.0f", low, high);
    return text;
}

std::shared_ptr<ui::Label> sectionTitle(const std::string& text, double y) {
    auto label = ui::Label::create({kMargin, y, 200, 20});
    label->setText(text);
    label->setFont(ui::Font::systemFont(14));
    label->setTextColor(HexString::colorWithHexString("333333"));
    return label;
}
}  // namespace search_vc_cpp

// Creates the table together with its empty-data view, so emptyDataSet_ is null until this has run
// once. Code that needs either should go through this getter first.
const std::shared_ptr<ui::TableView>& SearchVC::searchContentTable() {
    if (searchContentTable_) return searchContentTable_;
    searchContentTable_ = ui::TableView::create({}, ui::TableViewStyle::Plain);
    searchContentTable_->setRowHeight(80);
    searchContentTable_->setEstimatedRowHeight(0);
    searchContentTable_->setEstimatedSectionHeaderHeight(0);
    searchContentTable_->setEstimatedSectionFooterHeight(0);
    searchContentTable_->setSectionFooterHeight(0);
    // Starts hidden so that the filter panel shows; preciseSearchClicked reveals the table and
    // goBack hides it again.
    searchContentTable_->setHidden(true);
    searchContentTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    searchContentTable_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    searchContentTable_->setBackgroundColor(ui::Color::whiteColor());
    searchContentTable_->setShowsVerticalScrollIndicator(false);
    searchContentTable_->setShowsHorizontalScrollIndicator(false);
    searchContentTable_->setDataSource(weakSelf<SearchVC>());
    searchContentTable_->setDelegate(weakSelf<SearchVC>());
    emptyDataSet_ = kits::EmptyDataSetView::install(searchContentTable_);
    emptyDataSet_->setSource(weakSelf<SearchVC>());
    return searchContentTable_;
}

// The order matters: buildFilterPanel creates the slider and the search button that are configured
// further down, and the table is added after the panel so that it covers the filters once shown.
void SearchVC::initializeUserInterface() {
    view()->setBackgroundColor(ui::Color::whiteColor());
    buildFilterPanel();
    const auto& table = searchContentTable();
    view()->addSubview(table);
    ui::LayoutConstraint::pinEdges(table, view(), {0, 0, ListPlaceholder::bottomInset(), 0});

    yearSlider_->setMinValue(0);
    yearSlider_->setMaxValue(100);
    // The full range matches the initial minYear_ and maxYear_, from which the label was already
    // given its "0-100".
    yearSlider_->setSelectedMinimum(0);
    yearSlider_->setSelectedMaximum(100);
    yearSlider_->setHideLabels(true);
    yearSlider_->setHandleImage(ui::Image::named("search_icon_sliderHandleImage"));
    yearSlider_->setLineBorderWidth(2);
    yearSlider_->setLineBorderColor(HexString::colorWithHexString("#E6E6E6"));
    // Decided once, while the view is built, unlike the constellation buttons, which check at each
    // tap. A user who becomes a noble while this page is open can therefore choose constellations,
    // but the slider stays disabled.
    if (isNoble()) {
        yearSlider_->addTarget(
            self(),
            [weak = weakSelf<SearchVC>()](ui::Control&) {
                if (auto self = weak.lock()) self->yearChanged();
            },
            ui::ControlEvent::ValueChanged);
    } else {
        yearSlider_->setUserInteractionEnabled(false);
    }

    // The page number is written here and by none of the filter handlers, so repeated searches
    // from this page ask for the same one.
    preciseSearKey_->page = std::to_string(page());

    // The gradient is drawn at 200 by 44, the size buildFilterPanel gives the search button; as a
    // pattern it would repeat or be cut off at another size.
    const auto gradient = CutHelp::gradientColor(
        {HexString::colorWithHexString("#FA71CD"), HexString::colorWithHexString("#C471F5")}, 1, {200, 44});
    preciseSearchBtn_->setBackgroundColor(ui::Color::pattern(gradient));
    preciseSearchBtn_->layer()->setCornerRadius(22);
    preciseSearchBtn_->setClipsToBounds(true);
}

// Places the sections from top to bottom with y as the running position: sex at 15, last live time
// at 85, constellation at 155, age at 225 and the search button at 325.
void SearchVC::buildFilterPanel() {
    using namespace search_vc_cpp;
    double y = kMargin;
    sexBtns_ = addGroup("性别", y, {{"不限", 101}, {"女", 102}, {"男", 103}}, &SearchVC::sexClicked);
    y += kSectionHeight;
    playerTimeBtns_ = addGroup("开播时间", y, {{"不限", 10001}, {"15分钟", 10002}, {"1小时", 10003}, {"1天", 10004}},
                               &SearchVC::timeClicked);
    y += kSectionHeight;
    std::vector<std::pair<std::string, int>> firstConstellations;
    // Takes the first three names and gives them tags 100001 to 100003.
    for (int index = 0; index < 3; ++index) {
        firstConstellations.emplace_back(SearchMoreXZVC::constellations()[index], kFirstXZTag + index);
    }
    xzBtns_ = addGroup("星座(贵族)", y, firstConstellations, &SearchVC::xzClicked);
    // Stays out of xzBtns_, so choosing a constellation never restyles it. Its tag 0 is not read
    // by the handler.
    moreXZBtn_ = SearchFilterButtons::make("更多", 0, self(), [weak = weakSelf<SearchVC>()](ui::Button& tapped) {
        if (auto self = weak.lock()) self->moreXZClicked(tapped);
    });
    // Takes the fourth place in the row, at x = 15 + 3 * 80 = 255, right after the three
    // constellation buttons.
    moreXZBtn_->setFrame({kMargin + 3 * (kButtonWidth + kButtonGap), y + 30, kButtonWidth, kButtonHeight});
    view()->addSubview(moreXZBtn_);
    y += kSectionHeight;

    view()->addSubview(sectionTitle("年龄(贵族)", y));
    const double width = view()->bounds().width();
    yearIntervalLabel_ = ui::Label::create({width - kMargin - 100, y, 100, 20});
    yearIntervalLabel_->setText(rangeText(minYear_, maxYear_));
    yearIntervalLabel_->setFont(ui::Font::systemFont(14));
    yearIntervalLabel_->setTextColor(HexString::colorWithHexString("#C471F5"));
    yearIntervalLabel_->setTextAlignment(ui::TextAlignment::Right);
    view()->addSubview(yearIntervalLabel_);
    yearSlider_ = kits::RangeSlider::create({kMargin, y + 25, width - 2 * kMargin, 40});
    view()->addSubview(yearSlider_);
    // The extra 30 makes room for the slider, which starts 25 below the section's top and is 40
    // high.
    y += kSectionHeight + 30;

    preciseSearchBtn_ = ui::Button::create(ui::ButtonType::Custom, {(width - 200) / 2, y, 200, 44});
    preciseSearchBtn_->setTitle("搜索", ui::ControlState::Normal);
    preciseSearchBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    preciseSearchBtn_->setTitleFont(ui::Font::systemFont(16));
    preciseSearchBtn_->addTarget(
        self(),
        [weak = weakSelf<SearchVC>()](ui::Control&) {
            if (auto self = weak.lock()) self->preciseSearchClicked();
        },
        ui::ControlEvent::TouchUpInside);
    view()->addSubview(preciseSearchBtn_);
}

// Returns the buttons in display order for the caller to store, since choose needs the complete
// group to clear an earlier choice. The member function pointer lets one layout routine serve all
// three filter rows.
SearchFilterButtons::Group SearchVC::addGroup(const std::string& title, double y,
                                              const std::vector<std::pair<std::string, int>>& buttons,
                                              void (SearchVC::*chosen)(ui::Button&)) {
    using namespace search_vc_cpp;
    view()->addSubview(sectionTitle(title, y));
    SearchFilterButtons::Group group;
    for (const auto& [text, tag] : buttons) {
        // The page owns these buttons, so the handler holds it weakly; a strong capture would keep
        // page and buttons alive through each other.
        auto button = SearchFilterButtons::make(text, tag, self(), [weak = weakSelf<SearchVC>(), chosen](ui::Button& tapped) {
            if (auto self = weak.lock()) ((*self).*chosen)(tapped);
        });
        // The group's size before the push is the button's column: the first sits at x 15, the
        // second at 95, the third at 175.
        button->setFrame({kMargin + group.size() * (kButtonWidth + kButtonGap), y + 30, kButtonWidth, kButtonHeight});
        view()->addSubview(button);
        group.push_back(std::move(button));
    }
    return group;
}

void SearchVC::initializeNavigationBar() {
    // The page keeps the bar as a member and the bar holds the page weakly, so neither keeps the
    // other alive in a cycle.
    searchBar_ = SearchNavigationView::create();
    searchBar_->setDelegate(weakSelf<SearchVC>());
    setNavTitle(searchBar_);
}

void SearchVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    // The bar's cancel is the only way back.
    navigationItem()->setLeftBarButtonItems({});
}

// Reads the shared user info anew at each call, so a changed guizhu counts from the next tap.
bool SearchVC::isNoble() { return UserInfo::sharedUserInfo()->guizhu != "0"; }

// Shows the tip itself when it returns false, so callers only need to return.
bool SearchVC::passesNobleCheck() {
    if (isNoble()) return true;
    HUDShow::showHudTipStr("您还不是贵族");
    return false;
}

// Tag 101, and any tag other than 102 and 103, gives "2". Tapping it sends that value, whereas a
// page where no sex button was tapped sends no sex filter at all.
void SearchVC::sexClicked(ui::Button& button) {
    SearchFilterButtons::choose(sexBtns_, button, true);
    // A std::string, not a literal, keeps GCC 12 from a false -Wrestrict in Release.
    preciseSearKey_->sex = std::string(button.tag() == 102 ? "0" : button.tag() == 103 ? "1" : "2");
}

void SearchVC::timeClicked(ui::Button& button) {
    SearchFilterButtons::choose(playerTimeBtns_, button, true);
    // Tag 10001 matches none of the cases below and keeps 0, which is sent as "0" for any time.
    int seconds = 0;
    if (button.tag() == 10002) seconds = 900;
    if (button.tag() == 10003) seconds = 3600;
    if (button.tag() == 10004) seconds = 86400;
    preciseSearKey_->time_type = std::to_string(seconds);
}

// Checks first, so a refused tap changes neither the buttons nor the filter. The filter value is
// the index: tag 100003 gives "2".
void SearchVC::xzClicked(ui::Button& button) {
    if (!passesNobleCheck()) return;
    SearchFilterButtons::choose(xzBtns_, button, true);
    preciseSearKey_->xingzuo = std::to_string(button.tag() - search_vc_cpp::kFirstXZTag);
}

void SearchVC::moreXZClicked(ui::Button&) {
    if (!passesNobleCheck()) return;
    auto page = SearchMoreXZVC::create();
    // Lets the chosen constellation come back through userSelectXZTitle; without it a tap there
    // would reach nobody.
    page->setDelegate(weakSelf<SearchVC>());
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

// Reuses the first button of the row for a choice made on the constellation page. Index 7 gives it
// the title 天蝎座 and the tag 100008, from which xzClicked derives the filter "7". The tag must
// therefore be set before that call.
void SearchVC::userSelectXZTitle(const std::string& title, int index) {
    const auto& first = firstXZBtn();
    first->setTitle(title, ui::ControlState::Normal);
    first->setTag(index + search_vc_cpp::kFirstXZTag);
    xzClicked(*first);
}

// Runs only when the slider moves, so an untouched slider leaves age_type unset and the request
// has no age filter. Moving it back to the full range still sends "0-100".
void SearchVC::yearChanged() {
    minYear_ = yearSlider_->selectedMinimum();
    maxYear_ = yearSlider_->selectedMaximum();
    yearIntervalLabel_->setText(search_vc_cpp::rangeText(minYear_, maxYear_));
    // Takes the label's text, so the range searched is the rounded one the user sees.
    preciseSearKey_->age_type = yearIntervalLabel_->text();
}

// Stores each change at once, so the model already holds the current word when the search button
// is tapped. Clearing the field stores an empty text and does not unset the filter.
void SearchVC::searchNavigationView(SearchNavigationView&, const std::string& text) { preciseSearKey_->word = text; }

void SearchVC::preciseSearchClicked() {
    view()->endEditing(true);
    // The number is taken before the request goes out and travels with the reply, so that the
    // check below can tell whether a newer search has started since.
    const unsigned search = newestSearch_.start();
    querySearch(*preciseSearKey_, [weak = weakSelf<SearchVC>(), search](std::optional<UserList> users) {
        auto self = weak.lock();
        // Covers a page that was closed before the reply as well as a replaced search; in both
        // cases the list stays untouched.
        if (!self || !self->newestSearch_.finish(search)) return;
        // A failed search counts as no results: it clears the earlier rows, and the empty-data
        // view takes their place.
        self->searchContents_ = users ? std::move(*users) : UserList();
        const auto& table = self->searchContentTable();
        table->setHidden(false);
        // Must follow the assignment above, since the row count and the cells are read from
        // searchContents_; the empty-data view is refreshed after the table for the same reason.
        table->reloadData();
        self->emptyDataSet_->reloadEmptyDataSet();
    });
}

// Virtual so that a subclass can answer a search in its own way while the handling of replies
// stays the same.
void SearchVC::querySearch(const SearchModel& filters, std::function<void(std::optional<UserList> users)> reply) {
    SearchModel::querySearchKey(filters, std::move(reply));
}

// Hiding the table is all it takes to return to the filters: the panel beneath was never removed,
// and the model keeps its choices for the next search.
void SearchVC::goBack() {
    if (!searchContentTable()->isHidden()) {
        searchContentTable_->setHidden(true);
        return;
    }
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

int SearchVC::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(searchContents_.size()); }

ui::TableViewCellPtr SearchVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<UserActionUserListTableCell>(&tableView);
    // The row is checked against the current list, so a row past its end gives an unfilled cell
    // instead of an out-of-range read.
    if (indexPath.row < static_cast<int>(searchContents_.size())) cell->parseEntity(searchContents_[indexPath.row]);
    return cell;
}

void SearchVC::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    // The same bound applies to taps, after the row has been deselected, so a row without a user
    // opens nothing.
    if (indexPath.row >= static_cast<int>(searchContents_.size())) return;
    auto userPage = SeeUserVC::create();
    userPage->setUId(searchContents_[indexPath.row]->userid);
    if (auto navigation = navigationController()) navigation->pushViewController(userPage, true);
}

ui::ImagePtr SearchVC::imageForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::image(); }

// Serves both a search without matches and a failed one, since either leaves the list empty.
std::optional<ui::AttributedString> SearchVC::titleForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::title("暂无数据");
}

double SearchVC::verticalOffsetForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::verticalOffset(0); }

}  // namespace vyx
