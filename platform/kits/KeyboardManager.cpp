#include "platform/kits/KeyboardManager.h"

#include "platform/core/SharedInstances.h"

namespace vyx::kits {

KeyboardManager& KeyboardManager::sharedManager() {
    static KeyboardManager manager;
    static KeyboardManager& enrolled = core::enrolShared(manager);
    return enrolled;
}

}  // namespace vyx::kits
