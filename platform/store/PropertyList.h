#pragma once
// Records kept as XML property lists, the file format the app's own lists use on the phone
// (the resource list the launch sync stores, "resources.json", despite its name).
//
//   if (!store::PropertyList::writeToFile(reply, documents / "resources.json")) keepEmpty();
//   if (auto stored = store::PropertyList::readDictionary(path)) compare(*stored);
//
// Values map as: dictionary <-> dict, array <-> array, text <-> string, boolean <-> true/false,
// integer <-> integer, other number <-> real, JSON binary <-> data. JSON null has no property
// list form: a record holding one is not written. Integers read back as signed 64-bit values.
//
// Threading: pure functions; callers serialise writes to the same file.

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/core/Json.h"

namespace vyx::store {

class PropertyList {
public:
    // The record as an XML property list, or nothing when it holds a value with no such form.
    static std::optional<std::string> xml(const core::Json& record);
    // Replaces the file atomically; false (and the file untouched) when the record cannot be
    // written as a property list or the write fails.
    static bool writeToFile(const core::Json& record, const std::filesystem::path& path);
    // The file's dictionary; nothing when the file is missing, unreadable, not an XML property
    // list (a NUL byte is never part of one), its root is not a dictionary, or its dictionaries
    // and arrays nest deeper than core::json::kMaxNesting (judged before any node is built,
    // PropertyListNesting.h). Binary property
    // lists read as nothing too: the app writes only XML, and libplist 2.2 builds texts and keys
    // holding U+0000 from binary lists and from raw NUL bytes in XML, which its own accessors
    // then abort on.
    static std::optional<core::Json> readDictionary(const std::filesystem::path& path);
    // The dictionary of a list in either form: binary lists through our own reader
    // (BinaryPropertyList.h), XML ones as readDictionary reads them. Nothing when the bytes are
    // neither or the root is not a dictionary.
    static std::optional<core::Json> dictionaryFromData(std::string_view bytes);
};

}  // namespace vyx::store
