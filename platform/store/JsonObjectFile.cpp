#include "platform/store/JsonObjectFile.h"

#include <cstdio>

#include "platform/store/AtomicFile.h"

namespace vyx::store {
namespace json_object_file_cpp {

std::string octal(unsigned permissions) {
    char text[16];  // room for any unsigned in octal
    std::snprintf(text, sizeof text, "%04o", permissions);
    return text;
}

}  // namespace json_object_file_cpp

JsonObjectFile::JsonObjectFile(std::function<std::filesystem::path()> locate, Access access)
    : locate_(std::move(locate)), access_(access) {}

void JsonObjectFile::loadLocked() const {
    if (loaded_) return;
    loaded_ = true;
    path_ = locate_();
    object_ = core::Json::object();

    auto read = AtomicFile::read(path_);
    if (read.status == AtomicFile::ReadResult::Status::Missing) return;
    if (read.status == AtomicFile::ReadResult::Status::Ok && access_ == Access::OwnerOnly &&
        (read.permissions & 077) != 0) {
        // Whatever it holds may already have been read by others; keep it for the user to
        // look at, but neither trust it nor overwrite it.
        refused_ = true;
        lastError_ = path_.string() + " can be read by other users (mode " +
                     json_object_file_cpp::octal(read.permissions) + "); refusing to use it";
        return;
    }
    std::string problem = read.error;
    if (read.status == AtomicFile::ReadResult::Status::Ok) {
        core::Json parsed = core::json::parse(read.contents);
        if (parsed.is_object()) {
            object_ = std::move(parsed);
            return;
        }
        problem = path_.string() + " is damaged (not a JSON object)";
    }
    if (auto aside = AtomicFile::setAside(path_)) {
        lastError_ = problem + "; moved aside to " + aside->string() + ", starting empty";
    } else {
        refused_ = true;
        lastError_ = problem + "; it could not be moved aside, so it is left untouched and not used";
    }
}

bool JsonObjectFile::writeLocked() {
    if (auto error = AtomicFile::write(path_, core::json::dump(object_, 2))) {
        dirty_ = true;
        lastError_ = *error;
        return false;
    }
    dirty_ = false;
    return true;
}

core::Json JsonObjectFile::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    loadLocked();
    auto found = object_.find(key);
    return found == object_.end() ? core::Json() : *found;
}

bool JsonObjectFile::setValue(const std::string& key, core::Json value) {
    std::lock_guard lock(mutex_);
    loadLocked();
    if (refused_) return false;
    if (value.is_null()) {
        if (object_.erase(key) == 0 && !dirty_) return true;
    } else {
        object_[key] = std::move(value);
    }
    return writeLocked();
}

bool JsonObjectFile::synchronize() {
    std::lock_guard lock(mutex_);
    loadLocked();
    if (refused_) return false;
    return !dirty_ || writeLocked();
}

std::string JsonObjectFile::lastError() const {
    std::lock_guard lock(mutex_);
    loadLocked();
    return lastError_;
}

void JsonObjectFile::reset() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
    refused_ = false;
    dirty_ = false;
    object_ = core::Json::object();
    lastError_.clear();
}

}  // namespace vyx::store
