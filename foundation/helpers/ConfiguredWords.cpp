#include "foundation/helpers/ConfiguredWords.h"

namespace vyx {

std::string configuredWord(std::string_view) { return ""; }

}  // namespace vyx
