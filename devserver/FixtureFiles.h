#pragma once
// Reads the stand-ins' fixture files. A fixture that is missing or not JSON is an empty
// answer to the stand-in, never a failure of the server: the reply then carries whatever
// the handler makes of nothing.
//
//   auto anchors = FixtureFiles::json(fixtures / "rooms" / "anchors.json");
//   if (anchors.is_object()) ...
//
// Threading: any thread.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace vyx::devserver::FixtureFiles {

// The file's bytes; nothing when it cannot be opened.
std::optional<std::string> text(const std::filesystem::path& path);
// The file's bytes, or "" when it cannot be opened.
std::string textOrEmpty(const std::filesystem::path& path);
// The parsed document; discarded when the file is missing or malformed.
core::Json json(const std::filesystem::path& path);

}  // namespace vyx::devserver::FixtureFiles
