#pragma once
// Reads the little-endian fields of a `.flabin` animation file from its bytes. A read that
// would pass the end reads nothing, answers zero (or an empty text) and marks the reader
// failed; a text whose bytes are not UTF-8 does the same. Once failed it stays failed, so a
// parser can read a whole record and check once.
//
//   FlashViewDataReader reader(bytes);
//   auto rate = reader.readUShort();
//   if (reader.failed()) return std::nullopt;
//
// The reader does not copy the bytes: they must outlive it.
//
// Threading: one thread at a time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyx {

class FlashViewDataReader {
public:
    explicit FlashViewDataReader(std::string_view data) : mData(data) {}

    bool readBool();  // tests bit 0, as the files' writers expect
    std::uint8_t readUChar();
    std::uint16_t readUShort();
    float readFloat();
    std::string readNSString();  // a u16 byte length, then that many bytes of UTF-8

    bool failed() const { return failed_; }
    std::size_t position() const { return mIndex; }
    std::size_t bytesLeft() const { return mData.size() - mIndex; }

private:
    // The next `count` bytes, or nothing (and failed) when fewer are left.
    std::string_view take(std::size_t count);

    std::string_view mData;
    std::size_t mIndex = 0;
    bool failed_ = false;
};

}  // namespace vyx
