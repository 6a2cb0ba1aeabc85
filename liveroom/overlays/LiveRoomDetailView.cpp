/*
 * Builds the bar at the top of a live room: a pill with the anchor's picture, name, heat and
 * follow button, then a scrolling row of users and a button for the full list. initWithFrame lays
 * out the views first and then connects taps, the row's data source and the follow notification.
 * onlineUserContents_ is what the row draws from; the methods that change it reload the row, which
 * then asks back through numberOfItemsInSection and cellForItemAtIndexPath. Taps go out through
 * the weak delegate and change nothing in the bar themselves.
 */
#include "liveroom/overlays/LiveRoomDetailView.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/controller/LiveRoomFocusNotification.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "liveroom/overlays/LiveRoomOnlineUserItem.h"
#include "liveroom/overlays/OverlayTap.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/FlowLayout.h"

namespace vyx {
namespace live_room_detail_view_cpp {

// Half of kAvatarSide, which makes the picture a circle and gives the pill fully round ends.
constexpr double kRoundRadius = 17.5;
constexpr double kAvatarSide = 35;
constexpr double kLeftViewWidth = 140;
constexpr double kTextX = 39;
constexpr double kTextWidth = 55;
constexpr double kFollowWidth = 42;
constexpr double kFollowHeight = 25;
constexpr double kOnlineButtonWidth = 40;
constexpr double kRowGap = 8;
constexpr double kItemSide = 30;

// The suffix is added after the validity check, so it appears with the replacement "0" as well.
// The record and the live updates both pass through here and therefore read alike.
std::string heatText(const std::string& heat) {
    return StringHelpers::checkValidityWithReplace(heat, "0") + "热度";
}

}  // namespace live_room_detail_view_cpp

LiveRoomDetailView::LiveRoomDetailView(const ui::Rect& frame, int terType)
    : BasisView(frame),
      terType_(terType),
      leftView_(ui::View::create()),
      anchorCoverImageV_(ui::ImageView::create()),
      anchorNameLabel_(ui::Label::create()),
      onlineUserNumLabel_(ui::Label::create()),
      anchorDetailButton_(ui::Button::create()),
      userActionBtn_(BasisButton::create()),
      onlineUserButton_(ui::Button::create()) {}

std::shared_ptr<LiveRoomDetailView> LiveRoomDetailView::initWithFrame(const ui::Rect& frame, int terType) {
    namespace here = live_room_detail_view_cpp;
    auto bar = std::make_shared<LiveRoomDetailView>(frame, terType);
    // Has to come before the wiring below, because collectionView_ is created in there and the
    // data source and delegate are set on it.
    bar->initializeUserInterface();
    OverlayTap::onTap(bar->anchorDetailButton_, bar, &LiveRoomDetailView::lookAnchorDetailMessageClicked);
    OverlayTap::onTap(bar->userActionBtn_, bar, &LiveRoomDetailView::userActionClicked);
    OverlayTap::onTap(bar->onlineUserButton_, bar, &LiveRoomDetailView::lookOnlineUserClicked);
    bar->collectionView_->setDataSource(bar);
    bar->collectionView_->setDelegate(bar);
    // The lambda holds the bar weakly, so the subscription's callback does not keep it alive after
    // its owner lets go.
    core::NotificationCenter::defaultCenter().addObserver(
        bar, LiveRoomUserFocusAnchorNTSName, [weak = std::weak_ptr<LiveRoomDetailView>(bar)](const core::Notification&) {
            if (auto self = weak.lock()) self->focusAnchor();
        });
    return bar;
}

void LiveRoomDetailView::initializeUserInterface() {
    namespace here = live_room_detail_view_cpp;
    const double width = frame().size.width;
    const double height = frame().size.height;

    leftView_->setFrame({0, 0, here::kLeftViewWidth, here::kAvatarSide});
    leftView_->setBackgroundColor(HexString::colorWithHexString("#000000", 0.3));
    leftView_->layer()->setCornerRadius(here::kRoundRadius);
    leftView_->setClipsToBounds(true);
    anchorCoverImageV_->setFrame({0, 0, here::kAvatarSide, here::kAvatarSide});
    anchorCoverImageV_->layer()->setCornerRadius(here::kRoundRadius);
    anchorCoverImageV_->setClipsToBounds(true);
    anchorNameLabel_->setFrame({here::kTextX, 3, here::kTextWidth, 16});
    anchorNameLabel_->setFont(ui::Font::systemFont(12, ui::FontWeight::Medium));
    anchorNameLabel_->setTextColor(ui::Color::whiteColor());
    onlineUserNumLabel_->setFrame({here::kTextX, 19, here::kTextWidth, 13});
    onlineUserNumLabel_->setFont(ui::Font::systemFont(10));
    onlineUserNumLabel_->setTextColor(ui::Color::whiteColor());
    onlineUserNumLabel_->setText(here::heatText(""));
    // Covers the picture and both labels up to 39 + 55 = 94, exactly where the follow button
    // begins (140 - 42 - 4), so the two tap areas touch without overlapping. Widening the text
    // means moving one of them.
    anchorDetailButton_->setFrame({0, 0, here::kTextX + here::kTextWidth, here::kAvatarSide});
    userActionBtn_->setFrame({here::kLeftViewWidth - here::kFollowWidth - 4, (here::kAvatarSide - here::kFollowHeight) / 2,
                              here::kFollowWidth, here::kFollowHeight});
    userActionBtn_->setTitle("关注", ui::ControlState::Normal);
    userActionBtn_->setTitle("守护", ui::ControlState::Selected);
    userActionBtn_->setTitleFont(ui::Font::systemFont(12));
    userActionBtn_->setBackgroundColor(HexString::colorWithHexString("#FF5C8D"));
    userActionBtn_->layer()->setCornerRadius(here::kFollowHeight / 2);
    // An anchor has no use for following their own room, so the button is hidden on that side.
    userActionBtn_->setHidden(terType_ == kAnchorTer);
    // Later subviews lie on top. The detail button follows the picture and labels so that it
    // receives the taps made on them.
    for (const auto& view : std::vector<ui::ViewPtr>{anchorCoverImageV_, anchorNameLabel_, onlineUserNumLabel_,
                                                     anchorDetailButton_, userActionBtn_}) {
        leftView_->addSubview(view);
    }
    addSubview(leftView_);

    auto layout = ui::FlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    // The insets of 2.5 above and below a 30 high item add up to 35, the height of the pill. A bar
    // lower than that would leave the single row too little room.
    layout->setSectionInset({2.5, 0, 2.5, 0});
    layout->setMinimumLineSpacing(3);
    layout->setItemSize({here::kItemSide, here::kItemSide});
    const double rowX = here::kLeftViewWidth + here::kRowGap;
    // At a width of 375 the row starts at 148 and gets 375 - 148 - 40 - 8 = 179, ending at 327, 4
    // short of the online button at 331. Below a width of 196 the result would be negative, and
    // the clamp turns it into an empty row.
    const double rowWidth = std::max(0.0, width - rowX - here::kOnlineButtonWidth - here::kRowGap);
    collectionView_ = ui::CollectionView::create({rowX, 0, rowWidth, height}, layout);
    collectionView_->setShowsHorizontalScrollIndicator(false);
    collectionView_->setShowsVerticalScrollIndicator(false);
    collectionView_->setBackgroundColor(ui::Color::clear());
    addSubview(collectionView_);

    onlineUserButton_->setFrame({width - here::kOnlineButtonWidth - 4, 0, here::kOnlineButtonWidth, height});
    onlineUserButton_->setTitle("在线", ui::ControlState::Normal);
    onlineUserButton_->setTitleFont(ui::Font::systemFont(12));
    addSubview(onlineUserButton_);
}

void LiveRoomDetailView::setAnchorModel(std::shared_ptr<LiveRoomAnchorModel> anchorModel) {
    anchorModel_ = std::move(anchorModel);
    // A null record is stored, but the previous anchor stays on display; forgetRoom is the call
    // that blanks the bar.
    if (!anchorModel_) return;
    userActionBtn_->setSelected(anchorModel_->islove);
    anchorCoverImageV_->setImageWithURL(anchorModel_->avatar, CutHelp::getRandomColorPlaceholderImage());
    anchorNameLabel_->setText(StringHelpers::checkValidity(anchorModel_->nickname));
    onlineUserNumLabel_->setText(live_room_detail_view_cpp::heatText(anchorModel_->heat));
}

void LiveRoomDetailView::updateLiveHot(const std::string& heat) {
    onlineUserNumLabel_->setText(live_room_detail_view_cpp::heatText(heat));
}

// Returns the bar to its state without an anchor. Dropping the record also disables the tap on the
// pill, and the last call both empties the row and reloads it.
void LiveRoomDetailView::forgetRoom() {
    anchorModel_.reset();
    userActionBtn_->setSelected(false);
    anchorCoverImageV_->setImage(nullptr);
    anchorNameLabel_->setText("");
    updateLiveHot("");
    onlineUsers_.clear();
    setOnlineUserContents({});
}

void LiveRoomDetailView::focusAnchor() {
    // Marks the button only; the stored record keeps its islove value, and setting a record again
    // takes the state from there.
    userActionBtn_->setSelected(true);
}

void LiveRoomDetailView::setOnlineUsers(const JoinUserModel::List& users) {
    // The min keeps the end iterator inside the list: with fewer users than kMaxUsers all are
    // copied, with more only the first kMaxUsers.
    onlineUsers_.assign(users.begin(), users.begin() + std::ptrdiff_t(std::min(users.size(), RoomUserList::kMaxUsers)));
    // Adds to the row without clearing it first, which is the difference from
    // setOnlineUserContents. The whole incoming list is handed over, not the shortened copy above.
    onlineUserContents_.append(users);
    collectionView_->reloadData();
}

// Replaces the row's content. users must not refer to the list inside onlineUserContents_, because
// that list is cleared before users is read.
void LiveRoomDetailView::setOnlineUserContents(const JoinUserModel::List& users) {
    onlineUserContents_.clear();
    onlineUserContents_.append(users);
    collectionView_->reloadData();
}

void LiveRoomDetailView::userJoinLiveRoom(const std::shared_ptr<JoinUserModel>& user) {
    if (!user) return;
    onlineUserContents_.join(user);
    collectionView_->reloadData();
}

void LiveRoomDetailView::userLeaveLiveRoom(const std::string& userId) {
    // Someone who leaves without being in the row costs no reload.
    if (onlineUserContents_.remove(userId)) collectionView_->reloadData();
}

// Only userid and cost are read from the update, so it need not be a complete user record. This
// method does not request a new order; sorting does that as a separate step.
void LiveRoomDetailView::uploadUserCost(const std::shared_ptr<JoinUserModel>& update) {
    if (!update) return;
    onlineUserContents_.updateCost(update->userid, update->cost);
    collectionView_->reloadData();
}

void LiveRoomDetailView::sorting() {
    // An empty row has nothing to reorder, so the reload is skipped.
    if (onlineUserContents_.empty()) return;
    onlineUserContents_.sortByContribution();
    collectionView_->reloadData();
}

// The count comes from onlineUserContents_, the same list the cells are filled from; taking it
// from onlineUsers_ would let the two disagree.
int LiveRoomDetailView::numberOfItemsInSection(ui::CollectionView&, int) {
    return static_cast<int>(onlineUserContents_.size());
}

ui::CollectionViewCellPtr LiveRoomDetailView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                     const ui::IndexPath& indexPath) {
    auto item = BasisCollectionItem::nibCellWithCollectionView<LiveRoomOnlineUserItem>(&collectionView, indexPath);
    const auto index = static_cast<size_t>(indexPath.item());
    // An index beyond the list gives back the cell unfilled instead of reading past the end. A
    // negative item number becomes a very large size_t in the cast above and is caught by the same
    // test.
    if (!item || index >= onlineUserContents_.size()) return item;
    item->setIndexRow(index);
    item->parseEntity(onlineUserContents_.users()[index]);
    return item;
}

void LiveRoomDetailView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    const auto index = static_cast<size_t>(indexPath.item());
    // The same bounds test as for the cells, so a tap on a row position that no longer has a user
    // is ignored.
    if (index < onlineUserContents_.size()) onlineUserClicked(onlineUserContents_.users()[index]->userid);
}

void LiveRoomDetailView::lookOnlineUserClicked() {
    if (auto delegate = this->delegate()) delegate->roomDetailViewWithOpenAllOnlineUserTable(*this, *onlineUserButton_);
}

void LiveRoomDetailView::userActionClicked() {
    // Sends the state as it is at the tap, false for an anchor not yet followed and true for a
    // followed one, and does not toggle it. The button turns when the follow notification or a new
    // record arrives.
    if (auto delegate = this->delegate()) delegate->roomDetailViewWithUserSelectActState(*this, userActionBtn_->isSelected());
}

void LiveRoomDetailView::lookAnchorDetailMessageClicked() {
    // Until an anchor is set, and again after forgetRoom, there is no user id to open.
    if (!anchorModel_) return;
    if (auto delegate = this->delegate()) delegate->lookUserDetailMessageWithUserId(anchorModel_->userid);
}

// Ends in the same delegate call as a tap on the anchor, so the room screen receives users and
// anchor alike by id.
void LiveRoomDetailView::onlineUserClicked(const std::string& userId) {
    if (auto delegate = this->delegate()) delegate->lookUserDetailMessageWithUserId(userId);
}

}  // namespace vyx
