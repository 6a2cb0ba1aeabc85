#pragma once
// Property lists in the binary form ("bplist00") that tools write when they compile a
// bundle, for tests and fuzz seeds; libplist writes them. The XML form is
// store::PropertyList::xml.
//
//   writeFile(folder / "gift.plist", testing::binaryPropertyList({{"images", sheets}}));
//
// Threading: plain functions.

#include <string>

#include "platform/core/Json.h"

namespace vyx::testing {

// Empty when the record has no property-list form (it holds a null).
std::string binaryPropertyList(const core::Json& record);

}  // namespace vyx::testing
