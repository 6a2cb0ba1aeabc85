/*
 * Builds the filter choice buttons and switches them between the plain and the chosen look. No
 * separate selected flag is kept: the border colour is itself the state, written when a button is
 * made or chosen and read back by the check. The page that owns a group stores the buttons and
 * passes the whole group in whenever the choice changes.
 */
#include "home/search/SearchFilterButtons.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx::SearchFilterButtons {

namespace search_filter_buttons_cpp {
constexpr const char* kGrey = "#CCCCCC";
// Doubles as the chosen marker that isChosen compares against, so any code that gives a button
// this border colour makes it count as chosen.
constexpr const char* kPurple = "#C471F5";
constexpr double kBorder = 0.5;

void setBorder(ui::Button& button, const char* hex) {
    button.layer()->setBorderWidth(kBorder);
    button.layer()->setBorderColor(HexString::colorWithHexString(hex));
}
}  // namespace search_filter_buttons_cpp

std::shared_ptr<ui::Button> make(const std::string& title, int tag, const core::ObjectPtr& owner,
                                 std::function<void(ui::Button&)> tapped) {
    auto button = ui::Button::create();
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(13));
    button->setTag(tag);
    // Half of the 25 height both pages give these buttons, which makes their ends half circles;
    // change it together with that height.
    button->layer()->setCornerRadius(12.5);
    button->setClipsToBounds(true);
    search_filter_buttons_cpp::setBorder(*button, search_filter_buttons_cpp::kGrey);
    // The handler is added to this button alone, so the sender is a ui::Button and the downcast
    // holds.
    button->addTarget(
        owner, [tapped = std::move(tapped)](ui::Control& sender) { tapped(static_cast<ui::Button&>(sender)); },
        ui::ControlEvent::TouchUpInside);
    return button;
}

// Resets the whole group first and marks the chosen button last, because that button is normally
// in the group and the reverse order would turn its border grey again.
void choose(const Group& group, ui::Button& chosen, bool whiteBackgrounds) {
    using namespace search_filter_buttons_cpp;
    for (const auto& button : group) {
        if (whiteBackgrounds) button->setBackgroundColor(ui::Color::whiteColor());
        setBorder(*button, kGrey);
    }
    setBorder(chosen, kPurple);
    chosen.setBackgroundColor(HexString::colorWithHexString(kPurple).withAlpha(0.2));
}

bool isChosen(const ui::Button& button) {
    // Looks at the border only; the background tint plays no part.
    return button.layer()->borderColor() == HexString::colorWithHexString(search_filter_buttons_cpp::kPurple);
}

}  // namespace vyx::SearchFilterButtons
