#pragma once
// Small movie files made in code for the feed's video posts: an "ftyp" box, some media data
// and a "moov" box whose "mvhd" gives the duration, so that a reader finds the length the way
// it would in a real MP4. The moov box may come before or after the media data, as encoders
// put it either way.
//
//   std::string bytes = FeedVideos::movie(599900, 1000);   // 599.9 s
//
// Threading: pure functions.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vyx::devserver::FeedVideos {

enum class MoovPlace { beforeMedia, afterMedia };

// `mediaBytes` of filler stand for the frames; version 1 of mvhd carries 64-bit times.
std::string movie(uint64_t duration, uint32_t timescale, MoovPlace place = MoovPlace::afterMedia,
                  std::size_t mediaBytes = 40 * 1024, bool wideHeader = false);

}  // namespace vyx::devserver::FeedVideos
