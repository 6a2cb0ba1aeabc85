/*
 * Every read goes through take, which alone moves the position and checks the bounds, so the typed
 * reads only have to turn the bytes they get into a value.
 */
#include "gifts/flash/FlashViewDataReader.h"

#include <cstring>

#include "platform/core/Text.h"

namespace vyx {

std::string_view FlashViewDataReader::take(std::size_t count) {
    // Comparing with the bytes left, rather than adding count to the position, leaves no sum that
    // could overflow.
    if (failed_ || count > bytesLeft()) {
        failed_ = true;
        return {};
    }
    auto bytes = mData.substr(mIndex, count);
    mIndex += count;
    return bytes;
}

bool FlashViewDataReader::readBool() {
    return (readUChar() & 1) != 0;
}

std::uint8_t FlashViewDataReader::readUChar() {
    auto bytes = take(1);
    return bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
}

std::uint16_t FlashViewDataReader::readUShort() {
    auto bytes = take(2);
    if (bytes.empty()) return 0;
    // Low byte first: bytes 0x34, 0x12 give 0x1234. The unsigned casts keep a byte above 0x7F from
    // being sign-extended over the other one.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) |
                                      (static_cast<std::uint8_t>(bytes[1]) << 8));
}

float FlashViewDataReader::readFloat() {
    auto bytes = take(4);
    if (bytes.empty()) return 0;
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<std::uint8_t>(bytes[i]);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string FlashViewDataReader::readNSString() {
    auto length = readUShort();
    auto bytes = take(length);
    // The flag is tested, not the bytes, because a text of length 0 is valid and also yields no
    // bytes.
    if (failed_) return {};
    if (!core::text::isValidUtf8(bytes)) {
        failed_ = true;
        return {};
    }
    return std::string(bytes);
}

}  // namespace vyx
