/*
 * Writes each input to a file, since the unarchiver takes a path, and unarchives it.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTempFolder.h"
#include "platform/store/KeyedArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vyx::store::KeyedArchive::unarchiveObjectWithFile(vyx::fuzz::writeInput("input.data", data, size));
    return 0;
}
