#pragma once
// The top bar of a user's page: back, the user's name, the guard button (others' pages only)
// and the more button (selected on one's own page). It starts out of sight above the
// screen, at (0, -H, W, H) with H the top bar height; the page slides it in and out. Taps go
// to the delegate when there is one.
//
//   navigationView_ = SeeUserNavigationView::create();
//   navigationView_->setDelegate(weakSelf<SeeUserVC>());
//   navigationView_->setISSelf(own);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx {

class SeeUserNavigationView;

class SeeUserNavigationViewDelegate {
public:
    virtual ~SeeUserNavigationViewDelegate() = default;
    virtual void goBack() {}
    virtual void seeUserNavigationViewWithOpenGuardBtn(SeeUserNavigationView&, ui::Button&) {}
    virtual void seeUserNavigationViewWithActionBtn(SeeUserNavigationView&, ui::Button&) {}
};

class SeeUserNavigationView : public BasisView {
public:
    static std::shared_ptr<SeeUserNavigationView> create();
    SeeUserNavigationView();

    void setDelegate(std::weak_ptr<SeeUserNavigationViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& nameTitle() const { return nameTitle_; }
    void setNameTitle(const std::string& name);
    bool iSSelf() const { return iSSelf_; }
    // Hides the guard button and selects the more button on one's own page.
    void setISSelf(bool own);
    void setActionBtnSelect(bool selected) { moreBtn_->setSelected(selected); }

    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Button>& backBtn() const { return backBtn_; }
    const std::shared_ptr<ui::Button>& moreBtn() const { return moreBtn_; }
    const std::shared_ptr<ui::Button>& guardBtn() const { return guardBtn_; }

    void initializeUserInterface() override;

private:
    std::weak_ptr<SeeUserNavigationViewDelegate> delegate_;
    std::string nameTitle_;
    bool iSSelf_ = false;
    std::shared_ptr<ui::Label> nameLabel_ = ui::Label::create();
    std::shared_ptr<ui::Button> backBtn_ = ui::Button::create();
    std::shared_ptr<ui::Button> moreBtn_ = ui::Button::create();
    std::shared_ptr<ui::Button> guardBtn_ = ui::Button::create();
};

}  // namespace vyx
