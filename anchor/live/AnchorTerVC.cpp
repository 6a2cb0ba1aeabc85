#include "anchor/live/AnchorTerVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(AnchorTerVC)

namespace AnchorTerVC_cpp {
const bool superclassRegistered = [] {
    core::Registry::shared().registerSuperclass("AnchorTerVC", "BasisLiveVC");
    return true;
}();
}  // namespace AnchorTerVC_cpp

}  // namespace vyx
