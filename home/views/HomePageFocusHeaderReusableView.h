#pragma once
// A section header of a followed-anchors grid: a picture and the section's name. The
// on-air section ("你关注的主播正在直播") shows the animated on-air picture, the followed one
// ("已关注主播") the follow icon, any other name a random-colour picture. Nothing in the app
// makes it yet.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisCollectionReusableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class HomePageFocusHeaderReusableView : public BasisCollectionReusableView {
public:
    explicit HomePageFocusHeaderReusableView(const ui::Rect& frame = {});

    const std::shared_ptr<ui::ImageView>& tipicImageV() const { return tipicImageV_; }
    const std::shared_ptr<ui::Label>& sectionNameLabel() const { return sectionNameLabel_; }
    const std::string& sectionName() const { return sectionName_; }
    void setSectionName(const std::string& sectionName);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> tipicImageV_;
    std::shared_ptr<ui::Label> sectionNameLabel_;
    std::string sectionName_;
};

// An empty grid section footer; nothing in the app makes it yet.
class HomePageFooterReusableView : public BasisCollectionReusableView {
public:
    using BasisCollectionReusableView::BasisCollectionReusableView;
};

}  // namespace vyx
