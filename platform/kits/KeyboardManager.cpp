#include "platform/kits/KeyboardManager.h"

namespace vyx::kits {

KeyboardManager& KeyboardManager::sharedManager() {
    static KeyboardManager manager;
    return manager;
}

}  // namespace vyx::kits
