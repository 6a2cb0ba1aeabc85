#pragma once
// The search page's bar: a white rounded box with the search icon and the text field for a
// user number or nickname, and a cancel button beside it. Every change of the text goes to
// the delegate; the return key only closes the keyboard, since only the page's search
// button searches. It is always as wide as the screen less 18 and 44 high.
//
//   auto bar = SearchNavigationView::create();
//   bar->setDelegate(weakSelf<SearchVC>());
//   setNavTitle(bar);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace vyx {

class SearchNavigationView;

class SearchNavigationViewDelegate {
public:
    virtual ~SearchNavigationViewDelegate() = default;
    virtual void goBack() {}
    virtual void searchNavigationView(SearchNavigationView& /*bar*/, const std::string& /*text*/) {}
};

class SearchNavigationView : public BasisView, public ui::TextFieldDelegate {
public:
    static std::shared_ptr<SearchNavigationView> create();
    SearchNavigationView();
    ~SearchNavigationView() override;

    void setDelegate(const std::weak_ptr<SearchNavigationViewDelegate>& delegate) { delegate_ = delegate; }
    // The field, made on first use.
    const std::shared_ptr<ui::TextField>& searchTF();
    const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }

    bool textFieldShouldReturn(ui::TextField& field) override;

private:
    // Builds the box and the cancel button and starts listening to the field's changes.
    void initializeUserInterface() override;

    std::weak_ptr<SearchNavigationViewDelegate> delegate_;
    std::shared_ptr<ui::TextField> searchTF_;
    std::shared_ptr<ui::Button> cancelButton_;
};

}  // namespace vyx
