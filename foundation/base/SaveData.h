#pragma once
// The base of the models the app keeps in files (the server configuration, the web-page URL
// table): archiving, copying, hashing and comparing, all field by field through the model's
// field table. The archive form is the model's dictionary under its field names, with a
// nested model as a nested dictionary; store::KeyedArchive writes and reads it:
//
//   store::KeyedArchive::archiveRootObject(config->encodeWithCoder(), path);
//   auto config = APPConfig::initWithCoder(store::KeyedArchive::unarchiveObjectWithFile(path)
//                                              .value_or(core::Json()));   // empty when unreadable
//
// `initWithCoder` and `copyWithZone` come typed from Model<Self, SaveData> (BasisModel.h).
//
// Threading: as BasisModel.

#include <cstddef>

#include "foundation/base/BasisModel.h"

namespace vyx {

class SaveData : public BasisModel {
public:
    // Every field that holds a value, under its own name.
    core::Json encodeWithCoder() const;
    // Computed from the values of all fields; equal objects hash alike.
    std::size_t hash() const;
    // True when `other` is of the same class and every field is equal (nested models by
    // their own fields).
    bool isEqual(const BasisModel& other) const;

protected:
    SaveData() = default;
};

}  // namespace vyx
