/*
 * Keeps three launch switches in one process-wide State, which the setters write and the getters
 * read back with no other effect.
 */
#include "platform/kits/MobClick.h"

#include "platform/core/SharedInstances.h"

namespace vyx::kits {
namespace mob_click_cpp {

struct State {
    int scenarioType = 0;
    bool crashReportEnabled = false;
    bool autoPageEnabled = false;
};

State& state() {
    static State shared;
    // A static initialiser runs once, so the state is enrolled on first use and later calls reuse
    // the reference.
    static State& enrolled = core::enrolShared(shared);
    return enrolled;
}

}  // namespace mob_click_cpp

void MobClick::setScenarioType(int type) { mob_click_cpp::state().scenarioType = type; }
int MobClick::scenarioType() { return mob_click_cpp::state().scenarioType; }
void MobClick::setCrashReportEnabled(bool enabled) { mob_click_cpp::state().crashReportEnabled = enabled; }
bool MobClick::isCrashReportEnabled() { return mob_click_cpp::state().crashReportEnabled; }
void MobClick::setAutoPageEnabled(bool enabled) { mob_click_cpp::state().autoPageEnabled = enabled; }
bool MobClick::isAutoPageEnabled() { return mob_click_cpp::state().autoPageEnabled; }
// Assigns defaults into the same object, so the enrolled reference stays valid.
void MobClick::resetForTesting() { mob_click_cpp::state() = mob_click_cpp::State{}; }

}  // namespace vyx::kits
