#include "platform/store/JsonObjectFile.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

#include "platform/core/Queues.h"
#include "platform/store/AtomicFile.h"

namespace vyx::store {

struct JsonObjectFile::State : std::enable_shared_from_this<State> {
    State(std::function<std::filesystem::path()> locate, Access access) : locate(std::move(locate)), access(access) {}

    const std::function<std::filesystem::path()> locate;
    const Access access;

    // Held across a whole write, so that writes reach the disk in the order their contents
    // were taken and a later state is never overwritten by an earlier one.
    std::mutex writing;

    mutable std::mutex mutex;  // everything below
    bool loaded = false;
    bool refused = false;
    std::filesystem::path path;
    core::Json object = core::Json::object();
    std::string lastError;
    std::uint64_t version = 0;         // counts changes since loading
    std::uint64_t writtenVersion = 0;  // the version on disk
    bool writeScheduled = false;       // at the end of this turn
    bool writeInFlight = false;

    bool dirtyLocked() const { return version != writtenVersion; }
    void loadLocked();
    void scheduleWriteLocked();
    void startBackgroundWrite();
    // Writes the current state when it is not on disk yet; false when that failed.
    bool write();
    bool writeHoldingOrder();  // write(), with `writing` already held
};

namespace json_object_file_cpp {

std::string octal(unsigned permissions) {
    char text[16];  // room for any unsigned in octal
    std::snprintf(text, sizeof text, "%04o", permissions);
    return text;
}

}  // namespace json_object_file_cpp

void JsonObjectFile::State::loadLocked() {
    if (loaded) return;
    loaded = true;
    path = locate();
    object = core::Json::object();

    auto read = AtomicFile::read(path);
    if (read.status == AtomicFile::ReadResult::Status::Missing) return;
    if (read.status == AtomicFile::ReadResult::Status::Ok && access == Access::OwnerOnly &&
        (read.permissions & 077) != 0) {
        // Whatever it holds may already have been read by others; keep it for the user to
        // look at, but neither trust it nor overwrite it.
        refused = true;
        lastError = path.string() + " can be read by other users (mode " +
                    json_object_file_cpp::octal(read.permissions) + "); refusing to use it";
        return;
    }
    std::string problem = read.error;
    if (read.status == AtomicFile::ReadResult::Status::Ok) {
        core::Json parsed = core::json::parse(read.contents);
        if (parsed.is_object()) {
            object = std::move(parsed);
            return;
        }
        problem = path.string() + " is damaged (not a JSON object)";
    }
    if (auto aside = AtomicFile::setAside(path)) {
        lastError = problem + "; moved aside to " + aside->string() + ", starting empty";
    } else {
        refused = true;
        lastError = problem + "; it could not be moved aside, so it is left untouched and not used";
    }
}

void JsonObjectFile::State::scheduleWriteLocked() {
    if (writeScheduled) return;
    writeScheduled = true;
    core::mainQueue().async([weak = weak_from_this()] {
        if (auto state = weak.lock()) state->startBackgroundWrite();
    });
}

void JsonObjectFile::State::startBackgroundWrite() {
    {
        std::lock_guard lock(mutex);
        writeScheduled = false;
        // A write in flight schedules the next one when it ends.
        if (writeInFlight || !dirtyLocked()) return;
        writeInFlight = true;
    }
    core::globalQueue().async([state = shared_from_this()] {
        const bool written = state->write();
        std::lock_guard lock(state->mutex);
        state->writeInFlight = false;
        // Changes made during the write; after a failure the next change retries.
        if (written && state->dirtyLocked()) state->scheduleWriteLocked();
    });
}

bool JsonObjectFile::State::write() {
    std::lock_guard order(writing);
    return writeHoldingOrder();
}

bool JsonObjectFile::State::writeHoldingOrder() {
    std::string contents;
    std::uint64_t taken = 0;
    std::filesystem::path target;
    {
        std::lock_guard lock(mutex);
        if (refused) return false;
        if (!dirtyLocked()) return true;
        contents = core::json::dump(object, 2);
        taken = version;
        target = path;
    }
    auto error = AtomicFile::write(target, contents);
    std::lock_guard lock(mutex);
    if (error) {
        lastError = *error;
        return false;
    }
    writtenVersion = taken;
    return true;
}

JsonObjectFile::JsonObjectFile(std::function<std::filesystem::path()> locate, Access access)
    : state_(std::make_shared<State>(std::move(locate), access)) {}

JsonObjectFile::~JsonObjectFile() { state_->write(); }

core::Json JsonObjectFile::value(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    state_->loadLocked();
    auto found = state_->object.find(key);
    return found == state_->object.end() ? core::Json() : *found;
}

bool JsonObjectFile::setValue(const std::string& key, core::Json value) {
    std::lock_guard lock(state_->mutex);
    state_->loadLocked();
    if (state_->refused) return false;
    if (value.is_null()) {
        if (state_->object.erase(key) == 0) return true;
    } else {
        state_->object[key] = std::move(value);
    }
    ++state_->version;
    state_->scheduleWriteLocked();
    return true;
}

bool JsonObjectFile::synchronize() {
    {
        std::lock_guard lock(state_->mutex);
        state_->loadLocked();
        if (state_->refused) return false;
    }
    if (!state_->write()) return false;
    std::lock_guard lock(state_->mutex);
    return !state_->dirtyLocked();
}

void JsonObjectFile::writeSoon() { state_->startBackgroundWrite(); }

std::string JsonObjectFile::lastError() const {
    std::lock_guard lock(state_->mutex);
    state_->loadLocked();
    return state_->lastError;
}

void JsonObjectFile::reset() {
    std::lock_guard order(state_->writing);
    (void)state_->writeHoldingOrder();
    std::lock_guard lock(state_->mutex);
    state_->loaded = false;
    state_->refused = false;
    state_->path.clear();
    state_->object = core::Json::object();
    state_->lastError.clear();
    state_->version = 0;
    state_->writtenVersion = 0;
    state_->writeScheduled = false;
}

}  // namespace vyx::store
