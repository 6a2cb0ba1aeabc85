/*
 * Builds a minimal MP4 in memory out of nested boxes. movie() makes three top-level boxes and
 * joins them in the order asked for; box() gives each its length and type, movieHeader() fills the
 * one that carries the duration, and putBigEndian() writes the numbers. Nothing here is shared
 * between calls.
 */
#include "devserver/FeedVideos.h"

#include <string_view>

namespace vyx::devserver::FeedVideos {
namespace feed_videos_cpp {

// Writes the highest byte first and keeps the low `width` bytes: 599900 in 4 bytes becomes 00 09
// 27 5C.
void putBigEndian(std::string& out, uint64_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::string box(std::string_view type, const std::string& body) {
    std::string out;
    // The length counts its own 4 bytes and the 4 of the type, so an empty body gives 8.
    putBigEndian(out, body.size() + 8, 4);
    out.append(type);
    out.append(body);
    return out;
}

// A duration beyond 32 bits needs `wide`. The body is 100 bytes narrow and 112 wide, as only the
// two times and the duration grow.
std::string movieHeader(uint64_t duration, uint32_t timescale, bool wide) {
    std::string body;
    body.push_back(wide ? 1 : 0);
    body.append(3, '\0');                // flags
    putBigEndian(body, 0, wide ? 8 : 4);  // creation time
    putBigEndian(body, 0, wide ? 8 : 4);  // modification time
    putBigEndian(body, timescale, 4);
    putBigEndian(body, duration, wide ? 8 : 4);
    putBigEndian(body, 0x00010000, 4);   // rate 1.0
    putBigEndian(body, 0x0100, 2);       // volume 1.0
    body.append(10 + 36 + 24, '\0');     // reserved, matrix, pre-defined
    putBigEndian(body, 2, 4);            // next track id
    return box("mvhd", body);
}

}  // namespace feed_videos_cpp

std::string movie(uint64_t duration, uint32_t timescale, MoovPlace place, std::size_t mediaBytes, bool wideHeader) {
    using namespace feed_videos_cpp;
    // The explicit length 20 keeps the zero bytes, at which a plain literal would end after
    // "isom".
    const std::string fileType = box("ftyp", std::string("isom\0\0\x02\0isomiso2mp41", 20));
    const std::string media = box("mdat", std::string(mediaBytes, '\x5A'));
    // The "udta" box comes first, so a reader has to step over a sibling by its length to reach
    // "mvhd".
    const std::string moov = box("moov", box("udta", std::string(12, '\0')) + movieHeader(duration, timescale, wideHeader));
    return place == MoovPlace::beforeMedia ? fileType + moov + media : fileType + media + moov;
}

}  // namespace vyx::devserver::FeedVideos
