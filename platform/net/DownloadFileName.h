#pragma once
// The name a downloaded file gets in the caches folder: the one the server suggests in
// Content-Disposition (filename*, else filename), else the URL's last path segment,
// percent-decoded. Names from the network never choose a folder: the result is a plain
// file name, with separators, "." and ".." segments and control characters gone.
//
//   net::downloadFileName("attachment; filename=\"../../evil\"", url)   // "evil"
//   net::downloadFileName("", "https://cdn.example/a/b%20c.zip?v=2")      // "b c.zip"
//
// Threading: pure functions.

#include <string>
#include <string_view>

namespace vyx::net {

// Used when nothing usable is left of the suggested name.
inline constexpr const char* kDefaultDownloadFileName = "download";

std::string downloadFileName(std::string_view contentDisposition, std::string_view url);

// The last segment of `name` (split on "/" and "\") that is not empty, "." or "..", with
// control characters removed; kDefaultDownloadFileName when there is none.
std::string plainFileName(std::string_view name);

}  // namespace vyx::net
