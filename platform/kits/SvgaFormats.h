#pragma once
// The SVGA reader's two file forms, for SvgaReader alone: 2.x, a zlib stream of a protobuf
// movie, and 1.x, a zip archive of PNG files and a JSON "movie.spec". Each gives the movie as
// the file states it, pictures still as bytes; the reader checks and decodes.
//
// Threading: pure functions.

#include <map>
#include <string>
#include <string_view>

#include "platform/kits/SvgaMovie.h"

namespace vyx::kits::detail {

struct SvgaSource {
    SvgaMovie movie;                                  // its images still empty
    std::map<std::string, std::string> imageBytes;   // by key
    std::string error;                                // why the file could not be read; empty when read
};

// Two bytes that open a zlib stream of the deflate method.
bool isZlibStream(std::string_view bytes);
bool isZipArchive(std::string_view bytes);

// Within SvgaReader's limits. Fails when the stream is damaged, ends early or inflates past
// its limit, holds too many records, or holds no movie message.
SvgaSource readSvgaBinary(std::string_view bytes);
// Within SvgaReader's limits. Fails when the archive cannot be read or lacks a "movie.spec"
// that is a JSON object. Members that are absent or of another type read as 0 or empty.
SvgaSource readSvgaArchive(std::string_view bytes);

}  // namespace vyx::kits::detail
