#include "home/HomePageVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePageVC)

}  // namespace vyx
