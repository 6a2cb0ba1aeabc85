#pragma once
// File-name helpers of the compiled texture atlas: an image and its "@2x" variant share one
// lookup name.
//
//   PathSuffix::stringByDeletingPathSuffix("a@2x.png", "@2x")   // "a.png"
//   PathSuffix::stringByDeletingPathExtension("7@2x.png")       // "7@2x"
//
// Threading: pure functions.

#include <string>
#include <string_view>

namespace vyx::PathSuffix {

// The text without its last extension: the part of its last path component from the last
// "." on, unless that "." opens the component.
std::string stringByDeletingPathExtension(std::string_view text);
// An empty suffix, or a text whose part before the extension does not end with it, gives
// the text unchanged; otherwise that part without the suffix, with the extension put back.
std::string stringByDeletingPathSuffix(std::string_view text, std::string_view suffix);

}  // namespace vyx::PathSuffix
