#pragma once
// The last step of the app's start-up: from here on the whole app is guarded against server
// data of the wrong shape. In C++ the guards are not swapped into system classes at run
// time: the accessors in SafeAccess.h are guarded from their first call, and app code reads
// server data only through them. `callSafeCategory` remains the step that marks the guarded
// state as in force, so the start-up order stays visible and testable.
//
//   // last line of the app delegate's did-finish-launching work
//   KyvSafeCategory::callSafeCategory();
//
// Threading: the flag is atomic; read it from any thread.

namespace vyx::KyvSafeCategory {

// Marks the guards as installed; calling it again changes nothing.
void callSafeCategory();
bool isInstalled();
void resetForTesting();

}  // namespace vyx::KyvSafeCategory
