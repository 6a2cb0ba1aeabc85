#pragma once
// The back, guard and more buttons that a user's page shows twice: over the photos of its
// header and on its sliding top bar. The more button has a second look for one's own page
// (selected), where it opens profile editing instead of the report sheet.
//
//   styleSeeUserBarButtons(*backBtn_, *guardBtn_, *moreBtn_);
//
// Threading: main thread only.

#include "platform/ui/Button.h"

namespace vyx {

inline constexpr double kSeeUserBarButtonSide = 44;

void styleSeeUserBarButtons(ui::Button& back, ui::Button& guard, ui::Button& more);

}  // namespace vyx
