#pragma once
// Folder operations of the Flash-style animation downloads, under the caches folder.
//
//   auto folder = FlashViewHelper::createDirInDocument("flashAnims", FlashViewHelper::documentPath());
//
// Threading: plain functions over the file system; safe from any thread.

#include <filesystem>
#include <optional>

namespace vyx {

class FlashViewHelper {
public:
    // The caches folder (the name is historical).
    static std::filesystem::path documentPath();
    // root/name as a folder, made with its parents when missing (a file in its place is
    // removed first); nothing when it cannot be made.
    static std::optional<std::filesystem::path> createDirInDocument(const std::filesystem::path& name,
                                                                    const std::filesystem::path& root);
};

}  // namespace vyx
