#pragma once
// The page of one feed post: the post itself, then its comments, newest first, 25 a page,
// with a comment bar at the foot. Here the user likes the post, follows its publisher,
// comments or answers a comment, and deletes an own post or reports another's. It is opened
// from a list (pushed) or from the video player (presented as the root of a new stack) with
// the very post record, its section in the opener's list and the opener, which it tells after
// a like or a comment so the opener draws the post again.
//
// Paging: page 1 replaces the comments, a later page appends. Only the newest load counts: a
// pull-down or a comment just added asks page 1 again, and the reply of a load it replaced is
// dropped, so the list never holds a page twice; a load-more waits for no load: while one
// runs it is refused. A comment whose reply comes after the page closed still counts on the
// post and tells the opener.
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <vector>

#include "feed/comments/FriendDynamicDetailEditCommentsView.h"
#include "feed/model/DynamicCommentListModel.h"
#include "feed/views/FriendDynamicOpenedPost.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace vyx {

class FriendDynamicDetailVC : public BasisVC,
                              public FriendDynamicOpenedPost,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public FriendDynamicProtocol {
public:
    static constexpr double kFooterHeight = 62;
    static constexpr double kCommentsHeaderHeight = 44;
    // Past this offset at the end of a drag the title shows the publisher.
    static constexpr double kTitleViewOffset = 100;

    static std::shared_ptr<FriendDynamicDetailVC> create() { return std::make_shared<FriendDynamicDetailVC>(); }

    const std::shared_ptr<ui::TableView>& dynamicDetailTable();
    const std::shared_ptr<FriendDynamicDetailEditCommentsView>& editCommentsView();
    const std::vector<DynamicCommentListModel::Ptr>& commentContents() const { return commentContents_; }
    const ui::ViewPtr& navigationView();
    const std::shared_ptr<ui::ImageView>& dynamicPublishCoverImageV() const { return dynamicPublishCoverImageV_; }
    const std::shared_ptr<ui::Label>& dynamicPublishNameLabel() const { return dynamicPublishNameLabel_; }

    // Loads comment page `page()`.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;
    void refreshFirstPage();
    void loadNextPage();
    void moreClicked();
    // commentcount + 1, then reloadDynamicListTable.
    void addCommentCount();
    // Draws the post again and tells the opener.
    void reloadDynamicListTable();

    // Table.
    int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(ui::TableView&, int section) override;
    std::optional<double> heightForFooterInSection(ui::TableView&, int section) override;
    ui::ViewPtr viewForHeaderInSection(ui::TableView&, int section) override;
    ui::ViewPtr viewForFooterInSection(ui::TableView&, int section) override;
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    void scrollViewWillEndDragging(ui::ScrollView&, ui::Point velocity, ui::Point& targetContentOffset) override;

    // Item views and the comment bar.
    void footerView(FriendDynamicTableSectionFooterView&, int64_t section, int64_t tag) override;
    void headerViewWithClickedMoreInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t section) override;
    void playTheVideoAtIndexPath(const ui::IndexPath& indexPath) override;
    void sendCommentsWithMessage(const std::string& message, const std::string& publishUId,
                                 std::function<void(bool success)> complate) override;

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void merge(unsigned load, const std::optional<DynamicCommentListModel::Comments>& comments);
    void like();
    void follow();

    std::shared_ptr<ui::TableView> dynamicDetailTable_;
    std::shared_ptr<FriendDynamicDetailEditCommentsView> editCommentsView_;
    std::vector<DynamicCommentListModel::Ptr> commentContents_;
    ui::ViewPtr navigationView_;
    std::shared_ptr<ui::ImageView> dynamicPublishCoverImageV_;
    std::shared_ptr<ui::Label> dynamicPublishNameLabel_;
    NewestLoad newestLoad_;
    bool following_ = false;  // a follow is on its way: another tap sends nothing
};

}  // namespace vyx
