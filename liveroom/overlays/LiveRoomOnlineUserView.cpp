/*
 * Builds the panel of a room's users, with three tabs over one table, and reports taps to the
 * delegate. The selected tab's type decides which list the table reads: the guest tab shows two
 * seat sections, the others share one ranking list. Choosing a tab redraws from the lists already
 * held and then asks the delegate for that tab's users, which come back through the setters.
 * Choosing a user or a privilege button closes the panel and passes the report along as the
 * dismissal's action.
 */
#include "liveroom/overlays/LiveRoomOnlineUserView.h"

#include <string>

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HexString.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/slide/GradientTitleStyle.h"
#include "home/rank/RankTableCell.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "usercenter/user/UserActionUserListTableCell.h"
#include "usercenter/user/UserNullCell.h"

namespace vyx {
namespace live_room_online_user_view_cpp {

// The table gets what the tabs leave, 450 - 44 = 406. On the guest tab a section with one row
// takes 34 + 80 + 10 = 124, so two such sections fill 248 of it.
constexpr double kHeight = 450;
constexpr double kSliderHeight = 44;
constexpr double kRowHeight = 80;
constexpr double kSeatHeaderHeight = 34;
constexpr double kSeatFooterHeight = 10;

struct SeatSection {
    const char* barImage;
    const char* title;
    const char* buttonImage;
};
// The order must match the sections: the first entry belongs to section 0, whose rows come from
// the guard list, and the second to section 1.
constexpr SeatSection kSeatSections[] = {
    {"liveRoom_icon_audience_shouhu", "守护", "liveRoom_icon_audience_openshouhu"},
    {"liveRoom_icon_audience_guizhu", "贵族", "liveRoom_icon_audience_openguizhu"},
};

}  // namespace live_room_online_user_view_cpp

LiveRoomOnlineUserView::LiveRoomOnlineUserView(const ui::Rect& frame) : BasisView(frame) {}

// Builds in two steps because the table and the tabs take weak pointers to the panel, and those
// exist only once a shared pointer owns it. The constructor alone gives a panel without content.
std::shared_ptr<LiveRoomOnlineUserView> LiveRoomOnlineUserView::init() {
    namespace here = live_room_online_user_view_cpp;
    auto panel = std::make_shared<LiveRoomOnlineUserView>(
        ui::Rect{0, 0, ui::Screen::mainScreen().bounds().size.width, here::kHeight});
    panel->initializeUserInterface();
    Corners::cutCornerWithRadius(panel, 8, ui::RectCornerTopLeft | ui::RectCornerTopRight);
    return panel;
}

void LiveRoomOnlineUserView::initializeUserInterface() {
    namespace here = live_room_online_user_view_cpp;
    const double width = frame().size.width;
    setBackgroundColor(ui::Color::whiteColor());
    userTable_ = ui::TableView::create({0, here::kSliderHeight, width, here::kHeight - here::kSliderHeight});
    userTable_->setRowHeight(here::kRowHeight);
    userTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // On notched phones the extra 34 at the bottom lets the last row scroll clear of the screen's
    // lower edge.
    userTable_->setContentInset({0, 0, NotchedPhone::isNotchedPhone() ? 34.0 : 0.0, 0});
    userTable_->setDataSource(weakSelf<LiveRoomOnlineUserView>());
    userTable_->setDelegate(weakSelf<LiveRoomOnlineUserView>());
    addSubview(userTable_);

    onlineUserKindSlider_ = SlideView::create({0, 0, width, here::kSliderHeight}, {"贵宾席", "粉丝贡献榜", "土豪榜"});
    applyGradientTitleStyle(*onlineUserKindSlider_, 13, 18);
    onlineUserKindSlider_->setDelegate(weakSelf<LiveRoomOnlineUserView>());
    addSubview(onlineUserKindSlider_);
    // Selects the first tab; no delegate yet, so nothing is asked for.
    onlineUserKindSlider_->autoAdjust();
}

// The request goes out before the panel is shown. An answer that comes later still appears, since
// the setters redraw the table.
void LiveRoomOnlineUserView::showOnlineUserView() {
    if (auto delegate = this->delegate()) delegate->onlineUserViewWithUserChangeOnlineType(*this, kGuestTab);
    PopupHelper::sharedInstance()->showContentView(self<ui::View>(), PopupHelper::kPopupDirectionBottom);
}

void LiveRoomOnlineUserView::dismiss() {
    PopupHelper::sharedInstance()->dismissContentView();
}

void LiveRoomOnlineUserView::setGuardContents(JoinUserModel::List users) {
    guardContents_ = std::move(users);
    if (!guardContents_.empty()) userTable_->reloadData();
}

// Reloads for an empty list too, so that old rows give way to the placeholder row.
void LiveRoomOnlineUserView::setGzContents(JoinUserModel::List users) {
    gzContents_ = std::move(users);
    userTable_->reloadData();
}

void LiveRoomOnlineUserView::setUserContents(RankListModel::RankList entries) {
    userContents_ = std::move(entries);
    userTable_->reloadData();
}

// Drops the users of all three lists and redraws at once. The guest tab then has one placeholder
// row in each section and the ranking tabs have no rows; the selected tab stays as it is.
void LiveRoomOnlineUserView::forgetRoom() {
    guardContents_.clear();
    gzContents_.clear();
    userContents_.clear();
    userTable_->reloadData();
}

// Turns a tab type into the slider's position, which counts from 0, so the guest type gives 0 and
// the next type gives 1.
void LiveRoomOnlineUserView::onlineTypeClicked(int type) {
    onlineUserKindSlider_->setWillShowItemIdx(type - kGuestTab);
}

void LiveRoomOnlineUserView::slideView(SlideView&, ui::Button& clickedItem) {
    // Must be set before the reload, because the row counts, cells, headers and footers all depend
    // on it. The delegate is asked last, and until it answers the table shows what is held for
    // this tab.
    kindType_ = clickedItem.tag();
    userTable_->reloadData();
    if (auto delegate = this->delegate()) delegate->onlineUserViewWithUserChangeOnlineType(*this, kindType_);
}

// The action holds the panel weakly, so a pending dismissal doesn't keep it alive, and does
// nothing if the panel is gone by then. The delegate is looked up when the action runs, not when
// the button is tapped.
void LiveRoomOnlineUserView::userOpenPrivilegeClicked(int tag) {
    PopupHelper::sharedInstance()->dismissContentViewWithAction([weak = weakSelf<LiveRoomOnlineUserView>(), tag] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate()) delegate->onlineUserViewWithUserOpenpPrivilegeType(*self, tag);
    });
}

// Section 0 is the guard list and any other section the second seat list. The result refers to the
// member itself, so it must not be kept across a setter call.
const JoinUserModel::List& LiveRoomOnlineUserView::seatSection(int section) const {
    return section == 0 ? guardContents_ : gzContents_;
}

int LiveRoomOnlineUserView::numberOfSectionsInTableView(ui::TableView&) {
    return kindType_ == kGuestTab ? 2 : 1;
}

int LiveRoomOnlineUserView::numberOfRowsInSection(ui::TableView&, int section) {
    if (kindType_ != kGuestTab) return static_cast<int>(userContents_.size());
    // An empty seat list still counts one row, for the placeholder cell. With no guards, section 0
    // has row 0, and as 0 is not below the list's size of 0, that row gets the placeholder.
    return std::max(1, static_cast<int>(seatSection(section).size()));
}

// Picks one of three cells: a ranking cell outside the guest tab, a user cell for a filled seat,
// or the placeholder when the row has no seat behind it. The same bounds test is used when a row
// is tapped.
ui::TableViewCellPtr LiveRoomOnlineUserView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                  const ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    ui::TableViewCellPtr cell;
    if (kindType_ != kGuestTab) {
        auto rank = BasisTableCell::nibCellWithTableView<RankTableCell>(&tableView);
        // Rows count from 0 and places from 1, so the top row is given 1.
        rank->setRw(static_cast<long>(row) + 1);
        rank->setIsAnchor(false);
        if (row < userContents_.size()) rank->parseEntity(userContents_[row]);
        cell = rank;
    } else if (const auto& seats = seatSection(indexPath.section); row < seats.size()) {
        auto user = BasisTableCell::nibCellWithTableView<UserActionUserListTableCell>(&tableView);
        user->parseEntity(seats[row]);
        cell = user;
    } else {
        cell = BasisTableCell::nibCellWithTableView<UserNullCell>(&tableView);
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

// The ranking tabs have neither headers nor footers: their height is 0 here, and the view methods
// return null for them.
std::optional<double> LiveRoomOnlineUserView::heightForHeaderInSection(ui::TableView&, int) {
    return kindType_ == kGuestTab ? live_room_online_user_view_cpp::kSeatHeaderHeight : 0;
}

std::optional<double> LiveRoomOnlineUserView::heightForFooterInSection(ui::TableView&, int) {
    return kindType_ == kGuestTab ? live_room_online_user_view_cpp::kSeatFooterHeight : 0;
}

ui::ViewPtr LiveRoomOnlineUserView::viewForHeaderInSection(ui::TableView&, int section) {
    return kindType_ == kGuestTab ? seatHeader(section) : nullptr;
}

ui::ViewPtr LiveRoomOnlineUserView::viewForFooterInSection(ui::TableView&, int) {
    if (kindType_ != kGuestTab) return nullptr;
    auto footer = ui::View::create();
    footer->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    return footer;
}

// Builds a new header on each call, sized from the panel's current width. The button ends 15 from
// the right edge: on a width of 375 it starts at 375 - 15 - 64 = 296.
ui::ViewPtr LiveRoomOnlineUserView::seatHeader(int section) {
    namespace here = live_room_online_user_view_cpp;
    const auto& look = here::kSeatSections[section == 0 ? 0 : 1];
    const double width = frame().size.width;
    auto header = ui::View::create({0, 0, width, here::kSeatHeaderHeight});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto bar = ui::ImageView::create({15, 10, 3, 14});
    bar->setImage(ui::Image::named(look.barImage));
    auto title = ui::Label::create({22, 9, 100, 16});
    title->setText(look.title);
    title->setFont(ui::Font::systemFont(14));
    title->setTextColor(HexString::colorWithHexString("333333"));
    auto button = ui::Button::create(ui::ButtonType::Custom, {width - 15 - 64, 5, 64, 24});
    button->setImage(ui::Image::named(look.buttonImage), ui::ControlState::Normal);
    // The tag carries the privilege to the tap handler, so both headers share one handler. Its
    // choice must follow the same section order as the titles and the seat lists.
    button->setTag(section == 0 ? kGuardPrivilege : kNoblePrivilege);
    // The capture is weak because the panel owns the table, which can hold this header and its
    // button; a strong pointer here would close a cycle and keep the panel alive.
    button->addTarget(header, [weak = weakSelf<LiveRoomOnlineUserView>()](ui::Control& sender) {
        if (auto self = weak.lock()) self->userOpenPrivilegeClicked(sender.tag());
    }, ui::ControlEvent::TouchUpInside);
    header->addSubview(bar);
    header->addSubview(title);
    header->addSubview(button);
    return header;
}

// Finds the user's id in the list that the selected tab shows. A row without a user returns early,
// which leaves the panel open.
void LiveRoomOnlineUserView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto row = static_cast<size_t>(indexPath.row);
    std::string userId;
    if (kindType_ != kGuestTab) {
        if (row >= userContents_.size()) return;
        userId = userContents_[row]->userid;
    } else {
        const auto& seats = seatSection(indexPath.section);
        if (row >= seats.size()) return;  // the empty-row cell
        userId = seats[row]->userid;
    }
    // The id is captured as a copy, so a list that is replaced or cleared before the action runs
    // doesn't change which user is looked up.
    PopupHelper::sharedInstance()->dismissContentViewWithAction([weak = weakSelf<LiveRoomOnlineUserView>(), userId] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate()) delegate->lookUserDetailMessageWithUserId(userId);
    });
}

}  // namespace vyx
