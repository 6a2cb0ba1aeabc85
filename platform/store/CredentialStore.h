#pragma once
// The protected credential store (the login token, the object-storage key secret): texts
// by name in VYX_HOME/Preferences/credentials.json, a file only its owner can read or
// write. Changes are written off the main thread and the file is replaced atomically (see
// JsonObjectFile for when writes happen).
//
//   auto& credentials = store::CredentialStore::shared();
//   credentials.set("userLoginToken", token);
//   auto token = credentials.get("userLoginToken");   // nothing when absent
//
// A credentials file that its group or others can read is refused: get() answers nothing,
// set() and remove() fail, and lastError() says why; the file is left as it is for the
// user to deal with. A damaged file is moved aside and reported (see JsonObjectFile).
//
// Threading: safe from any thread.

#include <optional>
#include <string>

#include "platform/store/JsonObjectFile.h"

namespace vyx::store {

class CredentialStore {
public:
    static CredentialStore& shared();

    std::optional<std::string> get(const std::string& name) const;
    // False when the store refuses changes (see lastError()).
    bool set(const std::string& name, const std::string& text);
    bool remove(const std::string& name);
    // Starts writing what is not on disk yet without waiting for the end of the turn.
    void writeSoon();

    std::string lastError() const;

    // Writes what is pending and drops what is held in memory; the next use reads the file
    // under the current VYX_HOME.
    void resetForTesting();

private:
    CredentialStore();
    JsonObjectFile file_;
};

}  // namespace vyx::store
