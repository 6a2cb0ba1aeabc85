/*
 * Keeps one atomic flag that start-up sets and tests clear; its readers and writers all reach it
 * through installed().
 */
#include "foundation/helpers/KyvSafeCategory.h"

#include <atomic>

#include "platform/core/SharedInstances.h"

namespace vyx::KyvSafeCategory {
namespace kyv_safe_category_cpp {

std::atomic<bool>& installed() {
    static std::atomic<bool> flag{false};
    // Runs once, on the first call; the callback is what puts the flag back to false on a reset.
    static auto& enrolled = core::enrolShared(flag, [](std::atomic<bool>& shared) { shared = false; });
    return enrolled;
}

}  // namespace kyv_safe_category_cpp

void callSafeCategory() { kyv_safe_category_cpp::installed() = true; }

bool isInstalled() { return kyv_safe_category_cpp::installed(); }

void resetForTesting() { kyv_safe_category_cpp::installed() = false; }

}  // namespace vyx::KyvSafeCategory
