#pragma once
// A folder of the fuzzing process's own, for readers that take a path rather than bytes:
// each input is written to a file there and handed over by name. The folder is removed when
// the process ends normally; a crashing run leaves it behind for a look.
//
//   auto path = fuzz::writeInput("plist", data, size);
//   store::PropertyList::readDictionary(path);
//
// Threading: libFuzzer runs inputs one at a time on one thread; so does this.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vyx::fuzz {

// The process's folder, created on first use under the system's temporary folder.
const std::filesystem::path& tempFolder();

// Replaces the file `name` in tempFolder() with the bytes and returns its path.
std::filesystem::path writeInput(std::string_view name, const uint8_t* data, size_t size);

}  // namespace vyx::fuzz
