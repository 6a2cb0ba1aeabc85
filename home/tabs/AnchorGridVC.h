#pragma once
// What the latest and lobby tabs share: a paged grid of anchors that fills the tab, with
// pull-down refresh, load-more, the "empty1" / "暂无数据" placeholder, and a tap that enters
// the tapped anchor's room. A tab names its list's query, page size, item size and cell.
//
// Paging: the view loads page 1; a pull-down asks page 1 again, load-more the next page. A
// page of fewer entries than the page size (or a refused one, which counts as empty) puts
// load-more into its no-more-data state; a page-1 reply replaces the list, any other
// appends. Only the newest load counts: a pull-down (or a tap on the placeholder) replaces
// a load still running, whose reply is then dropped, and ends a running load-more's footer
// at once; a load-more while a load runs starts nothing.
//
// Threading: main thread only; replies arrive on the main queue.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/base/BasisCollectionItem.h"
#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "home/records/HomePage_AnchorModel.h"
#include "platform/kits/EmptyDataSet.h"
#include "platform/ui/CollectionView.h"

namespace vyx {

class AnchorGridVC : public BasisVC,
                     public ui::CollectionViewDataSource,
                     public ui::CollectionViewDelegateFlowLayout,
                     public kits::EmptyDataSetSource,
                     public kits::EmptyDataSetDelegate {
public:
    using Anchors = std::vector<std::shared_ptr<HomePage_AnchorModel>>;
    // A page, or nothing when the server refused it.
    using Page = std::optional<Anchors>;

    // The grid, made on first use.
    const std::shared_ptr<ui::CollectionView>& collectionView();
    // The anchors loaded so far, in reply order, pages appended.
    const Anchors& contents() const { return contents_; }
    const std::shared_ptr<kits::EmptyDataSetView>& emptyDataSet() const { return emptyDataSet_; }

    // Asks for page `page()`.
    void initializeUserSource() override;
    void initializeUserInterface() override;

    // The pull-down's and the load-more footer's actions.
    void refreshFirstPage();
    void loadNextPage();

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& list) override;
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& list) override;
    double verticalOffsetForEmptyDataSet(ui::ScrollView& list) override;
    // Asks for page `page()` again.
    void emptyDataSetDidTapView(ui::ScrollView& list, ui::View& view) override;

protected:
    // A list query's answer as a page of the grid.
    template <class Record>
    static Page asPage(const std::optional<std::vector<std::shared_ptr<Record>>>& records) {
        if (!records) return std::nullopt;
        return Anchors(records->begin(), records->end());
    }

    virtual void queryPage(int page, std::function<void(Page)> reply) = 0;
    virtual int listPageSize() const = 0;
    virtual ui::Size itemSize() const = 0;
    // A cell of the tab's class for the item, not yet filled.
    virtual std::shared_ptr<BasisCollectionItem> dequeueCell(ui::CollectionView& collectionView,
                                                             const ui::IndexPath& indexPath) = 0;

private:
    void merge(unsigned load, int page, const Page& reply);

    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<kits::EmptyDataSetView> emptyDataSet_;
    Anchors contents_;
    NewestLoad newestLoad_;
};

}  // namespace vyx
