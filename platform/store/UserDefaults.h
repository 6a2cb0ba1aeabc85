#pragma once
// Small per-user values that outlive the app (flags, counters, the stored user record):
// the app's user-defaults store. Values live in VYX_HOME/Preferences/user-defaults.json, a
// JSON object whose members are the keys with plain JSON values: text as a string,
// numbers and booleans as themselves, data as Base64 text.
//
//   auto& defaults = store::UserDefaults::standard();
//   defaults.setBool(true, "resiterReadAgreement");
//   if (defaults.boolForKey("resiterReadAgreement")) ...
//
// Reads come from memory. Changes are written to the file off the main thread, one write
// for all the changes of a turn of the main run loop, atomically; synchronize() writes at
// once, and so does leaving the program. A write that fails is kept in memory, reported by
// lastError() and retried by the next change or synchronize(). A damaged file is moved aside
// and reported, never dropped silently (see JsonObjectFile).
//
// Reading a key of another type coerces as the platform does: integerForKey of the text
// "12" is 12, stringForKey of the number 12 is "12". A missing key gives 0, false, 0.0,
// nothing, or JSON null. Setting JSON null removes the key.
//
// Threading: safe from any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "platform/store/JsonObjectFile.h"

namespace vyx::store {

class UserDefaults {
public:
    static UserDefaults& standard();

    core::Json objectForKey(const std::string& key) const;
    // Text as it stands, a number or boolean as its text; nothing for other kinds.
    std::optional<std::string> stringForKey(const std::string& key) const;
    int64_t integerForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    // The bytes stored with setData (any text is read as Base64); nothing for other kinds.
    std::optional<std::string> dataForKey(const std::string& key) const;

    void setObject(const core::Json& value, const std::string& key);
    void setString(const std::string& value, const std::string& key);
    void setInteger(int64_t value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void setData(const std::string& bytes, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Writes now; true when everything set so far is on disk.
    bool synchronize();
    // Starts writing what is not on disk yet without waiting for the end of the turn.
    void writeSoon();
    std::string lastError() const;

    // Writes what is pending and drops what is held in memory; the next use reads the file
    // under the current VYX_HOME.
    void resetForTesting();

private:
    UserDefaults();
    JsonObjectFile file_;
};

}  // namespace vyx::store
