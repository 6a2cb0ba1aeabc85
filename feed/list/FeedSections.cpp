/*
 * Builds the views and pages that post lists share, so that a list supplies just the post, its
 * section and itself as the delegate. Header and footer go through one template that sizes the
 * view to the table's width and fills it from the post; the two page kinds go through another that
 * fills the page before pushing it. Nothing is kept between calls, and the lister travels as a
 * weak_ptr throughout, so a view or page made here does not by itself receive ownership of the
 * list.
 */
#include "feed/list/FeedSections.h"

#include "feed/detail/FriendDynamicDetailVC.h"
#include "feed/player/FriendDynamicPlayerVideoVC.h"
#include "feed/views/FriendDynamicTableCell.h"
#include "feed/views/FriendDynamicTableSectionFooterView.h"
#include "feed/views/FriendDynamicTableSectionHeaderView.h"
#include "foundation/base/BasisTableCell.h"

namespace vyx::FeedSections {
namespace feed_sections_cpp {

// View must offer create(frame), setIndex, setDelegate and setContentModel. The post goes in last,
// when the view already knows its section and delegate.
template <class View>
ui::ViewPtr sectionView(ui::TableView& table, int section, double height, const DynamicContentModel::Ptr& post,
                        std::weak_ptr<FriendDynamicProtocol> lister) {
    // Without a post no view is made at all, so setContentModel is not reached with null from
    // here.
    if (!post) return nullptr;
    auto view = View::create({0, 0, table.bounds().width(), height});
    view->setIndex(section);
    view->setDelegate(std::move(lister));
    view->setContentModel(post);
    return view;
}

// Page must offer create, setDynamicModel, setContentSection and setDelegate. All three are set
// before the push, so the page has its post by the time navigation takes it.
template <class Page>
void push(ui::NavigationController& navigation, const DynamicContentModel::Ptr& post, int64_t section,
          std::weak_ptr<FriendDynamicProtocol> lister) {
    auto page = Page::create();
    page->setDynamicModel(post);
    page->setContentSection(section);
    page->setDelegate(std::move(lister));
    navigation.pushViewController(page, true);
}

}  // namespace feed_sections_cpp

ui::TableViewCellPtr cell(ui::TableView& table, const ui::IndexPath& indexPath, const DynamicContentModel::Ptr& post,
                          std::weak_ptr<FriendDynamicProtocol> lister) {
    // Unlike header and footer, this makes a cell even for a null post and hands the null on to
    // parseEntity.
    auto cell = BasisTableCell::nibCellWithTableView<FriendDynamicTableCell>(&table);
    cell->setDelegate(std::move(lister), indexPath);
    cell->parseEntity(post);
    return cell;
}

ui::ViewPtr header(ui::TableView& table, int section, const DynamicContentModel::Ptr& post,
                   std::weak_ptr<FriendDynamicProtocol> lister) {
    // The height is worked out before sectionView runs its own null test, so the post has to be
    // checked here too; the 0 is then never used.
    return feed_sections_cpp::sectionView<FriendDynamicTableSectionHeaderView>(
        table, section, post ? post->headerViewHeight() : 0, post, std::move(lister));
}

ui::ViewPtr footer(ui::TableView& table, int section, const DynamicContentModel::Ptr& post,
                   std::weak_ptr<FriendDynamicProtocol> lister) {
    return feed_sections_cpp::sectionView<FriendDynamicTableSectionFooterView>(table, section, kFooterHeight, post,
                                                                               std::move(lister));
}

void pushPostPage(PostPage page, ui::NavigationController& navigation, const DynamicContentModel::Ptr& post,
                  int64_t section, std::weak_ptr<FriendDynamicProtocol> lister) {
    // Any value other than Detail takes the player branch, so a new PostPage value needs a branch
    // of its own.
    if (page == PostPage::Detail) {
        feed_sections_cpp::push<FriendDynamicDetailVC>(navigation, post, section, std::move(lister));
    } else {
        feed_sections_cpp::push<FriendDynamicPlayerVideoVC>(navigation, post, section, std::move(lister));
    }
}

}  // namespace vyx::FeedSections
