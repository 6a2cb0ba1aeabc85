#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "fuzz/FuzzFlashFile.h"

// Parses a `.flabin` file as the Flash-style player loads it and builds the node tree with
// every layer's frame table, as the player does right after.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = vyx::FlashFile::parseBinary({reinterpret_cast<const char*>(data), size});
    if (file) vyx::fuzz::buildNodeTree(std::move(*file));
    return 0;
}
