/*
 * Feeds the same bytes to both property list readers, first through a file and then from memory,
 * ignoring what they return.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzTempFolder.h"
#include "platform/store/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vyx::store::PropertyList::readDictionary(vyx::fuzz::writeInput("input.plist", data, size));
    vyx::store::PropertyList::dictionaryFromData(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
