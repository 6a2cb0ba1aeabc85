#pragma once
// A button of a navigation bar: a text, an image or a view of the screen's own, with the
// action a tap runs. Screens put them into their navigation item; the bar shows the top
// screen's items (a text or image item as a button it makes, a custom view as it is).
//
//   auto back = BarButtonItem::withImage(Image::named("navigation_icon_blackback"),
//                                        BarButtonItemStyle::Plain, [weak](BarButtonItem&) { ... });
//   navigationItem()->setLeftBarButtonItems({back});
//
// Threading: main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace vyx::ui {

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem : public core::Object {
public:
    using Action = std::function<void(BarButtonItem& sender)>;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style, Action action);
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                    Action action);
    // The view handles its own touches; the item has no action.
    static std::shared_ptr<BarButtonItem> withCustomView(ViewPtr view);

    const std::string& title() const { return title_; }
    const std::shared_ptr<Image>& image() const { return image_; }
    const ViewPtr& customView() const { return customView_; }
    BarButtonItemStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Attributes of the title in a control state; a state without its own uses Normal's.
    void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
    TextAttributes titleTextAttributes(ControlState state) const;

    // What a tap on the item's button does; nothing while disabled.
    void sendAction();

    BarButtonItem(std::string title, std::shared_ptr<Image> image, ViewPtr customView, BarButtonItemStyle style,
                  Action action);

private:
    std::string title_;
    std::shared_ptr<Image> image_;
    ViewPtr customView_;
    BarButtonItemStyle style_;
    Action action_;
    bool enabled_ = true;
    std::map<ControlState, TextAttributes> titleAttributes_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace vyx::ui
