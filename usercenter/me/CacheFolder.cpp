/*
 * Measures and empties a folder tree without following links, reporting failures through return
 * values instead of filesystem exceptions. Measuring adds up regular files; clearing recurses
 * depth first and hands each item to a replaceable remover. The folder passed in is itself kept.
 */
#include "usercenter/me/CacheFolder.h"

#include <cstdint>
#include <system_error>
#include <vector>

namespace vyx::CacheFolder {
namespace cache_folder_cpp {

// Removes a folder only once it is empty, hence the children-first order of the caller.
bool removeItem(const std::filesystem::path& item) {
    std::error_code error;
    return std::filesystem::remove(item, error) && !error;
}

// Removes what is under `folder`, children before their folder; false when something stays.
bool clearUnder(const std::filesystem::path& folder, const Remover& remove) {
    std::error_code error;
    // Listed in full first, so that nothing is removed while the iterator is still walking the
    // folder.
    std::vector<std::filesystem::path> items;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        items.push_back(it->path());
    }
    bool emptied = !error;
    for (const auto& item : items) {
        std::error_code statusError;
        // Looks at the link itself, so a link to a folder is not entered but goes to `remove`.
        const auto status = std::filesystem::symlink_status(item, statusError);
        if (!statusError && std::filesystem::is_directory(status) && !clearUnder(item, remove)) {
            emptied = false;
            continue;
        }
        if (!remove(item)) emptied = false;
    }
    return emptied;
}

}  // namespace cache_folder_cpp

float megabytes(const std::filesystem::path& folder) {
    std::error_code error;
    std::uintmax_t bytes = 0;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // An unreadable file is skipped; an error of the walk itself ends it with the sum so far.
        std::error_code statusError;
        if (!it->is_symlink(statusError) && it->is_regular_file(statusError)) {
            const auto size = it->file_size(statusError);
            if (!statusError) bytes += size;
        }
    }
    return static_cast<float>(static_cast<double>(bytes) / 1048576.0);
}

bool clear(const std::filesystem::path& folder, const Remover& remove) {
    std::error_code error;
    // A missing folder, or a link in its place, counts as already clear.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) return true;
    return cache_folder_cpp::clearUnder(folder, remove ? remove : Remover(cache_folder_cpp::removeItem));
}

}  // namespace vyx::CacheFolder
