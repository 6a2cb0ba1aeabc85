#pragma once
// A feed list: posts (DynamicContentModel) loaded 20 a page, one table section per post
// (header, media row, footer). From it the user opens a post's detail page, plays a video
// post, opens the publisher's page, likes, deletes an own post or reports another's. A
// subclass only says what to load (requestURLString, findId) in its initializeUserSource
// before calling this one's.
//
// Paging: the first load asks page 1; a pull-down asks page 1 again, a pull-up the next. A
// page of fewer than 20 posts (a refused one counts as none) puts load-more into its
// no-more-data state, 20 resets it. A page-1 reply replaces the list, any other appends.
// Only the newest load counts: a pull-down or a new post replaces a load still running,
// whose reply is dropped.
//
// Posts keep their own identity: a view, a like or a delete reply acts on the post it was
// for, found where it is now (or on nothing once it is gone), never on whatever sits at the
// section it was made with.
//
// Threading: main thread only; replies arrive on the main queue.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "platform/ui/TableView.h"

namespace vyx {

class FriendDynamicBasisVC : public BasisVC,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public FriendDynamicProtocol {
public:
    static constexpr double kFooterHeight = 62;

    const std::string& requestURLString() const { return requestURLString_; }
    void setRequestURLString(std::string service) { requestURLString_ = std::move(service); }
    const std::string& findId() const { return findId_; }
    void setFindId(std::string findId) { findId_ = std::move(findId); }
    int64_t pages() const { return pages_; }
    const DynamicContentModel::Posts& dynamicContents() const { return dynamicContents_; }
    const std::shared_ptr<ui::TableView>& dynamicTable();

    void viewDidLoad() override;
    // Loads page `pages()`.
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void stopRefresh();
    void userCreateNewDynamic();
    // The refresh header's and the load-more footer's actions.
    void refreshFirstPage();
    void loadNextPage();
    void pushFriendDynamicDetailVCWithSection(int64_t section);

    // Table.
    int numberOfSectionsInTableView(ui::TableView&) override;
    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(ui::TableView&, int section) override;
    std::optional<double> heightForFooterInSection(ui::TableView&, int section) override;
    ui::ViewPtr viewForHeaderInSection(ui::TableView&, int section) override;
    ui::ViewPtr viewForFooterInSection(ui::TableView&, int section) override;
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override;

    // Item views.
    void headerViewWithClickedTextInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t section) override;
    void headerViewWithClickedCoverInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t section) override;
    void headerViewWithClickedMoreInIndexPath(FriendDynamicTableSectionHeaderView&, int64_t section) override;
    void footerView(FriendDynamicTableSectionFooterView&, int64_t section, int64_t tag) override;
    void playTheVideoAtIndexPath(const ui::IndexPath& indexPath) override;
    void didTableSelectCellWithIndexPath(const ui::IndexPath& indexPath) override;
    void reloadDynamicListWithSection(int64_t section, const std::shared_ptr<DynamicContentModel>& post) override;

protected:
    // Asks the server for a page (the feed's page query); a benchmark answers from memory.
    virtual void queryPage(int64_t page, const core::Json& findId, DynamicContentModel::PageComplate reply);
    // The post at a section, none when the list holds none there.
    DynamicContentModel::Ptr postAt(int64_t section) const;
    // Where a post is now; -1 once it is gone.
    int64_t sectionOf(const DynamicContentModel::Ptr& post) const;

private:
    void merge(unsigned load, const std::optional<DynamicContentModel::Posts>& posts);
    void like(const DynamicContentModel::Ptr& post);
    void remove(const DynamicContentModel::Ptr& post);
    void report(const DynamicContentModel::Ptr& post);
    void reloadPost(const DynamicContentModel::Ptr& post);

    std::string requestURLString_;
    std::string findId_;
    int64_t pages_ = 1;
    DynamicContentModel::Posts dynamicContents_;
    std::shared_ptr<ui::TableView> dynamicTable_;
    NewestLoad newestLoad_;
};

}  // namespace vyx
