/*
 * Ties the page record's address to the field name webURLString.
 */
#include "foundation/web/BasisWebModel.h"

namespace vyx {

ModelFieldList BasisWebModel::fields() {
    return {field("webURLString", &BasisWebModel::webURLString)};
}

}  // namespace vyx
