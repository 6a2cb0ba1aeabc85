#pragma once
// Posted once a new post has been published; every feed list reloads its first page.

namespace vyx {

inline constexpr const char* kCreateNewDynamicSuccesss = "kCreateNewDynamicSuccesss";

}  // namespace vyx
