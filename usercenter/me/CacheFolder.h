#pragma once
// The app's caches folder as the settings screen measures and empties it. Only the folder's
// own items count and go: a link inside it is measured and removed as a link, never followed
// to what it points at.
//
//   const double megabytes = CacheFolder::megabytes(store::AppFolders::caches());   // off the main thread
//   bool emptied = CacheFolder::clear(store::AppFolders::caches());
//
// Threading: any thread; both walk the disk, so callers keep them off the main thread.

#include <filesystem>
#include <functional>

namespace vyx::CacheFolder {

// Removes one item (an empty folder, a file, a link); false when it could not.
using Remover = std::function<bool(const std::filesystem::path& item)>;

// The sizes of the files under the folder, in megabytes of 1048576 bytes; 0 when there is
// no such folder.
float megabytes(const std::filesystem::path& folder);
// Removes everything under the folder, deepest first; an item that cannot be removed stays
// (and so do the folders holding it) and the rest still goes. True when nothing is left.
bool clear(const std::filesystem::path& folder, const Remover& remove = {});

}  // namespace vyx::CacheFolder
