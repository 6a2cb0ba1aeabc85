#pragma once
// The page of all twelve constellations ("选择星座"), pushed from the search page for a
// noble. A tap marks the constellation as chosen, hands its title and index (the button's
// tag) to the delegate and goes back.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"
#include "home/search/SearchFilterButtons.h"

namespace vyx {

class SearchMoreXZVCDelegate {
public:
    virtual ~SearchMoreXZVCDelegate() = default;
    virtual void userSelectXZTitle(const std::string& title, int index) = 0;
};

class SearchMoreXZVC : public BasisVC {
public:
    static std::shared_ptr<SearchMoreXZVC> create() { return std::make_shared<SearchMoreXZVC>(); }

    void setDelegate(const std::weak_ptr<SearchMoreXZVCDelegate>& delegate) { delegate_ = delegate; }
    // The constellation buttons, tagged with their index from 0, made with the view.
    const SearchFilterButtons::Group& allXZBtns() const { return allXZBtns_; }

    // The twelve names in index order; the search page shows the first of them itself.
    static const std::vector<std::string>& constellations();

    void initializeUserInterface() override;
    void initializeNavigationBar() override;

private:
    void xzClicked(ui::Button& button);

    std::weak_ptr<SearchMoreXZVCDelegate> delegate_;
    SearchFilterButtons::Group allXZBtns_;
};

}  // namespace vyx
