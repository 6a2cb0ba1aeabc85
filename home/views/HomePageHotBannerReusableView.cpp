/*
 * Stacks a banner carousel, three tiles, a titled row and a ticker, and serves as data source or
 * delegate to them. Child views are built on first use by setupUI; the setters store a list first
 * and then reload or lay out, since the children read the stored lists back through the callbacks.
 * The carousel and ticker heights are kept as state by setBanners and setBroadcasts, and
 * layoutSubviews stacks the frames from them. Taps come back as an index or a record and leave
 * through one of two delegate overloads.
 */
#include "home/views/HomePageHotBannerReusableView.h"

#include <algorithm>
#include <string>

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "home/cells/HomePageRecommendAnchorItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace home_page_hot_banner_reusable_view_cpp {

constexpr double kMargin = 10;
constexpr double kCarouselTop = 6;
constexpr double kTileGap = 8;
constexpr double kTitleGap = 18;
constexpr double kTitleHeight = 15;
constexpr double kRowGap = 8;
constexpr double kRowHeight = 150;
constexpr double kTickerHeight = 32;
constexpr double kPageCornerRadius = 4;
constexpr int kFeaturedCount = 3;

double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }
// The height keeps a 345 : 120 shape: a width of 375 gives about 130.43.
double bannerHeight(double width) { return width * 120 / 345; }
// The 36 is two outer margins of 10 and two gaps of 8, so a 375 wide screen gives (375 - 36) / 3 =
// 113. It has to change together with kMargin and kTileGap.
double tileSide() { return (screenWidth() - 36) / 3; }

}  // namespace home_page_hot_banner_reusable_view_cpp

// Adds up the same pieces that layoutSubviews stacks, so a change to one needs the same change in
// the other, or the header's frame no longer ends where the ticker does. At 375 wide with both
// lists filled: 12 + 130.43 for the carousel, 226 + 8 for the tiles, 18 + 15 + 8 + 150 for the
// title and row, and 32 for the ticker, about 599.43. The two gaps of 6 around the carousel stay
// even without banners.
double HomePageHotBannerReusableView::calcCellHeight(const Banners& banners, const Banners& broadcastContents) {
    using namespace home_page_hot_banner_reusable_view_cpp;
    const double carousel = kCarouselTop * 2 + (banners.empty() ? 0 : bannerHeight(screenWidth()));
    return carousel + 2 * tileSide() + kTileGap + kTitleGap + kTitleHeight + kRowGap + kRowHeight +
           (broadcastContents.empty() ? 0 : kTickerHeight);
}

// Runs from layout, the setters and the accessors rather than from the constructor, because the
// children take weak references to this header and those need a shared_ptr that owns it.
void HomePageHotBannerReusableView::setupUI() {
    using namespace home_page_hot_banner_reusable_view_cpp;
    if (built_) return;
    // Set before the work starts, so a call that comes back in while the views are being made
    // returns at once and cannot build a second set.
    built_ = true;
    bView_ = ui::View::create();
    bView_->setBackgroundColor(ui::Color::whiteColor());
    addSubview(bView_);

    pageFlowView_ = kits::PagedCarousel::create();
    pageFlowView_->setBackgroundColor(ui::Color::whiteColor());
    pageFlowView_->setMinimumPageAlpha(0.1);
    pageFlowView_->setEndless(true);
    pageFlowView_->setVertical(false);
    pageFlowView_->setAutoScroll(true);
    pageFlowView_->setDataSource(weakSelf<HomePageHotBannerReusableView>());
    pageFlowView_->setDelegate(weakSelf<HomePageHotBannerReusableView>());

    leftTopView_ = makeTile(false);
    leftButtomView_ = makeTile(false);
    rightMaxView_ = makeTile(true);

    recommentBtn_ = ui::Button::create(ui::ButtonType::Custom);
    recommentBtn_->setImage(ui::Image::named("homepage_icon_like2"), ui::ControlState::Normal);
    recommentBtn_->setTitle(" 精选推荐", ui::ControlState::Normal);
    recommentBtn_->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    recommentBtn_->setTitleFont(ui::Font::systemFont(14, ui::FontWeight::Medium));
    recommentBtn_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    recommentBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);

    auto layout = ui::FlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    layout->setSectionInset({0, 0, 0, 0});
    // In a horizontal flow this is the gap between neighbouring cells. Three cells take 3 * 120 +
    // 2 * 8 = 376, a little more than the 355 the row has on a 375 wide screen, so the row still
    // scrolls.
    layout->setMinimumLineSpacing(8);
    layout->setItemSize({120, kRowHeight});
    recommendCollectionView_ = ui::CollectionView::create({}, layout);
    recommendCollectionView_->setBackgroundColor(ui::Color::whiteColor());
    recommendCollectionView_->setShowsVerticalScrollIndicator(false);
    recommendCollectionView_->setShowsHorizontalScrollIndicator(false);
    recommendCollectionView_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    recommendCollectionView_->setDataSource(weakSelf<HomePageHotBannerReusableView>());
    recommendCollectionView_->setDelegate(weakSelf<HomePageHotBannerReusableView>());

    // Made with an empty frame; the ticker's carousel gets its size once layoutSubviews gives the
    // view a height.
    broadcastView_ = HomePageBroadcastView::create();
    broadcastView_->setDelegate(weakSelf<HomePageHotBannerReusableView>());

    for (const ui::ViewPtr& view : {ui::ViewPtr(pageFlowView_), ui::ViewPtr(leftTopView_), ui::ViewPtr(leftButtomView_),
                                    ui::ViewPtr(rightMaxView_), ui::ViewPtr(recommentBtn_),
                                    ui::ViewPtr(recommendCollectionView_), ui::ViewPtr(broadcastView_)}) {
        bView_->addSubview(view);
    }
}

std::shared_ptr<HomePageRecommendAnchorView> HomePageHotBannerReusableView::makeTile(bool isMaxView) {
    auto tile = HomePageRecommendAnchorView::create();
    tile->setIsMaxView(isMaxView);
    tile->setDelegate(weakSelf<HomePageHotBannerReusableView>());
    return tile;
}

void HomePageHotBannerReusableView::layoutSubviews() {
    using namespace home_page_hot_banner_reusable_view_cpp;
    BasisCollectionReusableView::layoutSubviews();
    // Layout can come before any setter or accessor has been called, and the frames below need the
    // views.
    setupUI();
    const double width = screenWidth();
    const double tile = tileSide();
    bView_->setFrame(bounds());
    pageFlowView_->setFrame({0, kCarouselTop, width, carouselHeight_});
    // The second kCarouselTop is the gap under the carousel. With no banners the tiles start at 6
    // + 0 + 6 = 12.
    const double tilesTop = kCarouselTop + carouselHeight_ + kCarouselTop;
    leftTopView_->setFrame({kMargin, tilesTop, tile, tile});
    leftButtomView_->setFrame({kMargin, tilesTop + tile + kTileGap, tile, tile});
    const double rightLeft = kMargin + tile + kTileGap;
    // The large tile fills what is left up to the right margin and spans both small tiles. At 375
    // wide it starts at 131 and is 234 wide and 2 * 113 + 8 = 234 high, a square.
    rightMaxView_->setFrame({rightLeft, tilesTop, width - kMargin - rightLeft, 2 * tile + kTileGap});
    const double titleTop = tilesTop + 2 * tile + kTileGap + kTitleGap;
    recommentBtn_->setFrame({kMargin, titleTop, width - 2 * kMargin, kTitleHeight});
    const double rowTop = titleTop + kTitleHeight + kRowGap;
    recommendCollectionView_->setFrame({kMargin, rowTop, width - 2 * kMargin, kRowHeight});
    // No gap here: the ticker sits directly under the row, and its bottom edge is the header's
    // full height.
    broadcastView_->setFrame({0, rowTop + kRowHeight, width, tickerHeight_});
}

// Each accessor builds first through the comma operator and then returns the field, so a caller
// gets a view even before the first layout.
const std::shared_ptr<ui::View>& HomePageHotBannerReusableView::bView() { return setupUI(), bView_; }
const std::shared_ptr<kits::PagedCarousel>& HomePageHotBannerReusableView::pageFlowView() {
    return setupUI(), pageFlowView_;
}
const std::shared_ptr<HomePageRecommendAnchorView>& HomePageHotBannerReusableView::leftTopView() {
    return setupUI(), leftTopView_;
}
const std::shared_ptr<HomePageRecommendAnchorView>& HomePageHotBannerReusableView::leftButtomView() {
    return setupUI(), leftButtomView_;
}
const std::shared_ptr<HomePageRecommendAnchorView>& HomePageHotBannerReusableView::rightMaxView() {
    return setupUI(), rightMaxView_;
}
const std::shared_ptr<ui::Button>& HomePageHotBannerReusableView::recommentBtn() { return setupUI(), recommentBtn_; }
const std::shared_ptr<ui::CollectionView>& HomePageHotBannerReusableView::recommendCollectionView() {
    return setupUI(), recommendCollectionView_;
}
const std::shared_ptr<HomePageBroadcastView>& HomePageHotBannerReusableView::broadcastView() {
    return setupUI(), broadcastView_;
}

void HomePageHotBannerReusableView::setBanners(Banners banners) {
    banners_ = std::move(banners);
    setupUI();
    // The carousel asks numberOfPagesInCarousel and cellForPageAtIndex, which read banners_, so
    // the list has to be in place by now.
    pageFlowView_->reloadData();
    // Uses the full screen width, as calcCellHeight does, and not the narrower page width from
    // sizeForPageInCarousel.
    carouselHeight_ = banners_.empty() ? 0 : home_page_hot_banner_reusable_view_cpp::bannerHeight(
                                                 home_page_hot_banner_reusable_view_cpp::screenWidth());
    setNeedsLayout();
    layoutIfNeeded();
}

void HomePageHotBannerReusableView::setTopAnchorContents(Anchors topAnchorContents) {
    topAnchorContents_ = std::move(topAnchorContents);
    // Any other count is still stored and returned by topAnchorContents, but the tiles keep the
    // anchors they had.
    if (topAnchorContents_.size() != 3) return;
    leftTopView()->setHotModel(topAnchorContents_[0]);
    leftButtomView()->setHotModel(topAnchorContents_[1]);
    rightMaxView()->setHotModel(topAnchorContents_[2]);
}

void HomePageHotBannerReusableView::setRecommends(Anchors recommends) {
    // The whole list is kept; numberOfItemsInSection does the limiting.
    recommends_ = std::move(recommends);
    recommendCollectionView()->reloadData();
}

void HomePageHotBannerReusableView::setBroadcasts(Banners broadcasts) {
    broadcasts_ = std::move(broadcasts);
    setupUI();
    if (broadcasts_.empty()) {
        // The old titles stay in the collapsed ticker. A late tap on one does nothing, because
        // broadcastView checks the index against the now empty broadcasts_.
        tickerHeight_ = 0;
    } else {
        std::vector<std::string> titles;
        // A null line becomes an empty title instead of being skipped, so that a tapped index
        // still points to the same place in broadcasts_.
        for (const auto& line : broadcasts_) titles.push_back(line ? line->title : std::string());
        broadcastView_->setTitleGroup(std::move(titles));
        tickerHeight_ = home_page_hot_banner_reusable_view_cpp::kTickerHeight;
    }
    setNeedsLayout();
    layoutIfNeeded();
}

int HomePageHotBannerReusableView::numberOfPagesInCarousel(kits::PagedCarousel&) {
    return static_cast<int>(banners_.size());
}

ui::Size HomePageHotBannerReusableView::sizeForPageInCarousel(kits::PagedCarousel&) {
    using namespace home_page_hot_banner_reusable_view_cpp;
    // Pages are inset by the margin on both sides: at 375 wide a page is 355 by about 123.48.
    const double width = screenWidth() - 2 * kMargin;
    return {width, bannerHeight(width)};
}

ui::ViewPtr HomePageHotBannerReusableView::cellForPageAtIndex(kits::PagedCarousel& carousel, int index) {
    // The cast gives null both when there is no page to reuse and when it is of another type;
    // either way a new one is made, and the rounding is set up just that once.
    auto page = std::dynamic_pointer_cast<ui::ImageView>(carousel.dequeueReusableCell());
    if (!page) {
        page = ui::ImageView::create();
        page->layer()->setCornerRadius(home_page_hot_banner_reusable_view_cpp::kPageCornerRadius);
        page->setClipsToBounds(true);
    }
    // An index outside the list throws std::out_of_range here, unlike the tap handlers, which
    // ignore one.
    const auto& banner = banners_.at(index);
    page->setImageWithURL(banner ? banner->picSrc : std::string(), CutHelp::getRandomColorPlaceholderImage());
    return page;
}

void HomePageHotBannerReusableView::didSelectPage(kits::PagedCarousel&, int index) {
    if (index < 0 || index >= static_cast<int>(banners_.size())) return;
    // True marks a banner and false a ticker line, since both use the same overload. A null record
    // in the list is passed on as null, so the delegate has to check it.
    if (auto delegate = delegate_.lock()) delegate->hotLiveBannerView(*this, index, banners_[index], true);
}

int HomePageHotBannerReusableView::numberOfItemsInSection(ui::CollectionView&, int) {
    return std::min(static_cast<int>(recommends_.size()), home_page_hot_banner_reusable_view_cpp::kFeaturedCount);
}

ui::CollectionViewCellPtr HomePageHotBannerReusableView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                               const ui::IndexPath& indexPath) {
    auto cell = BasisCollectionItem::nibCellWithCollectionView<HomePageRecommendAnchorItem>(&collectionView, indexPath);
    // A reused cell can still carry another anchor, so it is filled again each time it is handed
    // out.
    if (cell && indexPath.item() < static_cast<int>(recommends_.size())) cell->parseEntity(recommends_[indexPath.item()]);
    return cell;
}

void HomePageHotBannerReusableView::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    if (indexPath.item() >= static_cast<int>(recommends_.size())) return;
    // The row shows the front of recommends_, so the item number is also the index in the full
    // list.
    if (auto delegate = delegate_.lock()) delegate->hotLiveBannerView(*this, recommends_[indexPath.item()]);
}

// Tiles and row cells share this overload, so the delegate cannot tell which was tapped. A tile
// without an anchor reports null.
void HomePageHotBannerReusableView::anchorView(HomePageRecommendAnchorView&,
                                               const std::shared_ptr<HomePage_HotModel>& anchorDetail) {
    if (auto delegate = delegate_.lock()) delegate->hotLiveBannerView(*this, anchorDetail);
}

void HomePageHotBannerReusableView::broadcastView(HomePageBroadcastView&, int clickedTitles) {
    if (clickedTitles < 0 || clickedTitles >= static_cast<int>(broadcasts_.size())) return;
    if (auto delegate = delegate_.lock()) {
        delegate->hotLiveBannerView(*this, clickedTitles, broadcasts_[clickedTitles], false);
    }
}

}  // namespace vyx
