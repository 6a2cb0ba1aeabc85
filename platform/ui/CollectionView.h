#pragma once
// A grid of items in sections, placed by a flow layout (FlowLayout.h), fed by a data source
// and steered by a delegate (both held weakly). Only the items, headers and footers inside
// the bounds have views: the grid asks the data source for them as they come into view (on
// the layout pass after a reload or a scroll) and puts the ones that leave into the reuse
// queue of their identifier.
//
//   auto grid = CollectionView::create({0, 0, 375, 600}, layout);
//   grid->registerClass<GiftItem>("GiftItem");
//   grid->setDataSource(panel);
//   // in the data source's cellForItemAtIndexPath:
//   auto cell = collectionView.dequeueReusableCell("GiftItem", indexPath);
//
// The counts are asked for all at once on reloadData, or on the first layout pass or query
// after the data source or the delegate changed; the content size is the layout's. Queries
// about visible items (cellForItemAtIndexPath, visibleCells, ...) lay out first.
// reloadItems asks the listed visible items again and lays everything out anew; when the
// counts have changed meanwhile it records an error and reloads instead, as the platform
// would refuse the update. deleteItems is checked the way a table checks a batch of row
// deletions (TableUpdatePlan.h): the items named are those before the deletion, and each
// section's new count must be the old one less the deletions; the visible cells that stay
// move to their new items. One that does not fit is recorded and the grid reloads instead.
//
// Selection: a tap on an item (as the user) highlights it while the finger is down and,
// when the finger lifts on it without the grid being dragged, selects it (one item at a
// time) and tells the delegate didSelectItemAtIndexPath. selectItem and deselectItem do it
// without telling the delegate.
//
// Threading: main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ListSupport.h"
#include "platform/ui/ScrollView.h"

namespace vyx::ui {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
    virtual CollectionViewCellPtr cellForItemAtIndexPath(CollectionView&, const IndexPath& indexPath) = 0;
    // A section's header or footer (its index path is {section, 0}), asked when one of a
    // size above 0 comes into view; nothing shows none.
    virtual CollectionReusableViewPtr viewForSupplementaryElementOfKind(CollectionView&, const std::string& /*kind*/,
                                                                        const IndexPath&) {
        return nullptr;
    }
};

class CollectionViewDelegate : public virtual ScrollViewDelegate {
public:
    virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
};

// Not answered (nullopt): the flow layout's own value.
class CollectionViewDelegateFlowLayout : public virtual CollectionViewDelegate {
public:
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView&, FlowLayout&, const IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, FlowLayout&, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, FlowLayout&, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, FlowLayout&,
                                                                           int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView&, FlowLayout&, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooterInSection(CollectionView&, FlowLayout&, int /*section*/) {
        return std::nullopt;
    }
};

// Where scrollToItem brings the item: None only as far as needed to show it whole.
enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<CollectionViewCellPtr()>;
    using SupplementaryFactory = std::function<CollectionReusableViewPtr()>;

    static std::shared_ptr<CollectionView> create(const Rect& frame, std::shared_ptr<FlowLayout> layout);
    // Takes the layout over from any collection view that had it.
    CollectionView(const Rect& frame, std::shared_ptr<FlowLayout> layout);
    ~CollectionView() override;

    const std::shared_ptr<FlowLayout>& collectionViewLayout() const { return layout_; }
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    // Also the scroll view's delegate, and the layout's when it is a CollectionViewDelegateFlowLayout.
    std::shared_ptr<CollectionViewDelegate> delegate() const;
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    // --- Cells, headers and footers ---
    void registerClass(const std::string& reuseIdentifier, CellFactory factory);
    // A Cell is made as Cell(Rect{}).
    template <class Cell>
    void registerClass(const std::string& reuseIdentifier) {
        registerClass(reuseIdentifier, [] { return std::make_shared<Cell>(Rect{}); });
    }
    void registerSupplementaryClass(const std::string& kind, const std::string& reuseIdentifier,
                                    SupplementaryFactory factory);
    template <class Supplementary>
    void registerSupplementaryClass(const std::string& kind, const std::string& reuseIdentifier) {
        registerSupplementaryClass(kind, reuseIdentifier, [] { return std::make_shared<Supplementary>(Rect{}); });
    }
    // Always a view, sized for its place: without a registration it records an error and
    // makes a plain one.
    CollectionViewCellPtr dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& indexPath);
    CollectionReusableViewPtr dequeueReusableSupplementaryView(const std::string& kind,
                                                               const std::string& reuseIdentifier,
                                                               const IndexPath& indexPath);

    // --- Data ---
    void reloadData();
    void reloadItems(const std::vector<IndexPath>& indexPaths);
    void deleteItems(const std::vector<IndexPath>& indexPaths);
    int numberOfSections();
    int numberOfItemsInSection(int section);
    // What the app did wrong (a refused reload, a missing cell), oldest first.
    const std::vector<std::string>& errors() const { return errors_; }

    // --- Items on screen ---
    CollectionViewCellPtr cellForItemAtIndexPath(const IndexPath& indexPath);  // visible items only
    std::vector<CollectionViewCellPtr> visibleCells();                          // in item order
    std::vector<IndexPath> indexPathsForVisibleItems();
    CollectionReusableViewPtr supplementaryViewForElementKind(const std::string& kind, const IndexPath& indexPath);
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    // An unknown item is recorded as an error and nothing moves.
    void scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);

    // --- Selection ---
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    void selectItem(const IndexPath& indexPath, bool animated, CollectionViewScrollPosition position);
    void deselectItem(const IndexPath& indexPath, bool animated);

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    void layoutSubviews() override;

private:
    friend class FlowLayout;
    using SupplementaryKey = std::pair<std::string, int>;  // kind, section

    void adoptLayout();
    void forgetData();
    void ensureLoaded();
    void loadData();
    void prepareLayout();
    void dropShownViews();
    void updateVisibleViews();
    void updateSupplementaryViews(const Rect& visible);
    CollectionViewCellPtr makeCell(const IndexPath& indexPath);
    void recycle(const CollectionViewCellPtr& cell);
    void recycle(const std::string& kind, const CollectionReusableViewPtr& view);
    Rect itemRect(const IndexPath& indexPath) const;
    CollectionViewCellPtr shownCell(const IndexPath& indexPath) const;
    std::optional<IndexPath> itemOfTouch(const Touch& touch) const;
    void endTouch();

    std::shared_ptr<FlowLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    bool allowsSelection_ = true;

    detail::ReusePool<CollectionViewCell> cellPool_;
    std::map<std::string, detail::ReusePool<CollectionReusableView>> supplementaryPools_;  // by kind
    std::vector<int> counts_;
    bool loaded_ = false;
    Size laidOutSize_;
    std::map<IndexPath, CollectionViewCellPtr> cells_;
    std::map<SupplementaryKey, CollectionReusableViewPtr> supplementaryViews_;  // nullptr: asked, none given
    std::optional<IndexPath> selected_;
    std::optional<IndexPath> touchedItem_;
    std::vector<std::string> errors_;
};

}  // namespace vyx::ui
