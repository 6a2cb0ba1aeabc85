/*
 * Holds the table of animation versions in memory and saves it as JSON in the background. Lookups
 * and updates go through versionData, which loads the file on demand and expects the lock to be
 * held. An update changes memory only; synchronize has to follow for it to reach the file.
 */
#include "gifts/flash/FlashViewVersion.h"

#include <future>

#include "gifts/flash/FlashViewHelper.h"
#include "platform/core/Json.h"
#include "platform/core/SharedInstances.h"
#include "platform/store/AtomicFile.h"

namespace vyx {
namespace flash_view_version_cpp {

std::optional<std::map<std::string, std::string>> parsedTable(const std::string& text) {
    auto json = core::json::parse(text);
    if (!json.is_object()) return std::nullopt;
    std::map<std::string, std::string> table;
    for (const auto& [name, version] : json.items()) {
        // One value that is not text rejects the whole table: {"a":"1","b":2} gives nothing, not a
        // table with only a.
        if (!version.is_string()) return std::nullopt;
        table[name] = version.get<std::string>();
    }
    return table;
}

}  // namespace flash_view_version_cpp

FlashViewVersion& FlashViewVersion::getInstance() {
    static FlashViewVersion instance;
    // The second static makes the enrolment run once, on the first call, even when several threads
    // arrive together.
    static FlashViewVersion& shared = core::enrolShared(instance);
    return shared;
}

FlashViewVersion::FlashViewVersion() : writes_(std::make_shared<core::SerialQueue>("FlashViewVersion")) {}

std::filesystem::path FlashViewVersion::versionPath() {
    auto root = FlashViewHelper::documentPath();
    // When the folder cannot be made, the same path is still returned, so callers need no failure
    // case.
    auto folder = FlashViewHelper::createDirInDocument("flashAnimZip", root).value_or(root / "flashAnimZip");
    return folder / "version";
}

std::optional<FlashViewVersion::Table>& FlashViewVersion::versionData() {
    if (versionData_) return versionData_;
    auto read = store::AtomicFile::read(versionPath());
    // A missing file is a normal start with an empty table that can be filled. Other failures
    // leave versionData_ unset, so the next call tries again and contents that could not be read
    // are not overwritten.
    if (read.status == store::AtomicFile::ReadResult::Status::Missing)
        versionData_ = Table{};
    else if (read.status == store::AtomicFile::ReadResult::Status::Ok)
        versionData_ = flash_view_version_cpp::parsedTable(read.contents);
    return versionData_;
}

std::optional<std::string> FlashViewVersion::versionOfAnimName(const std::string& name) {
    std::lock_guard guard(lock_);
    auto& table = versionData();
    if (!table) return std::nullopt;
    auto it = table->find(name);
    return it == table->end() ? std::nullopt : std::optional(it->second);
}

void FlashViewVersion::updateAnimName(const std::string& name, const std::string& version) {
    if (name.empty() || version.empty()) return;
    std::lock_guard guard(lock_);
    if (auto& table = versionData()) (*table)[name] = version;
}

void FlashViewVersion::synchronize() {
    std::lock_guard guard(lock_);
    // No table was loaded, so there is nothing to save.
    if (!versionData_) return;
    core::Json json(*versionData_);
    // Queued while the lock is held, so two threads' writes line up in the order their copies were
    // taken.
    writes_->async([path = versionPath(), text = core::json::dump(json)] { store::AtomicFile::write(path, text); });
}

void FlashViewVersion::resetForTesting() {
    std::promise<void> written;
    // The marker runs after the writes queued before it. Waiting comes before locking, and must
    // not happen on the queue itself, which would then wait for its own task.
    writes_->async([&written] { written.set_value(); });
    written.get_future().wait();
    std::lock_guard guard(lock_);
    versionData_.reset();
}

}  // namespace vyx
