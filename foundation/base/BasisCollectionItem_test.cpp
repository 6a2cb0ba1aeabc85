/*
 * Checks the reuse identifiers that the cell and header factories build, then the path they take
 * without a grid. The identifiers join the plain class name to a fixed suffix, so the empty
 * subclasses here exist mainly to supply names.
 */
#include "foundation/base/BasisCollectionItem.h"

#include <gtest/gtest.h>

#include "foundation/base/BasisCollectionReusableView.h"
#include "testing/TestEnvironment.h"

namespace vyx::basis_collection_item_test {

// Inheriting the constructors keeps the class buildable both with a frame and without arguments,
// which the factory's make_shared<Cell>() needs.
class GiftItem : public BasisCollectionItem {
public:
    using BasisCollectionItem::BasisCollectionItem;
};

class RankHeader : public BasisCollectionReusableView {
public:
    using BasisCollectionReusableView::BasisCollectionReusableView;
};

class BasisCollectionItemTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<ui::CollectionView> grid = ui::CollectionView::create({0, 0, 375, 600}, ui::FlowLayout::create());
};

TEST_F(BasisCollectionItemTest, CellsAndHeadersDequeueUnderTheirClassIdentifiers) {
    auto item = BasisCollectionItem::nibCellWithCollectionView<GiftItem>(grid.get(), {0, 0});
    ASSERT_TRUE(item);
    // The identifier starts at "GiftItem" although the class sits in nested namespaces, so the
    // qualifiers are dropped from the type name.
    EXPECT_EQ(item->reuseIdentifier(), "GiftItemkCollectionCellNibIdentifierName");

    struct Case {
        std::shared_ptr<RankHeader> view;
        const char* identifier;
    };
    const std::string kind = ui::kCollectionElementKindSectionHeader;
    // Both views are dequeued while this list is being built, from one grid, kind and index path;
    // the differing suffixes keep their registrations apart.
    const std::vector<Case> cases{
        {BasisCollectionReusableView::viewWithCollectionView<RankHeader>(grid.get(), kind, {0, 0}),
         "RankHeaderkReusaLoadViewIdentifier"},
        {BasisCollectionReusableView::nibViewWithCollectionView<RankHeader>(grid.get(), kind, {0, 0}),
         "RankHeaderkReusaLoadNibViewIdentifierName"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.view) << c.identifier;
        EXPECT_EQ(c.view->reuseIdentifier(), c.identifier);
    }
    EXPECT_TRUE(grid->errors().empty());
}

TEST_F(BasisCollectionItemTest, WithoutAGridAPlainInstanceIsMade) {
    // A null grid makes the factories return before registering or dequeuing, so the kind "header"
    // and the index path go unused.
    EXPECT_TRUE(BasisCollectionItem::nibCellWithCollectionView<GiftItem>(nullptr, {0, 0}));
    EXPECT_TRUE(BasisCollectionReusableView::viewWithCollectionView<RankHeader>(nullptr, "header", {0, 0}));
    EXPECT_TRUE(BasisCollectionReusableView::nibViewWithCollectionView<RankHeader>(nullptr, "header", {0, 0}));
}

}  // namespace vyx::basis_collection_item_test
