/*
 * Runs a paged list of posts and turns taps on its views into page pushes, likes, deletions and
 * reports. Pull-down, load-more and the new-post notification set pages_ and call
 * initializeUserSource, which takes a ticket from newestLoad_ and queries; merge accepts the reply
 * only under the newest ticket, then updates dynamicContents_ and reloads the table. The table
 * callbacks read that vector through postAt, while replies and view taps go from a post back to
 * its section through sectionOf. Callbacks hold the list weakly and lock it on arrival, so a reply
 * after the list is gone changes nothing in it.
 */
#include "feed/list/FriendDynamicBasisVC.h"

#include <algorithm>

#include "feed/list/FeedSections.h"
#include "feed/list/FriendDynamicNotifications.h"
#include "feed/views/FriendDynamicTableCell.h"
#include "feed/views/FriendDynamicTableSectionFooterView.h"
#include "feed/views/FriendDynamicTableSectionHeaderView.h"
#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/network/HttpList.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/session/UserInfo.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Registry.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

// Builds the table on first use and returns the same one afterwards. It needs an object already
// owned by a shared_ptr, since the data source, delegate and refresh handlers are taken from
// weakSelf, so it can't be called from a constructor.
const std::shared_ptr<ui::TableView>& FriendDynamicBasisVC::dynamicTable() {
    if (dynamicTable_) return dynamicTable_;
    dynamicTable_ = ui::TableView::create({}, ui::TableViewStyle::Grouped);
    dynamicTable_->setBackgroundColor(ui::Color::whiteColor());
    dynamicTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    dynamicTable_->setShowsVerticalScrollIndicator(false);
    dynamicTable_->setShowsHorizontalScrollIndicator(false);
    // As in UIKit, zero estimates turn estimation off, so the table works from the real heights of
    // the delegate methods and offsets don't shift as sections come into view.
    dynamicTable_->setEstimatedRowHeight(0);
    dynamicTable_->setEstimatedSectionHeaderHeight(0);
    dynamicTable_->setEstimatedSectionFooterHeight(0);
    dynamicTable_->setSectionFooterHeight(0);
    dynamicTable_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    // Automatic inset adjustment is off, so this bottom inset is what keeps the last footer clear
    // of the screen edge: 34 on a notched phone, 0 elsewhere.
    dynamicTable_->setContentInset({0, 0, NotchedPhone::isNotchedPhone() ? 34.0 : 0.0, 0});
    dynamicTable_->setDataSource(weakSelf<FriendDynamicBasisVC>());
    dynamicTable_->setDelegate(weakSelf<FriendDynamicBasisVC>());
    // The list owns the table and the table keeps this handler, so a strong capture would make a
    // cycle that neither could leave.
    Refresh::addObjectDown_pullRefresh(dynamicTable_, [weak = weakSelf<FriendDynamicBasisVC>()] {
        if (auto self = weak.lock()) self->refreshFirstPage();
    });
    Refresh::addObjectUp_pullRefresh(dynamicTable_, [weak = weakSelf<FriendDynamicBasisVC>()] {
        if (auto self = weak.lock()) self->loadNextPage();
    });
    return dynamicTable_;
}

void FriendDynamicBasisVC::viewDidLoad() {
    BasisVC::viewDidLoad();
    core::NotificationCenter::defaultCenter().addObserver(
        self<FriendDynamicBasisVC>(), kCreateNewDynamicSuccesss,
        [weak = weakSelf<FriendDynamicBasisVC>()](const core::Notification&) {
            if (auto self = weak.lock()) self->userCreateNewDynamic();
        });
}

// Starts a load of page pages_. A caller that wants another page sets pages_ first, as the
// refresh, load-more and new-post methods do.
void FriendDynamicBasisVC::initializeUserSource() {
    // With no service to ask, no reply will come to end the refresh indicators, so they are
    // stopped here.
    if (requestURLString_.empty()) return stopRefresh();
    // Starting takes over from a load still running: its reply carries an older number, which
    // merge turns away.
    const unsigned load = newestLoad_.start();
    // An empty find id is sent as a null Json value, not as an empty string.
    const core::Json findId = findId_.empty() ? core::Json() : core::Json(findId_);
    queryPage(pages_, findId, [weak = weakSelf<FriendDynamicBasisVC>(), load](auto posts) {
        if (auto self = weak.lock()) self->merge(load, posts);
    });
}

void FriendDynamicBasisVC::queryPage(int64_t page, const core::Json& findId, DynamicContentModel::PageComplate reply) {
    DynamicContentModel::queryDynamicContentWithURL(requestURLString_, page, findId, std::move(reply));
}

void FriendDynamicBasisVC::initializeUserInterface() {
    const auto& table = dynamicTable();
    view()->addSubview(table);
    ui::LayoutConstraint::pinEdges(table, view());
}

void FriendDynamicBasisVC::stopRefresh() {
    Refresh::stopDown_pullRefresh(*dynamicTable());
    Refresh::stopUp_pullRefresh(*dynamicTable());
}

void FriendDynamicBasisVC::refreshFirstPage() {
    // A load-more still running is replaced: its footer stops now, its reply is dropped.
    Refresh::stopUp_pullRefresh(*dynamicTable());
    pages_ = 1;
    initializeUserSource();
}

void FriendDynamicBasisVC::loadNextPage() {
    // A load-more during another load is refused before pages_ moves. Were pages_ raised first,
    // the running page-1 reply would be appended as page 2 and a page would be skipped.
    if (newestLoad_.running()) return Refresh::stopUp_pullRefresh(*dynamicTable());
    ++pages_;
    initializeUserSource();
}

// The list is not cleared here, so the old posts stay on screen until the page-1 reply replaces
// them.
void FriendDynamicBasisVC::userCreateNewDynamic() {
    pages_ = 1;
    initializeUserSource();
    // The top of the content lies at minus the top inset; with the top inset of 0 set in
    // dynamicTable() this scrolls to offset 0.
    dynamicTable()->setContentOffset({0, -dynamicTable()->contentInset().top}, true);
}

// Takes in the reply to one load; posts is empty when the query failed.
void FriendDynamicBasisVC::merge(unsigned load, const std::optional<DynamicContentModel::Posts>& posts) {
    // This test comes first so that a replaced load neither stops the newer load's indicators nor
    // touches the posts.
    if (!newestLoad_.finish(load)) return;
    stopRefresh();
    // A failed query counts as 0 posts, so it also ends load-more. With a page size of 20, 20
    // posts keep load-more and 5 end it.
    const std::size_t count = posts ? posts->size() : 0;
    if (count < static_cast<std::size_t>(DynamicContentModel::pageSize())) {
        Refresh::hideUp_pullRefresh(*dynamicTable());
    } else {
        Refresh::showUp_pullRefresh(*dynamicTable());
    }
    // pages_ still names the page this reply answers, because the methods that change it go
    // straight on to a new load. A failed page 1 also clears the list, while a failed later page
    // leaves it as it was.
    if (pages_ == 1) dynamicContents_.clear();
    if (posts) dynamicContents_.insert(dynamicContents_.end(), posts->begin(), posts->end());
    dynamicTable()->reloadData();
}

// Accepts any number: sectionOf's -1 and a section past the end both give nullptr, so callers can
// pass a result on and test just the post.
DynamicContentModel::Ptr FriendDynamicBasisVC::postAt(int64_t section) const {
    if (section < 0 || section >= static_cast<int64_t>(dynamicContents_.size())) return nullptr;
    return dynamicContents_[static_cast<std::size_t>(section)];
}

// Compares pointers, not photoid: a different object for the same post is not found. The search is
// linear in the posts loaded.
int64_t FriendDynamicBasisVC::sectionOf(const DynamicContentModel::Ptr& post) const {
    const auto found = std::find(dynamicContents_.begin(), dynamicContents_.end(), post);
    return found == dynamicContents_.end() ? -1 : found - dynamicContents_.begin();
}

// --- Table ---

int FriendDynamicBasisVC::numberOfSectionsInTableView(ui::TableView&) { return static_cast<int>(dynamicContents_.size()); }

// One media row per post; a section that holds no post has none.
int FriendDynamicBasisVC::numberOfRowsInSection(ui::TableView&, int section) { return postAt(section) ? 1 : 0; }

ui::TableViewCellPtr FriendDynamicBasisVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    return FeedSections::cell(tableView, indexPath, postAt(indexPath.section), weakSelf<FriendDynamicBasisVC>());
}

std::optional<double> FriendDynamicBasisVC::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    auto post = postAt(indexPath.section);
    return post ? post->contentHeight() : 0;
}

// Has to agree with the height FeedSections::header gives the view, which comes from the same
// headerViewHeight().
std::optional<double> FriendDynamicBasisVC::heightForHeaderInSection(ui::TableView&, int section) {
    auto post = postAt(section);
    return post ? post->headerViewHeight() : 0;
}

std::optional<double> FriendDynamicBasisVC::heightForFooterInSection(ui::TableView&, int section) {
    // This is the class's own constant, while FeedSections::footer sizes the view with that
    // namespace's kFooterHeight. Both are 62 and have to change together.
    return postAt(section) ? kFooterHeight : 0;
}

ui::ViewPtr FriendDynamicBasisVC::viewForHeaderInSection(ui::TableView& tableView, int section) {
    return FeedSections::header(tableView, section, postAt(section), weakSelf<FriendDynamicBasisVC>());
}

ui::ViewPtr FriendDynamicBasisVC::viewForFooterInSection(ui::TableView& tableView, int section) {
    return FeedSections::footer(tableView, section, postAt(section), weakSelf<FriendDynamicBasisVC>());
}

void FriendDynamicBasisVC::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    pushFriendDynamicDetailVCWithSection(indexPath.section);
}

// --- Item views ---
// A view carries the section it was made with; the post it shows is the one it acts on.

void FriendDynamicBasisVC::headerViewWithClickedTextInIndexPath(FriendDynamicTableSectionHeaderView& header, int64_t) {
    // If the post has left the list, sectionOf gives -1, postAt gives null and nothing is pushed.
    pushFriendDynamicDetailVCWithSection(sectionOf(header.contentModel()));
}

void FriendDynamicBasisVC::headerViewWithClickedCoverInIndexPath(FriendDynamicTableSectionHeaderView& header, int64_t) {
    auto post = header.contentModel();
    auto navigation = navigationController();
    if (!post || !navigation) return;
    auto& registry = core::Registry::shared();
    // The user page is made by its registered name, so the feed doesn't include its class. When
    // that name yields no view controller the tap does nothing.
    auto page = registry.createAs<ui::ViewController>(kUserPageClassName);
    if (!page) return;
    // The user id is handed over before the push, so the page knows whom to show when it appears.
    registry.perform(*page, kUserPageIdAction, post->userid);
    navigation->pushViewController(page, true);
}

void FriendDynamicBasisVC::headerViewWithClickedMoreInIndexPath(FriendDynamicTableSectionHeaderView& header, int64_t) {
    auto post = header.contentModel();
    if (!post) return;
    const bool own = post->userid == UserInfo::sharedUserInfo()->userid;
    AlertUtil::presentAlertWithTitle("", "", {own ? "删除" : "举报"}, ui::AlertControllerStyle::ActionSheet,
                                     [weak = weakSelf<FriendDynamicBasisVC>(), post, own](int index, const std::string&) {
                                         auto self = weak.lock();
                                         // Index 1 is the single action titled above; any other
                                         // index, cancel included, leaves the post alone.
                                         if (!self || index != 1) return;
                                         own ? self->remove(post) : self->report(post);
                                     });
}

void FriendDynamicBasisVC::footerView(FriendDynamicTableSectionFooterView& footer, int64_t, int64_t tag) {
    auto post = footer.contentModel();
    const int64_t section = sectionOf(post);
    // Checked before the tag, so a footer whose post has gone can neither like it nor open it.
    if (section < 0) return;
    if (tag == FriendDynamicTableSectionFooterView::kLikeButtonTag) return like(post);
    // A video post with exactly one picture goes to the player. A video with none or several, like
    // any other post, goes to its detail page.
    if (post->isvideo && post->imgs.size() == 1) return playTheVideoAtIndexPath(ui::IndexPath{int(section), 0});
    pushFriendDynamicDetailVCWithSection(section);
}

void FriendDynamicBasisVC::playTheVideoAtIndexPath(const ui::IndexPath& indexPath) {
    auto post = postAt(indexPath.section);
    auto navigation = navigationController();
    if (!post || !navigation) return;
    FeedSections::pushPostPage(FeedSections::PostPage::Player, *navigation, post, indexPath.section,
                               weakSelf<FriendDynamicBasisVC>());
}

void FriendDynamicBasisVC::didTableSelectCellWithIndexPath(const ui::IndexPath& indexPath) {
    pushFriendDynamicDetailVCWithSection(indexPath.section);
}

void FriendDynamicBasisVC::pushFriendDynamicDetailVCWithSection(int64_t section) {
    auto post = postAt(section);
    auto navigation = navigationController();
    if (!post || !navigation) return;
    FeedSections::pushPostPage(FeedSections::PostPage::Detail, *navigation, post, section,
                               weakSelf<FriendDynamicBasisVC>());
}

void FriendDynamicBasisVC::reloadDynamicListWithSection(int64_t section, const std::shared_ptr<DynamicContentModel>& post) {
    // The post itself says where it is now; a section that no longer holds it is left alone.
    reloadPost(post ? post : postAt(section));
}

// --- Actions ---

void FriendDynamicBasisVC::reloadPost(const DynamicContentModel::Ptr& post) {
    // Looked up at the moment of reloading: a post that was at section 2 when liked is redrawn at
    // section 1 if one above it was deleted since.
    const int64_t section = sectionOf(post);
    if (section < 0) return;
    dynamicTable()->reloadSections({static_cast<int>(section)}, ui::TableViewRowAnimation::Fade);
}

void FriendDynamicBasisVC::like(const DynamicContentModel::Ptr& post) {
    // The callback keeps the post alive until the answer, even if the list drops it, but not the
    // list.
    post->likeWithComplate([weak = weakSelf<FriendDynamicBasisVC>(), post] {
        if (auto self = weak.lock()) self->reloadPost(post);
    });
}

// The post stays in the list until the server confirms, so a refused deletion needs no undoing.
void FriendDynamicBasisVC::remove(const DynamicContentModel::Ptr& post) {
    HttpList::deleteWithDynamicId(post->photoid, [weak = weakSelf<FriendDynamicBasisVC>(), post](bool success,
                                                                                              const std::string& message) {
        // The message is shown before the list is checked, so the user sees the outcome even after
        // leaving the page.
        HUDShow::showHudTipStr(message);
        auto self = weak.lock();
        if (!success || !self) return;
        // The section is searched for now, not when the deletion was asked for, since a refresh or
        // another deletion may have moved or dropped the post.
        const int64_t section = self->sectionOf(post);
        if (section < 0) return;
        auto& table = *self->dynamicTable();
        // As in UIKit, the section count at endUpdates must match the count before less the
        // deleted sections: with 8 posts and section 1 deleted it must be 7. Hence the erase sits
        // inside the same update as deleteSections.
        table.beginUpdates();
        self->dynamicContents_.erase(self->dynamicContents_.begin() + section);
        table.deleteSections({static_cast<int>(section)}, ui::TableViewRowAnimation::Fade);
        table.endUpdates();
        // Rows below moved up without being made again: their taps name their new sections.
        for (const auto& shown : table.visibleCells()) {
            auto cell = std::dynamic_pointer_cast<FriendDynamicTableCell>(shown);
            // Only shown cells need this, as others get their index path when made. Headers and
            // footers are left alone because their handlers go by contentModel() and ignore the
            // section passed in.
            if (auto at = cell ? table.indexPathForCell(*cell) : std::nullopt) cell->setDelegate(self, *at);
        }
    });
}

// Reporting leaves the list as it is, so the reply shows its message and captures nothing.
void FriendDynamicBasisVC::report(const DynamicContentModel::Ptr& post) {
    HttpList::reportWithDynamicId(post->photoid,
                                  [](bool, const std::string& message) { HUDShow::showHudTipStr(message); });
}

}  // namespace vyx
