#pragma once
// What a screen shows in its navigation bar while it is on top: a title or a title view,
// and the bar buttons on the left and on the right. Every view controller owns one
// (ViewController::navigationItem()); the bar follows changes made while it shows it.
//
//   navigationItem()->setTitle("设置");
//   navigationItem()->setRightBarButtonItem(BarButtonItem::withTitle("保存", ...));
//
// Threading: main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace vyx::ui {

class NavigationBar;

class NavigationItem : public core::Object {
public:
    static std::shared_ptr<NavigationItem> create() { return std::make_shared<NavigationItem>(); }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    // Shown in place of the title when set.
    const ViewPtr& titleView() const { return titleView_; }
    void setTitleView(ViewPtr view);

    // Left items run from the bar's left edge inwards, right items from its right edge inwards.
    const std::vector<BarButtonItemPtr>& leftBarButtonItems() const { return leftItems_; }
    void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items);
    BarButtonItemPtr leftBarButtonItem() const { return leftItems_.empty() ? nullptr : leftItems_.front(); }
    void setLeftBarButtonItem(BarButtonItemPtr item);
    const std::vector<BarButtonItemPtr>& rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(std::vector<BarButtonItemPtr> items);
    BarButtonItemPtr rightBarButtonItem() const { return rightItems_.empty() ? nullptr : rightItems_.front(); }
    void setRightBarButtonItem(BarButtonItemPtr item);

private:
    friend class NavigationBar;
    void changed();

    std::string title_;
    ViewPtr titleView_;
    std::vector<BarButtonItemPtr> leftItems_;
    std::vector<BarButtonItemPtr> rightItems_;
    std::function<void()> didChange_;  // set by the bar showing this item
};

using NavigationItemPtr = std::shared_ptr<NavigationItem>;

}  // namespace vyx::ui
