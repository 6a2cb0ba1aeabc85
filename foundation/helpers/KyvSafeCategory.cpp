#include "foundation/helpers/KyvSafeCategory.h"

#include <atomic>

namespace vyx::KyvSafeCategory {
namespace kyv_safe_category_cpp {

std::atomic<bool>& installed() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace kyv_safe_category_cpp

void callSafeCategory() { kyv_safe_category_cpp::installed() = true; }

bool isInstalled() { return kyv_safe_category_cpp::installed(); }

void resetForTesting() { kyv_safe_category_cpp::installed() = false; }

}  // namespace vyx::KyvSafeCategory
