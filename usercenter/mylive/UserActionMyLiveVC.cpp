/*
 * Loads an anchor's broadcast times with two separate requests and shows them on two cards and in
 * a table with one section per month. initializeUserInterface builds the views, and
 * initializeUserSource sends both requests, at first and again on a pull-down. The totals go
 * straight into the card labels; the records are cut down into myLiveContents_, from which the
 * table's callbacks read sections, rows and headers. The placeholder view is created with the
 * interface, so the interface must exist before a records reply is applied.
 */
#include "usercenter/mylive/UserActionMyLiveVC.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/base/BasisTableCell.h"
#include "foundation/base/ListPlaceholder.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "usercenter/mylive/LiveDuration.h"
#include "usercenter/mylive/UserActionMyLiveCell.h"
#include "usercenter/mylive/UserActionMyLiveTableSectionView.h"

namespace vyx {

// The screen is opened by name, so renaming the class also changes the name its openers have to
// use.
VYX_REGISTER_CLASS(UserActionMyLiveVC)

namespace user_action_my_live_vc_cpp {

constexpr double kMargin = 15;
constexpr double kCardHeight = 44;
constexpr double kRowHeight = 50;

// The data of a reply that counts: its data's "status" 200.
const core::Json* validData(const core::Json* data) {
    // A null reply is tested first, so a failed request ends here. Only the status decides: with
    // status 200 and a "data" of null the result is still a non-null pointer, and applyRecords
    // then empties the list. The pointer may lead into the reply, so it is used within the
    // callback and not kept.
    if (!data || core::text::integerFromJson(SafeAccess::objectForKey(*data, "status")) != 200) return nullptr;
    return &SafeAccess::objectForKey(*data, "data");
}

// A card: the gradient, rounded, with its caption on the left and its time on the right.
void buildCard(const std::shared_ptr<ui::View>& card, const std::shared_ptr<ui::Label>& time, const char* caption,
               const char* from, const char* to, double y) {
    const double width = ui::Screen::mainScreen().bounds().width() - 2 * kMargin;
    card->setFrame({kMargin, y, width, kCardHeight});
    // The gradient is drawn at the card's own size because a pattern colour repeats: a smaller
    // image would tile across the card.
    card->setBackgroundColor(ui::Color::pattern(CutHelp::gradientColor(
        {HexString::colorWithHexString(from), HexString::colorWithHexString(to)}, 1, {width, kCardHeight})));
    card->layer()->setCornerRadius(8);
    card->setClipsToBounds(true);
    // On a screen 375 wide the card is 345 wide: the caption spans 15 to 172.5 and the time 172.5
    // to 330, which leaves 15 free on both sides.
    auto title = ui::Label::create({kMargin, 0, width / 2 - kMargin, kCardHeight});
    title->setText(caption);
    title->setFont(ui::Font::systemFont(14));
    title->setTextColor(ui::Color::whiteColor());
    time->setFrame({width / 2, 0, width / 2 - kMargin, kCardHeight});
    time->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    time->setTextColor(ui::Color::whiteColor());
    time->setTextAlignment(ui::TextAlignment::Right);
    card->addSubview(title);
    card->addSubview(time);
}

// The records show a year of months, and a month has no more days than 31: a reply that
// sends more is read no further.
constexpr std::size_t kMostMonths = 12;
constexpr std::size_t kMostDays = 31;

// The objects among the first `most` elements of `list` (none when it is no list).
std::vector<const core::Json*> objectsAmongFirst(const core::Json& list, std::size_t most) {
    std::vector<const core::Json*> objects;
    if (!list.is_array()) return objects;
    // The limit counts elements, not objects: if one of the first 12 months is a string, 11 are
    // listed and the 13th does not move up. The pointers lead into `list`, so they last only as
    // long as it does and stays unchanged.
    for (std::size_t at = 0; at < std::min(most, list.size()); ++at) {
        if (list[at].is_object()) objects.push_back(&list[at]);
    }
    return objects;
}

// A month as the list shows it: its "month" and its "content" as a list of day objects.
core::Json listedMonth(const core::Json& month) {
    core::Json listed = core::Json::object();
    // Copied only when present; viewForHeaderInSection reads the key through SafeAccess, so a
    // month without it can still be listed.
    if (month.contains("month")) listed["month"] = month["month"];
    core::Json days = core::Json::array();
    for (const core::Json* day : objectsAmongFirst(SafeAccess::objectForKey(month, "content"), kMostDays)) {
        days.push_back(*day);
    }
    // Set for every month, as an empty list if need be. The row callbacks rely on this: they take
    // the size of "content" and index it without testing its type.
    listed["content"] = std::move(days);
    return listed;
}

}  // namespace user_action_my_live_vc_cpp

// The table exists from here on, but emptyDataSet_ stays null until initializeUserInterface
// installs it.
UserActionMyLiveVC::UserActionMyLiveVC()
    : todayTimeView_(ui::View::create()),
      historyTimeView_(ui::View::create()),
      todayTimeLabel_(ui::Label::create()),
      historyTimeLabel_(ui::Label::create()),
      myLiveTable_(ui::TableView::create({}, ui::TableViewStyle::Plain)) {}

void UserActionMyLiveVC::initializeUserSource() {
    loadTimeTotals();
    loadRecords();
}

void UserActionMyLiveVC::loadTimeTotals() {
    ServiceQuery::formPost({{"service", "App.WebUser.LiveTime"}}, false,
                           [weak = weakSelf<UserActionMyLiveVC>()](const core::Json* reply, const std::string&) {
                               // The callback holds the screen weakly, so a request still running
                               // does not keep a closed screen alive.
                               auto self = weak.lock();
                               const core::Json* data = user_action_my_live_vc_cpp::validData(reply);
                               if (!self || !data) return;
                               self->todayTimeLabel_->setText(LiveDuration::hoursMinutesSeconds(
                                   SafeAccess::objectForKey(*data, "todayDuration")));
                               self->historyTimeLabel_->setText(LiveDuration::daysHoursMinutesSeconds(
                                   SafeAccess::objectForKey(*data, "totalDuration")));
                           });
}

void UserActionMyLiveVC::loadRecords() {
    // Each load takes its own number before it is sent; the reply hands the number back to
    // finish(), which tells whether it still belongs to the newest load.
    const unsigned load = newestRecordsLoad_.start();
    ServiceQuery::formPost({{"service", "App.WebUser.LiveRecord"}, {"start", page()}}, true,
                           [weak = weakSelf<UserActionMyLiveVC>(), load](const core::Json* reply, const std::string&) {
                               auto self = weak.lock();
                               if (!self || !self->newestRecordsLoad_.finish(load)) return;
                               // The refresh indicators stop before the reply is judged, so a
                               // refused request ends the pull-down too. A reply dropped above
                               // leaves them running for the newer load.
                               Refresh::stopDown_pullRefresh(*self->myLiveTable_);
                               Refresh::stopUp_pullRefresh(*self->myLiveTable_);
                               if (const core::Json* data = user_action_my_live_vc_cpp::validData(reply)) {
                                   self->applyRecords(*data);
                               }
                           });
}

void UserActionMyLiveVC::applyRecords(const core::Json& months) {
    using namespace user_action_my_live_vc_cpp;
    myLiveContents_.clear();
    // listedMonth copies what it keeps, so the months outlive the reply they came from.
    for (const core::Json* month : objectsAmongFirst(months, kMostMonths)) myLiveContents_.push_back(listedMonth(*month));
    myLiveTable_->reloadData();
    // Comes after the table's reload, so the placeholder is brought up to date with the new months
    // and not the old ones.
    emptyDataSet_->reloadEmptyDataSet();
}

void UserActionMyLiveVC::initializeUserInterface() {
    using namespace user_action_my_live_vc_cpp;
    view()->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    buildCard(todayTimeView_, todayTimeLabel_, "今日直播", "#FA71CD", "#C471F5", 20);
    // The first card ends at 20 + 44 = 64 and this one starts at 84 and ends at 128. The caption
    // below fills 138 to 166, so it ends at kCardsHeight, where the table is pinned.
    buildCard(historyTimeView_, historyTimeLabel_, "累计直播", "#F6D365", "#FDA085", 20 + kCardHeight + 20);
    auto caption = ui::Label::create({kMargin, kCardsHeight - 28, 200, 28});
    caption->setText("直播记录");
    caption->setFont(ui::Font::systemFont(14));
    caption->setTextColor(HexString::colorWithHexString("999999"));
    for (const auto& view : {todayTimeView_, historyTimeView_, ui::ViewPtr(caption)}) this->view()->addSubview(view);

    myLiveTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    myLiveTable_->setShowsVerticalScrollIndicator(false);
    myLiveTable_->setShowsHorizontalScrollIndicator(false);
    myLiveTable_->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    myLiveTable_->setRowHeight(kRowHeight);
    // The table is handed weak references: the screen owns the table, and a strong one back would
    // keep both alive for good.
    myLiveTable_->setDataSource(weakSelf<UserActionMyLiveVC>());
    myLiveTable_->setDelegate(weakSelf<UserActionMyLiveVC>());
    emptyDataSet_ = kits::EmptyDataSetView::install(myLiveTable_);
    emptyDataSet_->setSource(weakSelf<UserActionMyLiveVC>());
    view()->addSubview(myLiveTable_);
    ui::LayoutConstraint::pinEdges(myLiveTable_, view(), {kCardsHeight, 0, ListPlaceholder::bottomInset(), 0});
    Refresh::addObjectDown_pullRefresh(myLiveTable_, [weak = weakSelf<UserActionMyLiveVC>()] {
        auto self = weak.lock();
        if (!self) return;
        // The page goes back to 1 before the requests are sent, because loadRecords sends page()
        // as "start".
        self->setPage(1);
        self->initializeUserSource();
    });
    emptyDataSet_->reloadEmptyDataSet();
}

void UserActionMyLiveVC::initializeNavigationBar() { setNavTitle("我的直播"); }

int UserActionMyLiveVC::numberOfSectionsInTableView(ui::TableView&) { return static_cast<int>(myLiveContents_.size()); }

int UserActionMyLiveVC::numberOfRowsInSection(ui::TableView&, int section) {
    // An unknown section counts as having no rows; cellForRowAtIndexPath relies on that.
    if (section < 0 || section >= static_cast<int>(myLiveContents_.size())) return 0;
    return static_cast<int>(myLiveContents_[section]["content"].size());
}

ui::TableViewCellPtr UserActionMyLiveVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<UserActionMyLiveCell>(&tableView);
    // This one comparison also covers a section out of range, whose row count is 0. In both cases
    // the cell is returned without a day, not as null.
    if (indexPath.row < numberOfRowsInSection(tableView, indexPath.section)) {
        cell->parseEntity(myLiveContents_[indexPath.section]["content"][indexPath.row]);
    }
    return cell;
}

std::optional<double> UserActionMyLiveVC::heightForHeaderInSection(ui::TableView&, int) {
    return UserActionMyLiveTableSectionView::kHeight;
}

// Practically nothing, so no visible gap opens between one month's days and the next header.
std::optional<double> UserActionMyLiveVC::heightForFooterInSection(ui::TableView&, int) { return 0.01; }

ui::ViewPtr UserActionMyLiveVC::viewForHeaderInSection(ui::TableView&, int section) {
    auto header = UserActionMyLiveTableSectionView::create();
    // A section out of range still gets a header, only with no month set.
    if (section >= 0 && section < static_cast<int>(myLiveContents_.size())) {
        header->setMonth(SafeAccess::objectForKey(myLiveContents_[section], "month"));
    }
    return header;
}

ui::ImagePtr UserActionMyLiveVC::imageForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::image(); }

std::optional<ui::AttributedString> UserActionMyLiveVC::titleForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::title("暂无数据");
}

double UserActionMyLiveVC::verticalOffsetForEmptyDataSet(ui::ScrollView&) {
    // The height above the table goes into the offset; the tests expect -115 on a screen 667 high
    // and -144 on one 812 high.
    return ListPlaceholder::verticalOffset(kCardsHeight);
}

}  // namespace vyx
