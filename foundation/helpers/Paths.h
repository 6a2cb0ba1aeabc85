#pragma once
// The app's documents folder and a plain existence test, for code that keeps files there
// (the server configuration, the web-page URL table, the unpacked badge pictures).
//
//   auto file = Paths::documentsPath() + "/resources.json";
//
// Threading: safe from any thread.

#include <string>
#include <string_view>

namespace vyx::Paths {

// The absolute path of the documents folder (created when first asked for).
std::string documentsPath();

// Whether a file or a folder exists at `path`; false for an empty path or on any error.
bool pathIsExist(std::string_view path);

}  // namespace vyx::Paths
