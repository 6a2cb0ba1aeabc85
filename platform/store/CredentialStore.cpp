/*
 * Keeps named texts in one JSON object file, passing each call on to the JsonObjectFile, which
 * does the locking, loading and delayed writing.
 */
#include "platform/store/CredentialStore.h"

#include "platform/core/SharedInstances.h"
#include "platform/store/AppFolders.h"

namespace vyx::store {

CredentialStore& CredentialStore::shared() {
    static CredentialStore store;
    // Static as well, so enrolment happens once, on the first call.
    static CredentialStore& enrolled = core::enrolShared(store);
    return enrolled;
}

// The path is given as a function, so it is worked out at each load and follows a changed home
// after a reset.
CredentialStore::CredentialStore()
    : file_([] { return AppFolders::preferences() / "credentials.json"; }, JsonObjectFile::Access::OwnerOnly) {}

std::optional<std::string> CredentialStore::get(const std::string& name) const {
    core::Json value = file_.value(name);
    // An absent name reads as null, and a value that is not text also counts as absent.
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

bool CredentialStore::set(const std::string& name, const std::string& text) {
    return file_.setValue(name, text);
}

bool CredentialStore::remove(const std::string& name) {
    // Null erases the entry; removing an absent name succeeds and writes nothing.
    return file_.setValue(name, nullptr);
}

void CredentialStore::writeSoon() {
    file_.writeSoon();
}

std::string CredentialStore::lastError() const {
    return file_.lastError();
}

void CredentialStore::resetForTesting() {
    file_.reset();
}

}  // namespace vyx::store
