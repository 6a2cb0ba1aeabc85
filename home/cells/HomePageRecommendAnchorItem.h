#pragma once
// A cell of the featured row in the hot tab's header: the anchor's cover, avatar and name,
// and "N人观看" with the viewer count as the server sends it while the anchor is on air. It
// fills itself from a hot anchor record; any other record leaves it as it was.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class HomePageRecommendAnchorItem : public BasisCollectionItem {
public:
    explicit HomePageRecommendAnchorItem(const ui::Rect& frame = {});

    const std::shared_ptr<ui::ImageView>& anchorShowImageV() const { return anchorShowImageV_; }
    const std::shared_ptr<ui::ImageView>& showAnchorCoverImageV() const { return showAnchorCoverImageV_; }
    const std::shared_ptr<ui::Label>& showAnchorNameLabel() const { return showAnchorNameLabel_; }
    const std::shared_ptr<ui::Label>& tipicLabel() const { return tipicLabel_; }

    void parseEntity(const core::ObjectPtr& entity) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> anchorShowImageV_;
    std::shared_ptr<ui::ImageView> showAnchorCoverImageV_;
    std::shared_ptr<ui::Label> showAnchorNameLabel_;
    std::shared_ptr<ui::Label> tipicLabel_;
    ui::Size roundedSize_;
};

}  // namespace vyx
