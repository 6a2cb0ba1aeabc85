/*
 * Runs a two-section table, post above comments, over a comment bar, and turns taps into requests
 * whose replies change the shared post record or commentContents_ and then reload just the section
 * concerned. The table, the bar and the title view are built on first use by their getters, so
 * code here goes through the getters and not the fields. A comment load takes a number from
 * newestLoad_ and comes back through merge, the one place that writes commentContents_. Reply
 * handlers hold the page weakly, and what has to outlive it, such as the post, is captured on its
 * own.
 */
#include "feed/detail/FriendDynamicDetailVC.h"

#include "feed/comments/FriendDynamicDetailCommentsTableCell.h"
#include "feed/comments/FriendDynamicDetailTableSectionHeaderView.h"
#include "feed/views/FriendDynamicTableCell.h"
#include "feed/views/FriendDynamicTableSectionFooterView.h"
#include "feed/views/FriendDynamicTableSectionHeaderView.h"
#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/BarButtonItems.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/network/HttpList.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/session/UserInfo.h"
#include "platform/kits/KeyboardManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace friend_dynamic_detail_vc_cpp {

// These indexes go with the 2 that numberOfSectionsInTableView returns; another section means
// changing that count and each table method that branches on them.
constexpr int kPostSection = 0;
constexpr int kCommentsSection = 1;
constexpr double kAvatarSide = 30;

// Multiplier 1 and constant 0 make the two edges coincide. initializeUserInterface adds both views
// to the page before it calls this, so that they share a parent when the constraint becomes
// active.
void pin(const ui::ViewPtr& item, ui::LayoutAttribute attribute, const ui::ViewPtr& to, ui::LayoutAttribute toAttribute) {
    ui::LayoutConstraint::create(item, attribute, to, toAttribute, 1, 0)->setActive(true);
}

}  // namespace friend_dynamic_detail_vc_cpp

// Built at the first call and kept, so handlers and delegates are attached once however often it
// is called.
const std::shared_ptr<ui::TableView>& FriendDynamicDetailVC::dynamicDetailTable() {
    if (dynamicDetailTable_) return dynamicDetailTable_;
    dynamicDetailTable_ = ui::TableView::create({}, ui::TableViewStyle::Grouped);
    dynamicDetailTable_->setBackgroundColor(ui::Color::whiteColor());
    dynamicDetailTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    dynamicDetailTable_->setShowsVerticalScrollIndicator(false);
    dynamicDetailTable_->setShowsHorizontalScrollIndicator(false);
    // As in UIKit, a zero estimate turns estimating off: the table takes its content size from the
    // exact heights the delegate methods below return, so those must be right before a cell is
    // drawn.
    dynamicDetailTable_->setEstimatedRowHeight(0);
    dynamicDetailTable_->setEstimatedSectionHeaderHeight(0);
    dynamicDetailTable_->setEstimatedSectionFooterHeight(0);
    dynamicDetailTable_->setSectionFooterHeight(0);
    dynamicDetailTable_->setKeyboardDismissMode(ui::ScrollViewKeyboardDismissMode::OnDrag);
    dynamicDetailTable_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::ScrollableAxes);
    // The page owns the table, so the table gets weak references back; strong ones would form a
    // cycle and the page would never be freed after closing.
    dynamicDetailTable_->setDataSource(weakSelf<FriendDynamicDetailVC>());
    dynamicDetailTable_->setDelegate(weakSelf<FriendDynamicDetailVC>());
    // The same goes for both refresh handlers: they lock the page for the length of one call and
    // do nothing once it is gone.
    Refresh::addObjectDown_pullRefresh(dynamicDetailTable_, [weak = weakSelf<FriendDynamicDetailVC>()] {
        if (auto self = weak.lock()) self->refreshFirstPage();
    });
    Refresh::addObjectUp_pullRefresh(dynamicDetailTable_, [weak = weakSelf<FriendDynamicDetailVC>()] {
        if (auto self = weak.lock()) self->loadNextPage();
    });
    return dynamicDetailTable_;
}

// Lazy like the table. With the page as its delegate, text sent from the bar arrives in
// sendCommentsWithMessage.
const std::shared_ptr<FriendDynamicDetailEditCommentsView>& FriendDynamicDetailVC::editCommentsView() {
    if (!editCommentsView_) {
        editCommentsView_ = FriendDynamicDetailEditCommentsView::create();
        editCommentsView_->setDelegate(weakSelf<FriendDynamicDetailVC>());
    }
    return editCommentsView_;
}

// The avatar and name are read from the post once, at the first call, so the post has to be set
// before anything asks for this view. Without a post both helpers get an empty string.
const ui::ViewPtr& FriendDynamicDetailVC::navigationView() {
    using namespace friend_dynamic_detail_vc_cpp;
    if (navigationView_) return navigationView_;
    const auto& post = dynamicModel();
    navigationView_ = ui::View::create({0, 0, ui::Screen::mainScreen().bounds().width() - 100, 44});
    // Hidden at first because the page opens at its top, where the post's own header is in view;
    // scrollViewWillEndDragging shows it later.
    navigationView_->setHidden(true);
    // 7 + 30 + 7 centres the avatar in the 44 points, and a radius of 15, half its side, clips it
    // to a circle.
    dynamicPublishCoverImageV_ = ui::ImageView::create({0, 7, kAvatarSide, kAvatarSide});
    dynamicPublishCoverImageV_->layer()->setCornerRadius(kAvatarSide / 2);
    dynamicPublishCoverImageV_->setClipsToBounds(true);
    dynamicPublishCoverImageV_->setImageWithURL(post ? post->avatar : "", CutHelp::getRandomColorPlaceholderImage());
    // Starts at x = 38, 8 points after the avatar, and at y = 12, which centres its 20 points of
    // height.
    dynamicPublishNameLabel_ = ui::Label::create({kAvatarSide + 8, (44 - 20) / 2.0, 200, 20});
    dynamicPublishNameLabel_->setFont(ui::Font::boldSystemFont(15));
    dynamicPublishNameLabel_->setTextColor(HexString::colorWithHexString("333333"));
    dynamicPublishNameLabel_->setText(StringHelpers::checkValidity(post ? post->nickname : ""));
    navigationView_->addSubview(dynamicPublishCoverImageV_);
    navigationView_->addSubview(dynamicPublishNameLabel_);
    return navigationView_;
}

// --- Build ---

void FriendDynamicDetailVC::initializeUserSource() {
    const auto& post = dynamicModel();
    // Leaves before start(), so newestLoad_ is not marked running for a request that is never
    // sent; loadNextPage would refuse from then on.
    if (!post) return;
    // The number goes out with the request and comes back with the reply. Starting another load
    // makes this one outdated, which merge finds out from finish().
    const unsigned load = newestLoad_.start();
    DynamicCommentListModel::queryDynamicCommentListWithId(post->photoid, page(),
                                                          [weak = weakSelf<FriendDynamicDetailVC>(), load](auto comments) {
                                                              if (auto self = weak.lock()) self->merge(load, comments);
                                                          });
}

void FriendDynamicDetailVC::initializeUserInterface() {
    using namespace friend_dynamic_detail_vc_cpp;
    using ui::LayoutAttribute;
    const auto& bar = editCommentsView();
    const auto& table = dynamicDetailTable();
    view()->addSubview(bar);
    view()->addSubview(table);
    // The table was added last and would lie above the bar, so the bar is raised again.
    view()->bringSubviewToFront(bar);
    pin(bar, LayoutAttribute::Left, view(), LayoutAttribute::Left);
    pin(bar, LayoutAttribute::Right, view(), LayoutAttribute::Right);
    pin(bar, LayoutAttribute::Bottom, view(), LayoutAttribute::Bottom);
    // The bar reaches down to the very edge of the view, so it is 34 points taller on notched
    // phones (49 + 34 = 83).
    ui::LayoutConstraint::create(bar, LayoutAttribute::Height, NotchedPhone::isNotchedPhone() ? 83 : 49)->setActive(true);
    pin(table, LayoutAttribute::Left, view(), LayoutAttribute::Left);
    pin(table, LayoutAttribute::Right, view(), LayoutAttribute::Right);
    pin(table, LayoutAttribute::Top, view(), LayoutAttribute::Top);
    // The table stops where the bar starts, so the last comment can scroll clear of it and a
    // change of the bar's height needs no second edit.
    pin(table, LayoutAttribute::Bottom, bar, LayoutAttribute::Top);
}

void FriendDynamicDetailVC::initializeNavigationBar() {
    auto weak = weakSelf<FriendDynamicDetailVC>();
    navigationItem()->setRightBarButtonItem(
        BarButtonItems::initRightItemWithImage(ui::Image::named("friendDynamic_icon_more"), nullptr, [weak](ui::Button&) {
            if (auto self = weak.lock()) self->moreClicked();
        }));
    // This builds the title view, and with it fixes the avatar and name, so the post must be known
    // by now.
    setNavTitle(navigationView());
    auto navigation = navigationController();
    // A stack of one means this page is the root, as when the player presents it: there is nothing
    // to go back to, so a button that dismisses is added. A pushed page has a controller below it
    // and keeps its back button. The page must already be in its navigation controller when this
    // runs.
    if (navigation && navigation->viewControllers().size() == 1) {
        navigationItem()->setLeftBarButtonItem(BarButtonItems::initLeftItemWithTitle(
            " 完成 ", HexString::colorWithHexString("C471F5"), ui::Font::systemFont(16), [weak](ui::Button&) {
                if (auto self = weak.lock()) self->dismissViewController(true);
            }));
    }
}

void FriendDynamicDetailVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    // The manager is one shared object for the whole app, so it is switched on just for the time
    // this page shows.
    kits::KeyboardManager::sharedManager().setEnable(true);
}

void FriendDynamicDetailVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    // Sets it off whatever it was before the page appeared; the earlier value is not restored.
    kits::KeyboardManager::sharedManager().setEnable(false);
}

// --- Comment paging ---

void FriendDynamicDetailVC::refreshFirstPage() {
    // Has to come before the load: page() picks the page to ask for, and a value of 1 is what
    // makes merge replace the list instead of appending.
    setPage(1);
    initializeUserSource();
}

// A refused call leaves page() as it was and stops the footer itself, since no reply will come
// back to do so on its behalf.
void FriendDynamicDetailVC::loadNextPage() {
    // One page at a time: a page 2 asked beside a page-1 load would land on the old comments.
    if (newestLoad_.running()) return Refresh::stopUp_pullRefresh(*dynamicDetailTable());
    setPage(page() + 1);
    initializeUserSource();
}

// Takes the reply of a load. An empty optional counts as zero comments, so it is handled like an
// empty page and ends load-more.
void FriendDynamicDetailVC::merge(unsigned load, const std::optional<DynamicCommentListModel::Comments>& comments) {
    // A load that a newer one replaced (a pull-down, a comment just added) is dropped.
    if (!newestLoad_.finish(load)) return;
    const auto& table = *dynamicDetailTable();
    // Both indicators are stopped because the current load may have replaced the one that a
    // gesture started, whose own reply is dropped above and stops nothing.
    Refresh::stopDown_pullRefresh(table);
    Refresh::stopUp_pullRefresh(table);
    const std::size_t count = comments ? comments->size() : 0;
    // A short page is the last one. With 40 comments page 1 brings 25 and keeps load-more, page 2
    // brings 15 and ends it. With exactly 50, page 2 is full, so a third load that finds nothing
    // ends it.
    if (count < static_cast<std::size_t>(DynamicCommentListModel::pageSize())) {
        Refresh::hideUp_pullRefresh(table);
    } else {
        Refresh::showUp_pullRefresh(table);
    }
    // page() still names the page this reply belongs to: both callers that change it start a new
    // load at once, and that would have made this reply outdated.
    if (page() == 1) commentContents_.clear();
    if (comments) commentContents_.insert(commentContents_.end(), comments->begin(), comments->end());
    // Comes last because the table asks the data source again and reads commentContents_. It
    // redraws the heading too, so the count there follows the rows.
    dynamicDetailTable()->reloadSections({friend_dynamic_detail_vc_cpp::kCommentsSection}, ui::TableViewRowAnimation::Fade);
}

// --- Table ---

int FriendDynamicDetailVC::numberOfRowsInSection(ui::TableView&, int section) {
    using namespace friend_dynamic_detail_vc_cpp;
    if (section == kPostSection) return dynamicModel() ? 1 : 0;
    if (section == kCommentsSection) return static_cast<int>(commentContents_.size());
    return 0;
}

ui::TableViewCellPtr FriendDynamicDetailVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section == friend_dynamic_detail_vc_cpp::kPostSection) {
        auto cell = BasisTableCell::nibCellWithTableView<FriendDynamicTableCell>(&tableView);
        cell->setDelegate(weakSelf<FriendDynamicDetailVC>(), indexPath);
        cell->parseEntity(dynamicModel());
        return cell;
    }
    auto cell = BasisTableCell::nibCellWithTableView<FriendDynamicDetailCommentsTableCell>(&tableView);
    // at() throws for a row past the end. The table stays within range because
    // numberOfRowsInSection reports the size of this same vector, so any change to it needs a
    // reload after it.
    cell->parseEntity(commentContents_.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

std::optional<double> FriendDynamicDetailVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    using namespace friend_dynamic_detail_vc_cpp;
    if (indexPath.section == kPostSection) return dynamicModel() ? dynamicModel()->contentHeight() : 0;
    // A row past the end gets height 0 here, so a question asked between a change of the list and
    // its reload reads no memory outside it.
    if (indexPath.section == kCommentsSection && indexPath.row < static_cast<int>(commentContents_.size())) {
        return commentContents_[static_cast<std::size_t>(indexPath.row)]->cellHeight();
    }
    return 0;
}

// The conditions must match those of viewForHeaderInSection, or the table reserves room for a
// header that is null or gives an existing one no height.
std::optional<double> FriendDynamicDetailVC::heightForHeaderInSection(ui::TableView&, int section) {
    using namespace friend_dynamic_detail_vc_cpp;
    if (section == kPostSection) return dynamicModel() ? dynamicModel()->headerViewHeight() : 0;
    if (section == kCommentsSection && !commentContents_.empty()) return kCommentsHeaderHeight;
    return 0;
}

std::optional<double> FriendDynamicDetailVC::heightForFooterInSection(ui::TableView&, int section) {
    // The conditional binds last, so both tests must hold to get 62: the post's section, and a
    // post to show.
    return section == friend_dynamic_detail_vc_cpp::kPostSection && dynamicModel() ? kFooterHeight : 0;
}

ui::ViewPtr FriendDynamicDetailVC::viewForHeaderInSection(ui::TableView& tableView, int section) {
    using namespace friend_dynamic_detail_vc_cpp;
    const auto& post = dynamicModel();
    if (section == kPostSection && post) {
        auto header = FriendDynamicTableSectionHeaderView::create({0, 0, tableView.bounds().width(), post->headerViewHeight()});
        header->setIsDynamicDetail(true);
        // 0 is the post's section on this page. Its place in the opener's list is
        // contentSection(), which is used when the opener is told.
        header->setIndex(0);
        header->setDelegate(weakSelf<FriendDynamicDetailVC>());
        header->setContentModel(post);
        return header;
    }
    if (section == kCommentsSection && !commentContents_.empty()) {
        auto header = FriendDynamicDetailTableSectionHeaderView::create();
        // Counts what has been loaded, not the post's total: after the first of two pages a post
        // with 40 comments shows 25.
        header->setNums(std::to_string(commentContents_.size()));
        return header;
    }
    return nullptr;
}

ui::ViewPtr FriendDynamicDetailVC::viewForFooterInSection(ui::TableView& tableView, int section) {
    const auto& post = dynamicModel();
    if (section != friend_dynamic_detail_vc_cpp::kPostSection || !post) return nullptr;
    auto footer = FriendDynamicTableSectionFooterView::create({0, 0, tableView.bounds().width(), kFooterHeight});
    footer->setIndex(0);
    footer->setDelegate(weakSelf<FriendDynamicDetailVC>());
    footer->setContentModel(post);
    return footer;
}

void FriendDynamicDetailVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.section != friend_dynamic_detail_vc_cpp::kCommentsSection ||
        indexPath.row >= static_cast<int>(commentContents_.size())) {
        return;
    }
    const auto& comment = commentContents_[static_cast<std::size_t>(indexPath.row)];
    // The user id given here comes back as publishUId when the text is sent, which is how a tap on
    // a comment turns the next message into an answer to its writer.
    editCommentsView()->setupCommentsMessagePlaceholder("回复 " + comment->nickname + " : ", comment->userid);
}

void FriendDynamicDetailVC::scrollViewWillEndDragging(ui::ScrollView&, ui::Point, ui::Point& targetContentOffset) {
    // This is where the scroll will come to rest, not where the finger left it, so a flick from
    // the top already counts as past the limit.
    const double offset = targetContentOffset.y;
    // Exactly 100 changes nothing: after 101 the title stays visible, after 99 it stays hidden.
    if (offset == kTitleViewOffset) return;
    const bool show = offset > kTitleViewOffset;
    ui::animate(0.3, 0, ui::AnimationOptions::BeginFromCurrentState,
                [title = navigationView(), show] { title->setHidden(!show); });
}

// --- Actions ---

void FriendDynamicDetailVC::moreClicked() {
    const auto& post = dynamicModel();
    if (!post) return;
    const bool own = post->userid == UserInfo::sharedUserInfo()->userid;
    AlertUtil::presentAlertWithTitle("", "", {own ? "删除" : "举报"}, ui::AlertControllerStyle::ActionSheet,
                                     [post, own](int index, const std::string&) {
                                         // The one title passed in is reported as index 1; another
                                         // index, such as a dismissal of the sheet, sends nothing.
                                         if (index != 1) return;
                                         auto tip = [](bool, const std::string& message) {
                                             HUDShow::showHudTipStr(message);
                                         };
                                         own ? HttpList::deleteWithDynamicId(post->photoid, tip)
                                             : HttpList::reportWithDynamicId(post->photoid, tip);
                                     });
}

void FriendDynamicDetailVC::footerView(FriendDynamicTableSectionFooterView&, int64_t, int64_t tag) {
    // The section is ignored as there is a single post; taps with another tag do nothing here.
    if (tag == FriendDynamicTableSectionFooterView::kLikeButtonTag) like();
}

void FriendDynamicDetailVC::like() {
    const auto post = dynamicModel();
    if (!post) return;
    post->likeWithComplate([weak = weakSelf<FriendDynamicDetailVC>()] {
        // Redraws the post and tells the opener, which shows the same record and would otherwise
        // keep the old like state on screen.
        if (auto self = weak.lock()) self->reloadDynamicListTable();
    });
}

void FriendDynamicDetailVC::headerViewWithClickedMoreInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t) {
    follow();
}

void FriendDynamicDetailVC::follow() {
    const auto post = dynamicModel();
    // following_ is set before the request and cleared by its reply, so a second tap in between
    // sends nothing.
    if (!post || following_) return;
    following_ = true;
    HttpList::focusUserWithUId(post->userid, [weak = weakSelf<FriendDynamicDetailVC>(), post](bool success,
                                                                                             const std::string& message) {
        auto self = weak.lock();
        // Cleared for a failure as well, so the user can try again.
        if (self) self->following_ = false;
        HUDShow::showHudTipStr(message);
        if (!success) return;
        // Set on the shared record even if the page has closed. Unlike a like, a follow redraws
        // this page alone and does not call the opener.
        post->isfav = true;
        if (self) {
            self->dynamicDetailTable()->reloadSections({friend_dynamic_detail_vc_cpp::kPostSection},
                                                       ui::TableViewRowAnimation::Fade);
        }
    });
}

// Presented from the player, this uncovers the player again. Pushed from a list, the page has
// nothing to dismiss and stays.
void FriendDynamicDetailVC::playTheVideoAtIndexPath(const ui::IndexPath&) { dismissViewController(false); }

void FriendDynamicDetailVC::sendCommentsWithMessage(const std::string& message, const std::string& publishUId,
                                                    std::function<void(bool success)> complate) {
    const auto post = dynamicModel();
    if (!post) return;
    // Post, opener and section are captured now because the reply may arrive after the page is
    // gone, when they could no longer be read from it. The opener is held weakly, so a pending
    // comment does not keep a closed list alive.
    DynamicCommentListModel::addDynamicCommentWithDynamicId(
        post->photoid, post->userid, publishUId, StringHelpers::encryptUTF_8(message),
        [weak = weakSelf<FriendDynamicDetailVC>(), post, opener = std::weak_ptr<FriendDynamicProtocol>(delegate()),
         section = contentSection(), complate = std::move(complate)](bool success, const std::string&) {
            // complate is not called for a refusal, so it never receives false; the bar keeps the
            // typed text for another try.
            if (!success) return;
            if (complate) complate(true);
            if (auto self = weak.lock()) {
                // The count and the opener are updated at once, then page 1 is asked again to
                // bring in the new comment. That load also outdates a load-more still on its way.
                self->addCommentCount();
                self->refreshFirstPage();
                return;
            }
            // The page closed before the reply: the comment still counts where the post is shown.
            post->countNewComment();
            if (auto shown = opener.lock()) shown->reloadDynamicListWithSection(section, post);
        });
}

void FriendDynamicDetailVC::addCommentCount() {
    if (const auto& post = dynamicModel()) post->countNewComment();
    reloadDynamicListTable();
}

void FriendDynamicDetailVC::reloadDynamicListTable() {
    // Reloads the post's section alone, so the comments keep their rows; the opener is then given
    // its own section number and the same record.
    dynamicDetailTable()->reloadSections({friend_dynamic_detail_vc_cpp::kPostSection}, ui::TableViewRowAnimation::Fade);
    if (auto opener = delegate()) opener->reloadDynamicListWithSection(contentSection(), dynamicModel());
}

}  // namespace vyx
