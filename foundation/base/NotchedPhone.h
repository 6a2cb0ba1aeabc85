#pragma once
// Whether the app runs on a notched phone: a phone (not a pad) whose main screen's current
// mode is 1125 x 2436, 828 x 1792 or 1242 x 2688 pixels. Screens move their top bar, status
// area, bottom inset and close buttons by it.
//
//   double top = NotchedPhone::isNotchedPhone() ? 44 : 20;
//
// Threading: reads the device profile of the current settings; safe wherever those are.

namespace vyx::NotchedPhone {

bool isNotchedPhone();

}  // namespace vyx::NotchedPhone
