#pragma once
// One item of a collection view. Items put their subviews into contentView, which always
// fills the cell; the collection view sets the highlighted and selected states as the user
// touches the item.
//
//   class GiftItem : public CollectionViewCell {
//   public:
//       explicit GiftItem(const Rect& frame) : CollectionViewCell(frame) { contentView()->addSubview(icon_); }
//   };
//   collection->registerClass<GiftItem>("GiftItem");
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/CollectionReusableView.h"

namespace vyx::ui {

class CollectionViewCell : public CollectionReusableView {
public:
    static std::shared_ptr<CollectionViewCell> create(const Rect& frame = {});
    explicit CollectionViewCell(const Rect& frame = {});

    // Usable from a subclass's constructor (see CellContentView.h).
    const std::shared_ptr<View>& contentView();

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

protected:
    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    std::shared_ptr<View> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

}  // namespace vyx::ui
