#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/net/DownloadFileName.h"

// The first line is the Content-Disposition header, the rest the final address.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    auto newline = input.find('\n');
    if (newline == std::string_view::npos) newline = input.size();
    vyx::net::downloadFileName(input.substr(0, newline), input.substr(std::min(newline + 1, input.size())));
    return 0;
}
