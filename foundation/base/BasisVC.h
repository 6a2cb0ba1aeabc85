#pragma once
// The base of every screen of the app. It fixes the order in which a screen loads its data
// and builds its views, gives every pushed screen the same back button, draws the thin line
// under the navigation bar, and carries the page counter that list screens page with.
//
// A screen overrides the four hooks, not viewDidLoad (an override of viewDidLoad calls the
// base first). They run once, when the view loads, in this order:
//   setupNavigationBarLine -> initializeUserSource -> initializeUserInterface -> initializeNavigationBar
//
//   class FansListVC : public BasisVC {
//       void initializeUserSource() override { load(page()); }        // views come lazily
//       void initializeUserInterface() override { view()->addSubview(table()); }
//       void initializeNavigationBar() override { setNavTitle("粉丝"); }
//   };
//
// Each time a screen that is not the first of its stack is about to appear, its left bar
// items are replaced by the back button (white picture and title while a user is logged in,
// black picture and "2b2b2b" title otherwise); a screen that wants other left items sets
// them after the base's viewWillAppear. A screen stops observing every notification when it
// is released.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace vyx {

inline constexpr int kNavigationBarLineTag = 101;

class BasisVC : public ui::ViewController {
public:
    static std::shared_ptr<BasisVC> create() { return std::make_shared<BasisVC>(); }
    ~BasisVC() override;

    // The next list page to ask the server for: 1 once the view has loaded.
    int page() const { return page_; }
    void setPage(int page) { page_ = page; }
    // The line under the navigation bar, shared by every screen shown in that bar; empty for
    // a screen that had no navigation controller when its view loaded.
    const ui::ViewPtr& navigationBarLine() const { return navigationBarLine_; }

    // --- Hooks, in the order the view's loading runs them ---
    virtual void setupNavigationBarLine();
    virtual void initializeUserSource() {}
    virtual void initializeUserInterface() {}
    virtual void initializeNavigationBar() {}
    // True switches the full-screen back swipe off for this screen.
    virtual bool cancelPanGestureBackAction() { return false; }
    // True hides the line under the navigation bar while this screen is shown.
    virtual bool hidesNavigationBarLine() const { return false; }

    // A text becomes the navigation item's title, a view its title view, a picture an image
    // view (sized to the picture) as the title view. Nothing (a null view or picture) leaves
    // the title as it is.
    void setNavTitle(const std::string& title);
    void setNavTitle(const ui::ViewPtr& titleView);
    void setNavTitle(const ui::ImagePtr& picture);

    // The back button: a picture item and a text item with `title`, both running
    // goBackLastVc. `isWhiteBackIcon` is not consulted: the login state picks the colours.
    void addNavigationBackIconTitle(const std::string& title, bool isWhiteBackIcon);
    // Closes the keyboard, then dismisses a screen that is alone on its stack (or has none)
    // or pops a screen that is the top of its stack; a screen below the top does nothing.
    virtual void goBackLastVc();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    int page_ = 0;
    ui::ViewPtr navigationBarLine_;
};

}  // namespace vyx
