#pragma once
// Posted (no object) when the viewer has followed the room's anchor from inside the room:
// the top bar and the close card turn their follow buttons on it.

namespace vyx {

inline constexpr const char* LiveRoomUserFocusAnchorNTSName = "LiveRoomUserFocusAnchorNTSName";

}  // namespace vyx
