#pragma once
// The bar at the top of a navigation controller: it shows the top screen's navigation item
// (title or title view, left and right bar buttons) and carries the bar's look: bar tint,
// title attributes, the shadow line under it and translucency. Screens may add views of
// their own to it (they stay in front of the item views).
//
// Layout: 44 points high; the title (or title view) is centred; left items run from the
// left edge inwards and right items from the right edge inwards, kNavigationBarItemMargin
// apart and from the edges. A text item is as wide as its title plus the margin, an image
// item as its image plus the margin, a custom view keeps its own size; all are centred
// vertically.
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace vyx::ui {

inline constexpr double kNavigationBarHeight = 44;
inline constexpr double kNavigationBarItemMargin = 8;

class NavigationBar : public View {
public:
    static std::shared_ptr<NavigationBar> create(const Rect& frame = {});
    explicit NavigationBar(const Rect& frame = {});
    ~NavigationBar() override;

    const std::optional<Color>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<Color> color) { barTintColor_ = std::move(color); }
    const TextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(const TextAttributes& attributes);
    // The line under the bar; empty is the platform's hairline, an image of size zero none.
    const std::shared_ptr<Image>& shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<Image> image) { shadowImage_ = std::move(image); }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    // The item shown: the top screen's.
    const NavigationItemPtr& topItem() const { return topItem_; }
    void setTopItem(NavigationItemPtr item);

    // The views made for the top item's title and buttons, for tests and screen dumps.
    const ViewPtr& titleItemView() const { return titleItemView_; }
    const std::vector<ViewPtr>& leftItemViews() const { return leftItemViews_; }
    const std::vector<ViewPtr>& rightItemViews() const { return rightItemViews_; }

protected:
    void layoutSubviews() override;

private:
    void rebuildItemViews();
    void removeItemViews();
    ViewPtr makeItemView(const BarButtonItemPtr& item);

    std::optional<Color> barTintColor_;
    TextAttributes titleAttributes_;
    std::shared_ptr<Image> shadowImage_;
    bool translucent_ = true;
    NavigationItemPtr topItem_;
    ViewPtr titleItemView_;
    std::vector<ViewPtr> leftItemViews_;
    std::vector<ViewPtr> rightItemViews_;
};

}  // namespace vyx::ui
