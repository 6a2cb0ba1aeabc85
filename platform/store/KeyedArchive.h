#pragma once
// Saves a record (a tree of dictionaries, lists, text, numbers, booleans, null and data)
// to a file and reads it back: the app's keyed archives, such as the server configuration
// in the documents folder.
//
//   store::KeyedArchive::archiveRootObject(config, AppFolders::documents() / "APPConfig.data");
//   if (auto config = store::KeyedArchive::unarchiveObjectWithFile(path)) use(*config);
//
// Data is a JSON binary value (core::Json::binary(bytes)). The file is a JSON envelope
// {"format": "vyx-keyed-archive", "version": 1, "root": ...} in which data is written as
// {"$data": "<Base64>"}, and a dictionary whose only key is "$data" or "$dict" is wrapped
// as {"$dict": {...}} so it cannot be taken for one. Writing replaces the file atomically.
// A missing, damaged, truncated or foreign file reads as nothing.
//
// Threading: pure functions; callers serialise writes to the same file.

#include <filesystem>
#include <optional>

#include "platform/core/Json.h"

namespace vyx::store {

class KeyedArchive {
public:
    static bool archiveRootObject(const core::Json& root, const std::filesystem::path& path);
    static std::optional<core::Json> unarchiveObjectWithFile(const std::filesystem::path& path);
};

}  // namespace vyx::store
