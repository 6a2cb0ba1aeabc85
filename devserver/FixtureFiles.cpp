/*
 * Each reader builds on the one before it, so a missing file reaches the JSON parser as an empty
 * string, which is not valid JSON.
 */
#include "devserver/FixtureFiles.h"

#include <fstream>
#include <sstream>

namespace vyx::devserver::FixtureFiles {

std::optional<std::string> text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    // An empty file inserts nothing, and the result is then "" and not nullopt.
    contents << in.rdbuf();
    return contents.str();
}

std::string textOrEmpty(const std::filesystem::path& path) { return text(path).value_or(""); }

core::Json json(const std::filesystem::path& path) { return core::json::parse(textOrEmpty(path)); }

}  // namespace vyx::devserver::FixtureFiles
