#pragma once
// Gives a benchmark program a home folder of its own (VYX_HOME), instead of the user's, with
// empty stores; removed when the program ends. Safe to call from every benchmark: the first
// call makes it.

namespace vyx::bench {

// False when no folder could be made.
bool useScratchHome();

}  // namespace vyx::bench
