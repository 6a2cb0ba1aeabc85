#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTempFolder.h"
#include "platform/store/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vyx::store::PropertyList::readDictionary(vyx::fuzz::writeInput("input.plist", data, size));
    return 0;
}
