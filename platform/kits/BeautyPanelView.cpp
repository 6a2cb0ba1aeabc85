/*
 * Builds a dark strip with a row of evenly spaced tab labels, and passes user edits on to a
 * delegate. The labels are only drawn: no tap handling is attached to them here.
 */
#include "platform/kits/BeautyPanelView.h"

#include "platform/ui/Font.h"
#include <iterator>

#include "platform/ui/Label.h"

namespace vyx::kits {
namespace beauty_panel_view_cpp {

// The kit's tabs, drawn so a picture of the screen shows the panel.
constexpr const char* kTabs[] = {"美肤", "美型", "滤镜"};
constexpr double kTabHeight = 40;

}  // namespace beauty_panel_view_cpp

std::shared_ptr<BeautyPanelView> BeautyPanelView::create(const ui::Rect& frame) {
    auto panel = std::make_shared<BeautyPanelView>(frame);
    panel->setBackgroundColor(ui::Color::black().withAlpha(0.7));
    // The width is a double, so the division keeps fractions. A 375 point frame gives tabs 125
    // wide at x 0, 125 and 250.
    const double tabWidth = frame.width() / std::size(beauty_panel_view_cpp::kTabs);
    for (std::size_t i = 0; i < std::size(beauty_panel_view_cpp::kTabs); ++i) {
        auto tab = ui::Label::create({i * tabWidth, 0, tabWidth, beauty_panel_view_cpp::kTabHeight});
        tab->setText(beauty_panel_view_cpp::kTabs[i]);
        tab->setTextColor(ui::Color::whiteColor());
        tab->setFont(ui::Font::systemFont(14));
        tab->setTextAlignment(ui::TextAlignment::Center);
        panel->addSubview(tab);
    }
    return panel;
}

void BeautyPanelView::simulateUserChange(const std::function<void(BeautyPanelValues&)>& change) {
    // The edit comes first so that the delegate reads the new values. The delegate is held weakly,
    // and once it is gone the values still change without a call.
    change(values_);
    if (auto listener = delegate()) listener->demoBarBeautyParamChanged();
}

}  // namespace vyx::kits
