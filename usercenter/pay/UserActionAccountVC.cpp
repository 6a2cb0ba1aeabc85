#include "usercenter/pay/UserActionAccountVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionAccountVC)

}  // namespace vyx
