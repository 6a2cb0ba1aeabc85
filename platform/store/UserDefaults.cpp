/*
 * Puts typed getters and setters on top of one JsonObjectFile, which holds the values and does the
 * file work. Setters hand over plain JSON, with bytes turned into Base64 text first; getters fetch
 * the value by key and coerce it to the type asked for. The shared instance is enrolled once, on
 * the first call of standard().
 */
#include "platform/store/UserDefaults.h"

#include "platform/core/SharedInstances.h"
#include "platform/core/Text.h"
#include "platform/crypto/Base64.h"
#include "platform/store/AppFolders.h"

namespace vyx::store {

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults;
    static UserDefaults& enrolled = core::enrolShared(defaults);
    return enrolled;
}

// The path is passed as a lambda instead of a fixed value, so the store can follow a VYX_HOME that
// changed before a reset.
UserDefaults::UserDefaults()
    : file_([] { return AppFolders::preferences() / "user-defaults.json"; }, JsonObjectFile::Access::Normal) {}

core::Json UserDefaults::objectForKey(const std::string& key) const {
    return file_.value(key);
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    core::Json value = file_.value(key);
    // Arrays, objects and the null of a missing key are turned away before the conversion to text.
    if (!value.is_string() && !value.is_number() && !value.is_boolean()) return std::nullopt;
    return core::text::textFromJson(value);
}

int64_t UserDefaults::integerForKey(const std::string& key) const {
    return core::text::integerFromJson(file_.value(key));
}

bool UserDefaults::boolForKey(const std::string& key) const {
    return core::text::boolFromJson(file_.value(key));
}

double UserDefaults::doubleForKey(const std::string& key) const {
    return core::text::doubleFromJson(file_.value(key));
}

std::optional<std::string> UserDefaults::dataForKey(const std::string& key) const {
    core::Json value = file_.value(key);
    if (!value.is_string()) return std::nullopt;
    // get_ref lends the decoder the stored text without copying it.
    return crypto::base64Decode(value.get_ref<const std::string&>());
}

void UserDefaults::setObject(const core::Json& value, const std::string& key) {
    file_.setValue(key, value);
}

void UserDefaults::setString(const std::string& value, const std::string& key) {
    file_.setValue(key, value);
}

void UserDefaults::setInteger(int64_t value, const std::string& key) {
    file_.setValue(key, value);
}

void UserDefaults::setBool(bool value, const std::string& key) {
    file_.setValue(key, value);
}

void UserDefaults::setDouble(double value, const std::string& key) {
    file_.setValue(key, value);
}

void UserDefaults::setData(const std::string& bytes, const std::string& key) {
    file_.setValue(key, crypto::base64Encode(bytes));
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    // Null is the store's mark for removal, so this does the same as setObject with JSON null.
    file_.setValue(key, nullptr);
}

bool UserDefaults::synchronize() {
    return file_.synchronize();
}

void UserDefaults::writeSoon() {
    file_.writeSoon();
}

std::string UserDefaults::lastError() const {
    return file_.lastError();
}

void UserDefaults::resetForTesting() {
    file_.reset();
}

}  // namespace vyx::store
