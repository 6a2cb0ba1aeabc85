#pragma once
// Whether a name from outside (a server, a downloaded file, an archive) is a plain file name
// that stays inside the folder it is joined to: not empty, not "." and holding no "..", no
// slash or backslash and no control character.
//
//   if (!store::isPlainFileName(giftId)) return nullptr;
//   auto path = folder / giftId;
//
// Threading: a pure function.

#include <string_view>

namespace vyx::store {

bool isPlainFileName(std::string_view name);

}  // namespace vyx::store
