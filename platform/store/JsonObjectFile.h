#pragma once
// One JSON object (key -> plain JSON value) kept in a file: the storage under user
// defaults and the credential store. The file is read once, when first needed; reads are
// answered from memory.
//
// Changes are kept in memory and written off the calling thread: the first change of a
// turn of the main run loop schedules one write for the end of that turn, so a burst of
// changes (a slider dragged) costs one write. At most one write is in flight; changes made
// meanwhile are written after it, and the last state wins. synchronize() writes at once
// (after a write in flight), and so does the destructor, so leaving the program loses
// nothing; a crash loses at most the changes of the last turn. Every write replaces the file
// atomically (AtomicFile), so it is never left half written.
//
// A write that fails keeps its changes in memory, is reported by lastError() and is
// retried by the next change or synchronize().
//
// A file that is not a JSON object (damaged, truncated) is moved aside as
// "<name>.corrupt-<time>" and the store starts empty; lastError() says so. Nothing is lost
// silently: when the file cannot be read or moved aside, or (for an owner-only store) it
// is readable by others, the store refuses to be used, answering nothing and writing
// nothing until reset(), and lastError() says why.
//
// Threading: every member is safe from any thread. Writes run on the global queue.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"

namespace vyx::store {

class JsonObjectFile {
public:
    enum class Access { Normal, OwnerOnly };

    // `locate` is asked for the path at each load, so a reset store follows VYX_HOME.
    JsonObjectFile(std::function<std::filesystem::path()> locate, Access access);
    ~JsonObjectFile();
    JsonObjectFile(const JsonObjectFile&) = delete;
    JsonObjectFile& operator=(const JsonObjectFile&) = delete;

    core::Json value(const std::string& key) const;  // null when absent
    // Stores the value (null removes the key) and schedules its write; false when the
    // store refuses changes.
    bool setValue(const std::string& key, core::Json value);
    // Writes what is not on disk yet, now; true when the file is up to date.
    bool synchronize();
    // Starts writing what is not on disk yet without waiting for the end of the turn (the
    // app is about to be suspended).
    void writeSoon();

    // The last problem met since loading (damaged file set aside, refused file, failed
    // write); empty when none.
    std::string lastError() const;

    // Writes what is pending, then forgets everything held in memory; the next use loads
    // the file again.
    void reset();

private:
    struct State;  // shared with the writes in flight
    std::shared_ptr<State> state_;
};

}  // namespace vyx::store
