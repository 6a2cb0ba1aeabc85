#pragma once
// A cell of a horizontal row of recommended anchors with a follow button: the cover, the
// name, the viewer count ("0" when there is none) and, until the user follows the anchor,
// the follow button. A follow asks the server; its answer is shown as a tip and decides
// the button and the record's `islove`, so a reload keeps the button as the server left it.
// Only HomePageHotRecommendItem makes it, and nothing makes that yet.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class RecommendAnchorItem : public BasisCollectionItem {
public:
    explicit RecommendAnchorItem(const ui::Rect& frame = {});

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& anchorCoverImageV() const { return anchorCoverImageV_; }
    const std::shared_ptr<ui::Label>& anchorNameLabel() const { return anchorNameLabel_; }
    const std::shared_ptr<ui::Button>& focusBtn();
    const std::shared_ptr<ui::Label>& focusNumLabel() const { return focusNumLabel_; }

    // A hot anchor record; any other leaves the cell as it was.
    void parseEntity(const core::ObjectPtr& entity) override;
    // Nothing more while a follow of the cell is on its way.
    void focusAnchorClicked();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> anchorCoverImageV_;
    std::shared_ptr<ui::Label> anchorNameLabel_;
    std::shared_ptr<ui::Button> focusBtn_;
    std::shared_ptr<ui::Label> focusNumLabel_;
    ui::Size roundedSize_;
    bool focusOnItsWay_ = false;
};

}  // namespace vyx
