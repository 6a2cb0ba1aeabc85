#pragma once
// One JSON object (key -> plain JSON value) kept in a file: the storage under user
// defaults and the credential store. The file is read once, when first needed; reads are
// answered from memory; every change rewrites the file at once with AtomicFile, so a
// crash never leaves it half written.
//
// A file that is not a JSON object (damaged, truncated) is moved aside as
// "<name>.corrupt-<time>" and the store starts empty; lastError() says so. Nothing is lost
// silently: when the file cannot be read or moved aside, or (for an owner-only store) it
// is readable by others, the store refuses to be used, answering nothing and writing
// nothing until reset(), and lastError() says why.
//
// Threading: every member is safe from any thread (one mutex; writes happen under it).

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/core/Json.h"

namespace vyx::store {

class JsonObjectFile {
public:
    enum class Access { Normal, OwnerOnly };

    // `locate` is asked for the path at each load, so a reset store follows VYX_HOME.
    JsonObjectFile(std::function<std::filesystem::path()> locate, Access access);

    core::Json value(const std::string& key) const;  // null when absent
    // Stores the value (null removes the key) and writes the file; false when that failed
    // (the change is kept in memory and written by a later change or synchronize()).
    bool setValue(const std::string& key, core::Json value);
    // Writes what a failed write left unwritten; true when the file is up to date.
    bool synchronize();

    // The last problem met since loading (damaged file set aside, refused file, failed
    // write); empty when none.
    std::string lastError() const;

    // Forgets everything held in memory; the next use loads the file again.
    void reset();

private:
    void loadLocked() const;
    bool writeLocked();

    std::function<std::filesystem::path()> locate_;
    Access access_;
    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable bool refused_ = false;
    mutable bool dirty_ = false;
    mutable std::filesystem::path path_;
    mutable core::Json object_ = core::Json::object();
    mutable std::string lastError_;
};

}  // namespace vyx::store
