/*
 * Shows a post's pictures in a collection view that fills the row, with the cell serving as its
 * data source, delegate and gesture filter. parseEntity picks the layout for the kind of post and
 * reloads the grid, which then asks the cell for its items. Item taps arrive through
 * didSelectItemAtIndexPath, background taps through the gesture recognizer, and play button taps
 * through a handler placed on each video item. The paths that report to the host read delegate_
 * and indexPath_ at the moment of the tap, so both must describe the row's current post.
 */
#include "feed/views/FriendDynamicTableCell.h"

#include "feed/views/FeedViewSupport.h"
#include "feed/views/FriendDynamicContentItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx {
namespace friend_dynamic_table_cell_cpp {

constexpr double kLeft = 63;
constexpr double kSpacing = 8;

double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace friend_dynamic_table_cell_cpp

FriendDynamicTableCell::FriendDynamicTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)), contentCollectionFlowLayout_(ui::FlowLayout::create()) {
    using namespace friend_dynamic_table_cell_cpp;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentCollectionFlowLayout_->setMinimumLineSpacing(kSpacing);
    contentCollectionFlowLayout_->setMinimumInteritemSpacing(kSpacing);
}

// The grid is made on first use, from layoutSubviews, parseEntity or a caller, whichever comes
// first. The constructor cannot do it, because the weak references to the cell need a shared_ptr
// that already owns it.
const std::shared_ptr<ui::CollectionView>& FriendDynamicTableCell::contentCollectionView() {
    if (contentCollectionView_) return contentCollectionView_;
    contentCollectionView_ = ui::CollectionView::create({}, contentCollectionFlowLayout_);
    contentCollectionView_->setBackgroundColor(ui::Color::whiteColor());
    // The grid fills the whole row, so scrolling is left to the list around it.
    contentCollectionView_->setScrollEnabled(false);
    contentCollectionView_->setShowsVerticalScrollIndicator(false);
    contentCollectionView_->setShowsHorizontalScrollIndicator(false);
    contentCollectionView_->setDataSource(weakSelf<FriendDynamicTableCell>());
    contentCollectionView_->setDelegate(weakSelf<FriendDynamicTableCell>());
    auto tap = ui::TapGestureRecognizer::create();
    tap->setDelegate(self<FriendDynamicTableCell>());
    // The recognizer belongs to the grid and the grid to the cell; a strong capture here would
    // close a cycle and keep the cell alive.
    tap->addTarget(nullptr, [weak = weakSelf<FriendDynamicTableCell>()](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->tapCollectionViewEvents();
    });
    contentCollectionView_->addGestureRecognizer(tap);
    contentView()->addSubview(contentCollectionView_);
    return contentCollectionView_;
}

void FriendDynamicTableCell::layoutSubviews() {
    BasisTableCell::layoutSubviews();
    contentCollectionView()->setFrame(contentView()->bounds());
}

void FriendDynamicTableCell::setDelegate(std::weak_ptr<FriendDynamicProtocol> delegate, const ui::IndexPath& indexPath) {
    delegate_ = std::move(delegate);
    indexPath_ = indexPath;
}

// Gives null when no entity is set or it is of another type; the grid then counts zero items.
std::shared_ptr<DynamicContentModel> FriendDynamicTableCell::post() const {
    return std::dynamic_pointer_cast<DynamicContentModel>(entity());
}

// Exactly one cover is required: a video post with no picture or with several is not counted here,
// though the grid still shows it as a single item.
bool FriendDynamicTableCell::isOneCoverVideo() const {
    auto shown = post();
    return shown && shown->isvideo && shown->imgs.size() == 1;
}

void FriendDynamicTableCell::parseEntity(const core::ObjectPtr& entity) {
    using namespace friend_dynamic_table_cell_cpp;
    BasisTableCell::parseEntity(entity);
    auto shown = post();
    const double width = screenWidth();
    if (shown && (shown->isvideo || shown->imgs.size() == 1)) {
        contentCollectionFlowLayout_->setItemSize({kSingleSide, kSingleSide});
        // The right inset takes up what the square leaves: at 375 points it is 375 - 63 - 196 =
        // 116, so the line has room for just one item.
        contentCollectionFlowLayout_->setSectionInset({5, kLeft, 8, width - kLeft - kSingleSide});
    } else {
        // Subtracts the left inset, the right inset and the two gaps between three squares: at 414
        // points the side is (414 - 87) / 3 = 109.
        const double side = (width - kLeft - kSpacing - 2 * kSpacing) / 3;
        contentCollectionFlowLayout_->setItemSize({side, side});
        contentCollectionFlowLayout_->setSectionInset({5, kLeft, 8, kSpacing});
    }
    contentCollectionView()->reloadData();
}

int FriendDynamicTableCell::numberOfItemsInSection(ui::CollectionView&, int) {
    auto shown = post();
    if (!shown) return 0;
    // A video post has one item whatever the size of imgs, so its badge and play button appear
    // even without a cover.
    return shown->isvideo ? 1 : static_cast<int>(shown->imgs.size());
}

ui::CollectionViewCellPtr FriendDynamicTableCell::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                         const ui::IndexPath& indexPath) {
    auto item = BasisCollectionItem::nibCellWithCollectionView<FriendDynamicContentItem>(&collectionView, indexPath);
    auto shown = post();
    if (!item || !shown) return item;
    // Storing the post as the item's entity is what lets a late duration answer be matched to it
    // below.
    item->parseEntity(shown);
    const auto at = static_cast<std::size_t>(indexPath.item());
    // A reply with fewer thumbnails than pictures shows the placeholder for the missing ones.
    item->showPicture(at < shown->imgs_thumb.size() ? shown->imgs_thumb[at] : std::string());
    item->videoAboutView()->setHidden(!shown->isvideo);
    if (!shown->isvideo) return item;
    std::weak_ptr<FriendDynamicContentItem> weakItem = item;
    std::weak_ptr<DynamicContentModel> weakPost = shown;
    // The call returns a value at once and may answer again through the callback. Weak references
    // keep a pending answer from prolonging the life of the item or the post.
    const uint64_t known = shown->video_timeCount([weakItem, weakPost](uint64_t seconds) {
        auto filled = weakItem.lock();
        auto answered = weakPost.lock();
        // The item may show another post by now: only its own post's answer is written.
        if (filled && answered && filled->entity() == answered)
            filled->videoTimeCountLabel()->setText(FeedViewSupport::durationText(seconds));
    });
    // Written without waiting for the callback, so a reused item does not go on showing the former
    // post's duration; a value of 0 reads "00:00".
    item->videoTimeCountLabel()->setText(FeedViewSupport::durationText(known));
    item->setHandlePlayerVideo([weak = weakSelf<FriendDynamicTableCell>()](ui::Button&) {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate_.lock()) delegate->playTheVideoAtIndexPath(self->indexPath_);
    });
    return item;
}

void FriendDynamicTableCell::didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
    auto shown = post();
    if (!shown) return;
    if (shown->isvideo) {
        // The stored indexPath_ is the post's place in the host's list, while the parameter is
        // only the item's place inside this grid.
        if (auto delegate = delegate_.lock()) delegate->playTheVideoAtIndexPath(indexPath_);
        return;
    }
    // The browser gets imgs, not the thumbnails. Items are counted from imgs as well, so the
    // tapped item's number is also the index of its full picture.
    photoBrowser_ = kits::PhotoBrowser::create(shown->imgs, indexPath.item(), collectionView.cellForItemAtIndexPath(indexPath));
    photoBrowser_->setDelegate(weakSelf<FriendDynamicTableCell>());
    photoBrowser_->show();
}

ui::ViewPtr FriendDynamicTableCell::photoBrowserViewToShrinkInto(kits::PhotoBrowser&, int index) {
    // The index is checked against the current item count, since the cell may have been given
    // another post after the browser opened; null means there is no view to shrink into.
    if (!contentCollectionView_ || index < 0 || index >= numberOfItemsInSection(*contentCollectionView_, 0)) return nullptr;
    return contentCollectionView_->cellForItemAtIndexPath(ui::IndexPath::forItem(index, 0));
}

bool FriendDynamicTableCell::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch) {
    // Only the grid's own background: items and the play button take their touches.
    return touch.view.lock() == contentCollectionView_;
}

void FriendDynamicTableCell::tapCollectionViewEvents() {
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (isOneCoverVideo()) {
        delegate->playTheVideoAtIndexPath(indexPath_);
    } else {
        delegate->didTableSelectCellWithIndexPath(indexPath_);
    }
}

}  // namespace vyx
