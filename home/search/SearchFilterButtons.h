#pragma once
// The look of the search filters' choice buttons, shared by the search page and the
// constellation page: round-cornered with a thin grey border, and the chosen one of a group
// in the brand purple.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace vyx::SearchFilterButtons {

using Group = std::vector<std::shared_ptr<ui::Button>>;

// A button of a group, titled, tagged and styled as not chosen, running `tapped` with itself
// for as long as `owner` lives.
std::shared_ptr<ui::Button> make(const std::string& title, int tag, const core::ObjectPtr& owner,
                                 std::function<void(ui::Button&)> tapped);
// Every button of the group back to the grey border (and a white background when asked),
// then `chosen` in purple.
void choose(const Group& group, ui::Button& chosen, bool whiteBackgrounds);
// True when the button has the chosen look.
bool isChosen(const ui::Button& button);

}  // namespace vyx::SearchFilterButtons
