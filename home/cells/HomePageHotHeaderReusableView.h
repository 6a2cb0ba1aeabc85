#pragma once
// A named grid section header of the home lists. No list makes it yet.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisCollectionReusableView.h"
#include "platform/ui/Label.h"

namespace vyx {

class HomePageHotHeaderReusableView : public BasisCollectionReusableView {
public:
    explicit HomePageHotHeaderReusableView(const ui::Rect& frame = {});

    const std::shared_ptr<ui::Label>& sectionNameLabel() const { return sectionNameLabel_; }
    const std::string& sectionName() const { return sectionName_; }
    void setSectionName(const std::string& sectionName);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> sectionNameLabel_;
    std::string sectionName_;
};

}  // namespace vyx
