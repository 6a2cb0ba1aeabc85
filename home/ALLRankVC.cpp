#include "home/ALLRankVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(ALLRankVC)

}  // namespace vyx
