/*
 * Takes a file's bytes to a checked, immutable movie. The synchronous read picks the form by the
 * opening bytes, has that form's reader unpack it, refuses numbers the player could not work with,
 * and decodes the pictures last. The asynchronous parse wraps it: on the global queue it asks a
 * small shared cache first, reads on a miss, keeps a success, and then answers on the main queue.
 * The cache is the only state shared between calls, and a mutex guards it.
 */
#include "platform/kits/SvgaReader.h"

#include <cmath>
#include <list>
#include <mutex>
#include <utility>

#include "platform/core/Queues.h"
#include "platform/core/SharedInstances.h"
#include "platform/kits/SvgaFormats.h"
#include "platform/ui/ImageHeader.h"

namespace vyx::kits {
namespace svga_reader_cpp {

// The other overloads break a value down until its numbers arrive here; one NaN or infinity
// anywhere rejects the whole frame.
bool finite(std::initializer_list<double> numbers) {
    for (double number : numbers) {
        if (!std::isfinite(number)) return false;
    }
    return true;
}

bool finite(const ui::Rect& rect) { return finite({rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}); }

bool finite(const ui::AffineTransform& t) { return finite({t.a, t.b, t.c, t.d, t.tx, t.ty}); }

bool finite(const SvgaColor& color) { return finite({color.r, color.g, color.b, color.a}); }

// The line cap, line join and type are left out because integers cannot be NaN or infinite.
bool finite(const SvgaShape& shape) {
    const auto& styles = shape.styles;
    return finite(shape.rect) && finite(shape.transform) && finite(styles.fill) && finite(styles.stroke) &&
           finite({shape.cornerRadius, shape.center.x, shape.center.y, shape.radiusX, shape.radiusY,
                   styles.strokeWidth, styles.miterLimit, styles.lineDash[0], styles.lineDash[1], styles.lineDash[2]});
}

bool finite(const SvgaFrame& frame) {
    if (!finite({frame.alpha}) || !finite(frame.layout) || !finite(frame.transform)) return false;
    for (const auto& shape : frame.shapes) {
        if (!finite(shape)) return false;
    }
    return true;
}

// Why the movie cannot play; empty when it can.
std::string refusal(const SvgaMovie& movie) {
    if (movie.fps < 1 || movie.fps > SvgaReader::kMaxFps) return "the frame rate is out of range";
    if (movie.frames < 1 || movie.frames > SvgaReader::kMaxFrames) return "the frame count is out of range";
    // The finite test is needed besides the comparisons: NaN <= 0 is false, so a NaN width would
    // pass them.
    if (!finite({movie.viewBoxWidth, movie.viewBoxHeight}) || movie.viewBoxWidth <= 0 || movie.viewBoxHeight <= 0) {
        return "the view box is empty";
    }
    // Multiplied in 64 bits, and only after the frame count is known to be at least 1, since a
    // negative one would turn huge in the cast. The full count is charged to each sprite: 300
    // sprites in a 20-frame movie make 6000, even if some hold fewer frames.
    if (movie.sprites.size() * static_cast<uint64_t>(movie.frames) > SvgaReader::kMaxSpriteFrames) {
        return "the movie has too many sprite frames";
    }
    for (const auto& sprite : movie.sprites) {
        for (const auto& frame : sprite.frames) {
            if (!finite(frame)) return "a frame holds a number that is not finite";
        }
    }
    return "";
}

// Decodes the pictures within the pixel budget; false past it. Bytes that are no picture
// (a sound) give their key none.
bool decodeImages(const std::map<std::string, std::string>& imageBytes, SvgaMovie& movie) {
    uint64_t pixels = 0;
    for (const auto& [key, bytes] : imageBytes) {
        const auto header = ui::ImageHeader::read(bytes);
        if (!header) continue;
        // Added up from the header alone, before any decoding, so the picture that breaks the
        // budget is never unpacked. The sum runs over the whole movie: 1000 x 1000 and 500 x 400
        // make 1,200,000 pixels.
        pixels += static_cast<uint64_t>(header->pixelWidth) * static_cast<uint64_t>(header->pixelHeight);
        if (pixels > SvgaReader::kMaxDecodedPixels) return false;
        // A picture whose header reads but whose body does not decode has used up budget, yet its
        // key stays out of the movie.
        if (auto image = ui::Image::fromData(bytes)) movie.images.emplace(key, std::move(image));
    }
    return true;
}

// The last movies read, most recently used first.
class MovieCache {
public:
    static MovieCache& shared() {
        static MovieCache cache;
        // A second static, so the cache is enrolled once, with the callback that empties it.
        static MovieCache& enrolled = core::enrolShared(cache, [](MovieCache& movies) { movies.clear(); });
        return enrolled;
    }

    std::shared_ptr<const SvgaMovie> find(const std::string& key) {
        std::lock_guard guard(mutex_);
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            if (entry->first != key) continue;
            // Splicing relinks the node without copying it: with A, B, C in the list, finding C
            // leaves C, A, B. The caller gets a shared pointer, so a later eviction does not take
            // the movie away from it.
            entries_.splice(entries_.begin(), entries_, entry);
            return entries_.front().second;
        }
        return nullptr;
    }

    void keep(const std::string& key, std::shared_ptr<const SvgaMovie> movie) {
        std::lock_guard guard(mutex_);
        // Two parses of one key can both miss and both read; the later one replaces the earlier
        // entry, so a key is never listed twice.
        entries_.remove_if([&](const auto& entry) { return entry.first == key; });
        entries_.emplace_front(key, std::move(movie));
        // Each call adds at most one entry, so dropping one from the back, the least recently
        // used, is enough to hold the capacity.
        if (entries_.size() > SvgaReader::kCacheCapacity) entries_.pop_back();
    }

    void clear() {
        std::lock_guard guard(mutex_);
        entries_.clear();
    }

private:
    std::mutex mutex_;
    std::list<std::pair<std::string, std::shared_ptr<const SvgaMovie>>> entries_;
};

SvgaReader::Result failure(std::string error) { return {nullptr, std::move(error)}; }

}  // namespace svga_reader_cpp

SvgaReader::Result SvgaReader::read(std::string_view bytes) {
    namespace local = svga_reader_cpp;
    detail::SvgaSource source;
    if (detail::isZipArchive(bytes)) {
        source = detail::readSvgaArchive(bytes);
    } else if (detail::isZlibStream(bytes)) {
        source = detail::readSvgaBinary(bytes);
    } else {
        return local::failure("not an SVGA file");
    }
    if (!source.error.empty()) return local::failure(source.error);
    // The cheap checks on the numbers come before decodeImages, so a movie that will be refused
    // costs no decoding.
    std::string refused = local::refusal(source.movie);
    if (!refused.empty()) return local::failure(refused);
    if (!local::decodeImages(source.imageBytes, source.movie)) return local::failure("the pictures are too large");
    return {std::make_shared<const SvgaMovie>(std::move(source.movie)), ""};
}

// The key alone identifies a movie: on a hit the bytes are not looked at, so different files need
// different keys. An empty key bypasses the cache both ways. One of the two callbacks is called on
// the main queue, for a cached movie as well, and an empty callback is skipped.
void SvgaReader::parse(std::string bytes, const std::string& cacheKey, Done done, Failed failed) {
    core::globalQueue().async([bytes = std::move(bytes), cacheKey, done = std::move(done),
                               failed = std::move(failed)]() mutable {
        auto& cache = svga_reader_cpp::MovieCache::shared();
        Result result{cacheKey.empty() ? nullptr : cache.find(cacheKey), ""};
        if (!result.movie) {
            try {
                result = read(bytes);
            } catch (const std::exception& error) {
                // Out of memory on a hostile file: the answer still comes, as a failure.
                result = svga_reader_cpp::failure(error.what());
            }
            // Failures are not kept, so the next parse with this key reads its bytes again.
            if (result.movie && !cacheKey.empty()) cache.keep(cacheKey, result.movie);
        }
        // The callbacks are moved along with the result, which is why the outer lambda is mutable.
        core::mainQueue().async([result = std::move(result), done = std::move(done), failed = std::move(failed)] {
            if (result.movie) {
                if (done) done(result.movie);
            } else if (failed) {
                failed(result.error);
            }
        });
    });
}


}  // namespace vyx::kits
