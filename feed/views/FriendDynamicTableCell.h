#pragma once
// The media row of a post: one 196 x 196 picture (a single photo or a video's cover) or a
// grid of square thumbnails three to a row, 63 points from the left. A tap on a picture
// opens the photo browser on the full pictures (a video post's cover plays the video
// instead); a tap on the grid's background opens the post, or plays a one-cover video post.
// Taps go to the delegate with the index path the host gave.
//
//   auto cell = BasisTableCell::nibCellWithTableView<FriendDynamicTableCell>(&tableView);
//   cell->setDelegate(list, indexPath);
//   cell->parseEntity(post);
//
// Threading: main thread only.

#include <memory>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisTableCell.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/GestureRecognizer.h"

namespace vyx {

class FriendDynamicTableCell : public BasisTableCell,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegateFlowLayout,
                               public ui::GestureRecognizerDelegate,
                               public kits::PhotoBrowserDelegate {
public:
    static constexpr double kSingleSide = 196;

    explicit FriendDynamicTableCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                    std::string reuseIdentifier = {});

    void setDelegate(std::weak_ptr<FriendDynamicProtocol> delegate, const ui::IndexPath& indexPath);
    std::shared_ptr<FriendDynamicProtocol> delegate() const { return delegate_.lock(); }
    const ui::IndexPath& indexPath() const { return indexPath_; }
    void parseEntity(const core::ObjectPtr& entity) override;
    std::shared_ptr<DynamicContentModel> post() const;

    const std::shared_ptr<ui::CollectionView>& contentCollectionView();
    const std::shared_ptr<ui::FlowLayout>& contentCollectionFlowLayout() const { return contentCollectionFlowLayout_; }
    // The browser the last picture tap opened.
    const std::shared_ptr<kits::PhotoBrowser>& photoBrowser() const { return photoBrowser_; }

    void tapCollectionViewEvents();

    int numberOfItemsInSection(ui::CollectionView&, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) override;
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch) override;
    ui::ViewPtr photoBrowserViewToShrinkInto(kits::PhotoBrowser&, int index) override;

protected:
    void layoutSubviews() override;

private:
    bool isOneCoverVideo() const;

    std::weak_ptr<FriendDynamicProtocol> delegate_;
    ui::IndexPath indexPath_;
    std::shared_ptr<ui::FlowLayout> contentCollectionFlowLayout_;
    std::shared_ptr<ui::CollectionView> contentCollectionView_;
    std::shared_ptr<kits::PhotoBrowser> photoBrowser_;
};

}  // namespace vyx
