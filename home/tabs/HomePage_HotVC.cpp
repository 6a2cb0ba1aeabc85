#include "home/tabs/HomePage_HotVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(HomePage_HotVC)

}  // namespace vyx
