/*
 * Turns a pull on a list into a refresh through a strip placed above the content. During a drag,
 * listDidScroll moves the state between Idle and Pulling; a release in Pulling makes room for the
 * strip and starts the refresh. Leaving Refreshing goes through stateDidChange, which gives that
 * room back and swaps the spinner for the arrow. Refreshes started by simulatePull or
 * beginRefreshing do not change the list's inset.
 */
#include "platform/kits/RefreshHeader.h"

#include "platform/ui/Image.h"

namespace vyx::kits {
namespace refresh_header_cpp {

constexpr double kArrowSize = 15;
constexpr double kArrowLeft = 80;

}  // namespace refresh_header_cpp

std::shared_ptr<RefreshHeader> RefreshHeader::create(Block block) {
    auto header = std::make_shared<RefreshHeader>(std::move(block));
    header->build();
    return header;
}

RefreshHeader::RefreshHeader(Block block) : RefreshComponent(std::move(block), kHeight) {}

void RefreshHeader::build() {
    arrowView_ = ui::ImageView::createWithImage(ui::Image::named("refresh_arrow"));
    indicator_ = ui::ActivityIndicator::create(ui::ActivityIndicatorStyle::Gray);
    indicator_->sizeToFit();
    lastUpdatedTimeLabel_ = ui::Label::create();
    lastUpdatedTimeLabel_->setFont(ui::Font::boldSystemFont(12));
    lastUpdatedTimeLabel_->setTextAlignment(ui::TextAlignment::Center);
    lastUpdatedTimeLabel_->setText("最后更新：无记录");
    addSubview(arrowView_);
    addSubview(indicator_);
    addSubview(lastUpdatedTimeLabel_);
    setTitle("下拉可以刷新", RefreshState::Idle);
    setTitle("松开立即刷新", RefreshState::Pulling);
    setTitle("正在刷新数据中...", RefreshState::Refreshing);
    RefreshComponent::build();
}

void RefreshHeader::install(const std::shared_ptr<ui::ScrollView>& list, const std::shared_ptr<RefreshHeader>& header) {
    if (!list || !header) return;
    // The negative y puts the strip just above the content's origin, out of sight while the list
    // rests at its top.
    header->setFrame({0, -kHeight, list->bounds().width(), kHeight});
    installIn(list, header, 0);
}

std::shared_ptr<RefreshHeader> RefreshHeader::of(const ui::ScrollView& list) {
    return findIn<RefreshHeader>(list);
}

void RefreshHeader::simulatePull() {
    if (isRefreshing()) return;
    setState(RefreshState::Pulling);
    beginRefreshing();
}

void RefreshHeader::listDidScroll(ui::ScrollView& list, ui::ScrollView::ScrollEvent event) {
    if (isRefreshing()) return;
    // Measures how far the content is below its resting place: with a top inset of 20, that place
    // is offset -20, and an offset of -80 means 60 points pulled.
    const double pulled = -(list.contentOffset().y + list.contentInset().top);
    if (event == ui::ScrollView::ScrollEvent::DragEnded) {
        if (state() != RefreshState::Pulling) return;
        // The header stays in view: the content rests below it instead of going back up.
        revealInList(true);
        beginRefreshing();
        return;
    }
    // Without a finger on the list, coasting or an offset set by code must not arm the header.
    if (!list.isDragging()) return;
    // A pull of exactly 54 points is not enough: Pulling needs more, and falling back to 54
    // returns to Idle.
    if (state() == RefreshState::Idle && pulled > kHeight) setState(RefreshState::Pulling);
    else if (state() == RefreshState::Pulling && pulled <= kHeight) setState(RefreshState::Idle);
}

void RefreshHeader::revealInList(bool reveal) {
    auto list = scrollView();
    // revealed_ makes the change happen once in each direction, so repeated calls cannot add or
    // subtract the height twice.
    if (!list || reveal == revealed_) return;
    revealed_ = reveal;
    ui::EdgeInsets inset = list->contentInset();
    // The height is added to or taken from the current inset, which keeps other changes made to it
    // during the refresh.
    inset.top += reveal ? kHeight : -kHeight;
    list->setContentInset(inset);
    const double top = -inset.top;
    // When the room is given back, the offset moves only if it lies above the new top: -54 becomes
    // 0 with no other inset, while a user who has scrolled down to 200 stays there.
    if (reveal || list->contentOffset().y < top) list->setContentOffset({list->contentOffset().x, top});
}

void RefreshHeader::stateDidChange() {
    const bool refreshing = state() == RefreshState::Refreshing;
    if (!refreshing) revealInList(false);
    arrowView_->setHidden(refreshing);
    if (refreshing) {
        indicator_->startAnimating();
    } else {
        indicator_->stopAnimating();
    }
}

void RefreshHeader::layoutSubviews() {
    const ui::Rect area = bounds();
    const bool bothLabels = !stateLabel()->isHidden() && !lastUpdatedTimeLabel_->isHidden();
    // Two visible labels share the 54 points as 27 each; a single one takes the full height.
    const double labelHeight = bothLabels ? area.height() / 2 : area.height();
    stateLabel()->setFrame({0, 0, area.width(), labelHeight});
    lastUpdatedTimeLabel_->setFrame({0, bothLabels ? labelHeight : 0, area.width(), labelHeight});
    // With no labels showing, the arrow and the spinner sit in the middle.
    const bool noLabels = stateLabel()->isHidden() && lastUpdatedTimeLabel_->isHidden();
    const double centreX = noLabels ? area.midX() : refresh_header_cpp::kArrowLeft;
    // The arrow is 15 wide and 30 tall. Centred on x 80 in a 54-point strip, its frame starts at
    // 72.5, 12.
    arrowView_->setFrame({centreX - refresh_header_cpp::kArrowSize / 2, area.midY() - refresh_header_cpp::kArrowSize,
                          refresh_header_cpp::kArrowSize, 2 * refresh_header_cpp::kArrowSize});
    indicator_->setCenter({centreX, area.midY()});
}

}  // namespace vyx::kits
