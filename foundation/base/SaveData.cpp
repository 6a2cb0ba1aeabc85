/*
 * Archives, hashes and compares a model by handing it to its class's field table.
 */
#include "foundation/base/SaveData.h"

#include <typeinfo>

namespace vyx {

core::Json SaveData::encodeWithCoder() const { return modelToJSONObject(); }

std::size_t SaveData::hash() const { return modelFields().hash(*this); }

bool SaveData::isEqual(const BasisModel& other) const {
    // The class test comes first because the table casts both objects to its own class.
    return typeid(*this) == typeid(other) && modelFields().equal(*this, other);
}

}  // namespace vyx
