/*
 * Turns the bytes of a 2.x movie into an SvgaSource in four steps, and each one guards the next:
 * the stream is inflated under a byte limit, the records in the raw message are counted under a
 * budget, protobuf builds the message, and small converters copy it into the movie's own types. A
 * step that fails sets the source's error and ends the read. Pictures leave here as undecoded
 * bytes by key, and the frame rate, frame count and view box are copied unchecked, since the
 * reader judges them afterwards.
 */
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/kits/SvgaFormats.h"
#include "SvgaMovie.pb.h"
#include "platform/kits/SvgaReader.h"

namespace vyx::kits::detail {
namespace svga_binary_format_cpp {

namespace proto = svgaformat;

constexpr size_t kChunkSize = 64 * 1024;

// The inflated bytes, or the reason there are none.
std::pair<std::string, std::string> inflateStream(std::string_view bytes, uint64_t maxInflatedBytes) {
    // Zeroed members give zlib its default allocators and an empty input, which inflateInit reads
    // before next_in is set below.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return {"", "cannot inflate"};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string inflated;
    std::array<char, kChunkSize> chunk;
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = chunk.size() - stream.avail_out;
        // Checked before the append, so the string never grows past the limit: a tiny file that
        // inflates without end costs at most the limit plus one chunk. This also overrides
        // Z_STREAM_END, so a stream that ends just past the limit is refused too.
        if (inflated.size() + produced > maxInflatedBytes) status = Z_MEM_ERROR;
        if (status == Z_OK || status == Z_STREAM_END) inflated.append(chunk.data(), produced);
        // Input that runs out before the stream's end mark must end the loop as an error, not as a
        // short result.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) status = Z_BUF_ERROR;
    }
    inflateEnd(&stream);
    if (status == Z_MEM_ERROR) return {"", "the movie inflates past its limit"};
    if (status != Z_STREAM_END) return {"", "the movie's stream is damaged or cut short"};
    return {std::move(inflated), ""};
}

using google::protobuf::internal::WireFormatLite;

// The field that holds the records of the next level: a movie's sprites, a sprite's frames,
// a frame's shapes.
constexpr std::array<int, 3> kRecordField = {4, 2, 5};
// The movie's map of pictures: each entry becomes a key and a picture, so it counts too.
constexpr int kImagesField = 3;

// The wire type matters as much as the number: only a length-delimited field has a length to
// descend into. The right number with another wire type is skipped like an unknown field.
bool isLengthDelimited(uint32_t tag, int field) {
    return WireFormatLite::GetTagFieldNumber(tag) == field &&
           WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
}

// Counts the records at `level` and below without building them; false once past the
// budget. Damaged input ends the count early: the parse that follows refuses it.
bool countRecords(google::protobuf::io::CodedInputStream& input, size_t level, size_t& records) {
    // ReadTag gives 0 at the current limit as well as at the end of the input, so the same loop
    // serves the whole message and each nested record.
    for (uint32_t tag = input.ReadTag(); tag != 0; tag = input.ReadTag()) {
        // The recursion ends here: inside a shape the level is 3, past the table, so its fields
        // are skipped and the depth stays fixed whatever the input. Two sprites of three frames
        // with one shape each count 2 + 6 + 6 = 14.
        const bool record = level < kRecordField.size() && isLengthDelimited(tag, kRecordField[level]);
        if (!record) {
            // Only at the top level does this field number mean a picture. The entry is counted,
            // then skipped whole by the next line.
            if (level == 0 && isLengthDelimited(tag, kImagesField) && ++records > SvgaReader::kMaxRecords) return false;
            if (!WireFormatLite::SkipField(&input, tag)) return true;
            continue;
        }
        if (++records > SvgaReader::kMaxRecords) return false;
        uint32_t length = 0;
        if (!input.ReadVarint32(&length)) return true;
        // PushLimit takes an int, so a length above INT32_MAX is capped rather than turning
        // negative. A nested limit cannot reach past the one around it.
        const auto limit = input.PushLimit(static_cast<int>(std::min<uint32_t>(length, INT32_MAX)));
        if (!countRecords(input, level + 1, records)) return false;
        // A nested count that stopped early on damage leaves bytes unread; skipping to the limit
        // puts the outer loop back at the next record's tag.
        input.Skip(input.BytesUntilLimit());
        input.PopLimit(limit);
    }
    return true;
}

// Many tiny records would make the parse build millions of objects from a small file.
bool withinRecordBudget(const std::string& message) {
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(message.data()),
                                                 static_cast<int>(message.size()));
    size_t records = 0;
    return countRecords(input, 0, records);
}

ui::Rect layout(const proto::Layout& from) { return {from.x(), from.y(), from.width(), from.height()}; }

// A transform the file leaves out is the identity.
ui::AffineTransform transform(bool present, const proto::Transform& from) {
    // Presence has to be asked for, because reading an unset message field yields a default
    // message and not an error.
    if (!present) return ui::AffineTransform::identity();
    return {from.a(), from.b(), from.c(), from.d(), from.tx(), from.ty()};
}

SvgaColor color(const proto::RGBAColor& from) { return {from.r(), from.g(), from.b(), from.a()}; }

SvgaShape shape(const proto::ShapeEntity& from) {
    SvgaShape shape;
    // Only 0 to 3 name a type. Any other number, say 7, leaves the default Type::Shape instead of
    // casting to a value the enum does not name.
    if (from.type() >= 0 && from.type() <= static_cast<int>(SvgaShape::Type::Keep)) {
        shape.type = static_cast<SvgaShape::Type>(from.type());
    }
    shape.d = from.shape().d();
    const auto& rect = from.rect();
    shape.rect = {rect.x(), rect.y(), rect.width(), rect.height()};
    shape.cornerRadius = rect.cornerradius();
    const auto& ellipse = from.ellipse();
    shape.center = {ellipse.x(), ellipse.y()};
    shape.radiusX = ellipse.radiusx();
    shape.radiusY = ellipse.radiusy();
    const auto& styles = from.styles();
    // Filled by position, so the order must follow SvgaShapeStyle's members; the numbers would
    // still compile if swapped.
    shape.styles = {color(styles.fill()),     color(styles.stroke()), styles.strokewidth(),
                    styles.linecap(),         styles.linejoin(),      styles.miterlimit(),
                    {styles.linedashi(), styles.linedashii(), styles.linedashiii()}};
    shape.transform = transform(from.has_transform(), from.transform());
    return shape;
}

SvgaFrame frame(const proto::FrameEntity& from) {
    SvgaFrame frame{from.alpha(), layout(from.layout()), transform(from.has_transform(), from.transform()),
                    from.clippath(), {}};
    frame.shapes.reserve(from.shapes_size());
    for (const auto& item : from.shapes()) frame.shapes.push_back(shape(item));
    return frame;
}

}  // namespace svga_binary_format_cpp

bool isZlibStream(std::string_view bytes) {
    if (bytes.size() < 2) return false;
    const auto cmf = static_cast<unsigned char>(bytes[0]);
    const auto flg = static_cast<unsigned char>(bytes[1]);
    // The low four bits name the method, and the two bytes read as one big-endian number must
    // divide by 31. For 0x78 0x9C the method is 8 and 120 * 256 + 156 = 30876 = 31 * 996, so it
    // passes.
    return (cmf & 0x0F) == Z_DEFLATED && (cmf * 256 + flg) % 31 == 0;
}

SvgaSource readSvgaBinary(std::string_view bytes) {
    namespace local = svga_binary_format_cpp;
    SvgaSource source;
    auto [inflated, error] = local::inflateStream(bytes, SvgaReader::kMaxInflatedBytes);
    // The error decides, not the inflated text: a stream of nothing inflates to an empty string
    // without failing, parses as an empty message and is refused later for its frame rate of 0.
    if (!error.empty()) {
        source.error = error;
        return source;
    }
    // Must come before ParseFromString, which is the step that allocates an object per record.
    if (!local::withinRecordBudget(inflated)) {
        source.error = "the movie holds too many records";
        return source;
    }
    local::proto::MovieEntity entity;
    if (!entity.ParseFromString(inflated)) {
        source.error = "the movie's message is damaged";
        return source;
    }
    SvgaMovie& movie = source.movie;
    movie.version = entity.version();
    movie.viewBoxWidth = entity.params().viewboxwidth();
    movie.viewBoxHeight = entity.params().viewboxheight();
    movie.fps = entity.params().fps();
    // Set before the sprites are read, because the loop below trims each sprite to this count.
    movie.frames = entity.params().frames();
    for (const auto& [key, picture] : entity.images()) source.imageBytes.emplace(key, picture);
    movie.sprites.reserve(entity.sprites_size());
    for (const auto& from : entity.sprites()) {
        SvgaSprite sprite{from.imagekey(), {}};
        // Frames past the movie's end never show; a movie longer than the limit fails its
        // checks anyway.
        const int kept = std::min(from.frames_size(), std::clamp(movie.frames, 0, SvgaReader::kMaxFrames));
        // With 20 movie frames, a sprite of 50 keeps 20 and a sprite of 8 keeps 8. A negative
        // frame count was clamped to 0, so the reserve never gets a negative size.
        sprite.frames.reserve(kept);
        for (int index = 0; index < kept; ++index) sprite.frames.push_back(local::frame(from.frames(index)));
        movie.sprites.push_back(std::move(sprite));
    }
    return source;
}

}  // namespace vyx::kits::detail
