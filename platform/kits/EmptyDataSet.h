#pragma once
// Stands in for the empty-list placeholder library: a picture over a title (and, when the
// source gives one, a button) that a table or collection view shows in place of its rows
// while it has none. The placeholder is a view of its own inside the list, behind the rows;
// the list's owner (or the list itself) is its source and delegate.
//
//   auto placeholder = kits::EmptyDataSetView::install(table);
//   placeholder->setSource(weakSelf<OrdersVC>());       // OrdersVC : kits::EmptyDataSetSource
//   table->reloadData(); placeholder->reloadEmptyDataSet();
//
// When it shows: the list has no rows or items (a table's rows, a collection view's items,
// over all sections; any other scroll view counts as empty) and a source is set. The library
// notices reloads by itself; here reloadEmptyDataSet asks again, and listDidLayout (for list
// classes to call from their layout pass) asks again only when the count has changed.
//
// Layout: the placeholder covers the list's bounds. Picture, title and button are stacked
// kVerticalSpace apart and centred as one block on the list's centre, moved down by the
// source's vertical offset. The title wraps within the list's width less kTitleInset on
// each side.
//
// Touches: only the block (picture and title) and the button take touches; a touch anywhere
// else on the placeholder goes to the list as if the placeholder were not there. A tap on the
// block tells the delegate emptyDataSetDidTapView, the button emptyDataSetDidTapButton.
//
// Threading: main thread only.

#include <memory>
#include <optional>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace vyx::kits {

// What the placeholder shows. Every answer is optional: nothing answered shows nothing.
class EmptyDataSetSource {
public:
    virtual ~EmptyDataSetSource() = default;
    virtual ui::ImagePtr imageForEmptyDataSet(ui::ScrollView& /*list*/) { return nullptr; }
    virtual std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView& /*list*/) {
        return std::nullopt;
    }
    virtual ui::ImagePtr buttonImageForEmptyDataSet(ui::ScrollView& /*list*/, ui::ControlState /*state*/) {
        return nullptr;
    }
    // Points the block moves down from the list's centre (negative: up).
    virtual double verticalOffsetForEmptyDataSet(ui::ScrollView& /*list*/) { return 0; }
};

class EmptyDataSetDelegate {
public:
    virtual ~EmptyDataSetDelegate() = default;
    virtual void emptyDataSetDidTapView(ui::ScrollView& /*list*/, ui::View& /*view*/) {}
    virtual void emptyDataSetDidTapButton(ui::ScrollView& /*list*/, ui::Button& /*button*/) {}
};

class EmptyDataSetView : public ui::View {
public:
    static constexpr double kVerticalSpace = 11;
    static constexpr double kTitleInset = 20;

    // Puts a hidden placeholder behind everything in the list, replacing one already there.
    static std::shared_ptr<EmptyDataSetView> install(const std::shared_ptr<ui::ScrollView>& list);
    static std::shared_ptr<EmptyDataSetView> findIn(const ui::ScrollView& list);
    EmptyDataSetView();

    std::shared_ptr<EmptyDataSetSource> source() const { return source_.lock(); }
    void setSource(std::weak_ptr<EmptyDataSetSource> source) { source_ = std::move(source); }
    std::shared_ptr<EmptyDataSetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<EmptyDataSetDelegate> delegate) { delegate_ = std::move(delegate); }

    // Counts the list's rows again, and shows (asking the source afresh) or hides.
    void reloadEmptyDataSet();
    // Follows the list's size, and reloads when the count differs from the last reload's.
    void listDidLayout();
    bool isShowing() const { return !isHidden(); }

    // The rows or items of the list, over all sections.
    static int itemCount(ui::ScrollView& list);

    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Button>& button() const { return button_; }

    std::shared_ptr<ui::View> hitTest(ui::Point point) override;

protected:
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<ui::ScrollView> list() const;
    void tappedView();
    void tappedButton();

    std::weak_ptr<EmptyDataSetSource> source_;
    std::weak_ptr<EmptyDataSetDelegate> delegate_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Button> button_;
    double verticalOffset_ = 0;
    std::optional<int> countAtReload_;
};

}  // namespace vyx::kits
