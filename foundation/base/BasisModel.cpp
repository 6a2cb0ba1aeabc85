/*
 * Writes a model out through the field table its class supplies.
 */
#include "foundation/base/BasisModel.h"

namespace vyx {

core::Json BasisModel::modelToJSONObject() const { return modelFields().write(*this); }

}  // namespace vyx
