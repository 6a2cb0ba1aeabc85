/*
 * Registers SearchVC with the class registry; the page's own behaviour is inherited from BasisVC.
 */
#include "home/SearchVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(SearchVC)

}  // namespace vyx
