#pragma once
// The name a downloaded file gets in the caches folder: the one the server suggests in
// Content-Disposition (filename*, else filename), else the final address's last path
// segment, percent-decoded. Names from the network never choose a folder: a name holding a
// slash, a backslash, "..", or a control character, and the name ".", are refused (the
// download then fails), never trimmed into something else.
//
//   net::downloadFileName("attachment; filename=\"badge.zip\"", url)   // "badge.zip"
//   net::downloadFileName("", "https://cdn.example/a/b%20c.zip?v=2")     // "b c.zip"
//   net::downloadFileName("attachment; filename=\"../../evil\"", url)  // refused: nullopt
//
// Threading: pure functions.

#include <optional>
#include <string>
#include <string_view>

namespace vyx::net {

// Used when the server suggests nothing and the address has no last segment.
inline constexpr const char* kDefaultDownloadFileName = "download";

std::optional<std::string> downloadFileName(std::string_view contentDisposition, std::string_view url);

}  // namespace vyx::net
