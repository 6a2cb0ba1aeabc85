#pragma once
// The two sides of a live room. Every overlay that differs by side is made with one of them.

namespace vyx {

inline constexpr int kAudienceTer = 10001;
inline constexpr int kAnchorTer = 10002;

}  // namespace vyx
