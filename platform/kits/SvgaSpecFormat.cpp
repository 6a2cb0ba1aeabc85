/*
 * Turns the bytes of a 1.x archive into an SvgaSource: the movie described by movie.spec, and the
 * still undecoded picture bytes by image key. readSvgaArchive drives it, unpacking the archive,
 * parsing the spec and building sprites, frames and shapes through small helpers that replace
 * absent or mistyped members with defaults. Only an unreadable archive, a missing, oversized or
 * non-object spec and too many records are errors here; bad counts and sizes pass through as
 * values for later checks. A failure is reported in source.error, and the movie beside it may then
 * be partly filled.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Json.h"
#include "platform/kits/SvgaFormats.h"
#include "platform/kits/SvgaReader.h"

namespace vyx::kits::detail {
namespace svga_spec_format_cpp {

constexpr const char* kSpecName = "movie.spec";

// Absent members and members of another type read as 0 or empty.
double number(const core::Json& object, const char* key) {
    // A parent that is no object reads as 0 too, so callers can pass on what member() gave for an
    // absent section without checking it.
    if (!object.is_object()) return 0;
    const auto value = object.find(key);
    return value != object.end() && value->is_number() ? value->get<double>() : 0;
}

// A count that does not fit reads as 0, which the reader's checks then refuse.
int integer(const core::Json& object, const char* key) {
    const double value = number(object, key);
    // Must come before the cast, because converting a double outside the range of int is
    // undefined. 3e9 gives 0, while 20.7 passes and is cut to 20.
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(value);
}

std::string text(const core::Json& object, const char* key) {
    if (!object.is_object()) return "";
    const auto value = object.find(key);
    return value != object.end() && value->is_string() ? value->get<std::string>() : "";
}

const core::Json& member(const core::Json& object, const char* key) {
    // Static because a reference is returned: the null value has to outlive the call. When the key
    // is found, the reference points into the object passed in and lives no longer than that does.
    static const core::Json none;
    if (!object.is_object()) return none;
    const auto value = object.find(key);
    return value != object.end() ? *value : none;
}

const core::Json& list(const core::Json& object, const char* key) {
    static const core::Json empty = core::Json::array();
    const core::Json& value = member(object, key);
    // Anything but an array becomes the empty list, so callers can loop over the result and take
    // its size without a type check.
    return value.is_array() ? value : empty;
}

// A kind given by its name in the file ("butt", "rect", ...) or by its number.
int kind(const core::Json& object, const char* key, std::initializer_list<const char*> names) {
    // The answer is the name's position in names: "square" among "butt", "round", "square" gives
    // 2. An unknown name, or a number such as 7 with three names, gives 0, the first kind.
    const core::Json& value = member(object, key);
    if (value.is_string()) {
        int index = 0;
        for (const char* name : names) {
            if (value.get_ref<const std::string&>() == name) return index;
            ++index;
        }
        return 0;
    }
    const int number = integer(object, key);
    return number >= 0 && number < static_cast<int>(names.size()) ? number : 0;
}

ui::AffineTransform transform(const core::Json& object) {
    const core::Json& from = member(object, "transform");
    // Identity stands in only for a missing transform. Within one that is present, an absent
    // member reads as 0, even a or d.
    if (!from.is_object()) return ui::AffineTransform::identity();
    return {number(from, "a"), number(from, "b"), number(from, "c"), number(from, "d"), number(from, "tx"),
            number(from, "ty")};
}

SvgaColor color(const core::Json& styles, const char* key) {
    const core::Json& from = member(styles, key);
    // Takes exactly four components; a list of any other length gives the default colour. A
    // component that is no number counts as 0 and the rest are kept.
    if (!from.is_array() || from.size() != 4) return {};
    std::array<double, 4> parts{};
    for (size_t i = 0; i < parts.size(); ++i) parts[i] = from[i].is_number() ? from[i].get<double>() : 0;
    return {parts[0], parts[1], parts[2], parts[3]};
}

SvgaShape shape(const core::Json& from) {
    SvgaShape shape;
    // The position in this list is cast straight to the enum, so the names must stay in the order
    // of SvgaShape::Type.
    shape.type = static_cast<SvgaShape::Type>(kind(from, "type", {"shape", "rect", "ellipse", "keep"}));
    const core::Json& args = member(from, "args");
    shape.d = text(args, "d");
    shape.rect = {number(args, "x"), number(args, "y"), number(args, "width"), number(args, "height")};
    shape.cornerRadius = number(args, "cornerRadius");
    // The same x and y also fill the rectangle above. Both are set whatever the type, which spares
    // a branch per kind.
    shape.center = {number(args, "x"), number(args, "y")};
    shape.radiusX = number(args, "radiusX");
    shape.radiusY = number(args, "radiusY");
    const core::Json& styles = member(from, "styles");
    shape.styles.fill = color(styles, "fill");
    shape.styles.stroke = color(styles, "stroke");
    shape.styles.strokeWidth = number(styles, "strokeWidth");
    shape.styles.lineCap = kind(styles, "lineCap", {"butt", "round", "square"});
    shape.styles.lineJoin = kind(styles, "lineJoin", {"miter", "round", "bevel"});
    shape.styles.miterLimit = number(styles, "miterLimit");
    const core::Json& dash = list(styles, "lineDash");
    // Stops at the shorter of the two: surplus dash values are ignored and missing ones keep their
    // defaults.
    for (size_t i = 0; i < shape.styles.lineDash.size() && i < dash.size(); ++i) {
        shape.styles.lineDash[i] = dash[i].is_number() ? dash[i].get<double>() : 0;
    }
    shape.transform = transform(from);
    return shape;
}

SvgaFrame frame(const core::Json& from) {
    const core::Json& box = member(from, "layout");
    // The values follow the order of SvgaFrame's members. A frame without an alpha gets 0, not 1.
    SvgaFrame frame{number(from, "alpha"),
                    {number(box, "x"), number(box, "y"), number(box, "width"), number(box, "height")},
                    transform(from),
                    text(from, "clipPath"),
                    {}};
    for (const auto& item : list(from, "shapes")) frame.shapes.push_back(shape(item));
    return frame;
}

// Pictures are named without their ".png" when they have no extension of their own.
std::string entryName(const std::string& name) {
    const size_t lastSegment = name.find_last_of('/');
    // Searches for the dot after the last slash only, so dots in folder names do not count:
    // "v1.2/a" becomes "v1.2/a.png", while "img/b.png" stays.
    const size_t dot = name.find('.', lastSegment == std::string::npos ? 0 : lastSegment + 1);
    return dot == std::string::npos ? name + ".png" : name;
}

}  // namespace svga_spec_format_cpp

// substr shortens itself to what is there, so input under four bytes, even empty, simply compares
// unequal.
bool isZipArchive(std::string_view bytes) { return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

SvgaSource readSvgaArchive(std::string_view bytes) {
    namespace local = svga_spec_format_cpp;
    SvgaSource source;
    auto archive = ZipArchive::readEntries(bytes, SvgaReader::kArchiveLimits);
    if (!archive.ok) {
        source.error = "the movie archive cannot be read: " + archive.error;
        return source;
    }
    const auto spec = archive.entries.find(local::kSpecName);
    if (spec == archive.entries.end()) {
        source.error = "the movie archive holds no movie.spec";
        return source;
    }
    // Checked before parsing, so that no JSON tree is built from a text over 2 MiB.
    if (spec->second.size() > SvgaReader::kMaxSpecBytes) {
        source.error = "the movie.spec is too large";
        return source;
    }
    const core::Json root = core::json::parse(spec->second);
    if (!root.is_object()) {
        source.error = "the movie.spec is no JSON object";
        return source;
    }

    SvgaMovie& movie = source.movie;
    movie.version = local::text(root, "ver");
    const core::Json& params = local::member(root, "movie");
    const core::Json& viewBox = local::member(params, "viewBox");
    movie.viewBoxWidth = local::number(viewBox, "width");
    movie.viewBoxHeight = local::number(viewBox, "height");
    movie.fps = local::integer(params, "fps");
    movie.frames = local::integer(params, "frames");

    const core::Json& images = local::member(root, "images");
    if (images.is_object()) {
        for (const auto& [key, name] : images.items()) {
            if (!name.is_string()) continue;
            // Looked up among the archive's own names only: nothing is read from disk.
            const auto picture = archive.entries.find(local::entryName(name.get<std::string>()));
            // The entry stays in the archive's map, since two keys may name the same picture. A
            // name without an entry leaves its key out and the movie still loads.
            if (picture != archive.entries.end()) source.imageBytes.emplace(key, picture->second);
        }
    }
    // Frames past the movie's end never show; a movie longer than the limit fails its checks
    // anyway, so no sprite is built past that either.
    // Sprites, frames and shapes are counted before they are built, as for a 2.x file.
    const size_t framesPerSprite = static_cast<size_t>(std::clamp(movie.frames, 0, SvgaReader::kMaxFrames));
    size_t records = 0;
    for (const auto& from : local::list(root, "sprites")) {
        SvgaSprite sprite{local::text(from, "imageKey"), {}};
        records += 1;
        for (const auto& item : local::list(from, "frames")) {
            // Comes before the counting, so frames past the movie's end do not use up the record
            // limit.
            if (sprite.frames.size() >= framesPerSprite) break;
            // Adds the frame and its shapes before frame() builds them. A sprite with three
            // frames, one of them holding one shape, comes to 1 + 2 + 1 + 1 = 5 records.
            records += 1 + local::list(item, "shapes").size();
            if (records > SvgaReader::kMaxRecords) break;
            sprite.frames.push_back(local::frame(item));
        }
        // The break above leaves only the frame loop, so the limit is tested again here to end the
        // read. This also stops a long list of sprites that have no frames.
        if (records > SvgaReader::kMaxRecords) {
            source.error = "the movie holds too many records";
            return source;
        }
        movie.sprites.push_back(std::move(sprite));
    }
    return source;
}

}  // namespace vyx::kits::detail
