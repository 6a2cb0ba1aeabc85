#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/helpers/JsonConversion.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"

// A text frame from the room's websocket, read as the room reads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vyx::core::Json frame =
        vyx::JsonConversion::coversionObject(std::string(reinterpret_cast<const char*>(data), size));
    if (frame.is_object()) vyx::LiveRoomWSDataModel::modelWithDictionary(frame);
    return 0;
}
