/*
 * Checks the reader from outside: each test builds a movie file in memory or with the zip program,
 * passes it to parse and looks at the one answer. movieEntity() is the 2.x form of a small movie
 * and expectedFrames() is what it must read back as; the 1.x test writes the same content as JSON,
 * so expectTheTestMovie() serves both forms. The fixture's parse() turns the asynchronous answer
 * into a return value by running the main run loop. A change to the sample movie therefore has to
 * be made in the protobuf builder, the JSON frames and the expected frames together.
 */
#include "platform/kits/SvgaReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "SvgaMovie.pb.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::svga_reader_test {

namespace proto = svgaformat;

constexpr double kTimeout = 20;

// Fills all four bytes of each pixel with 180, so png(4, 2) encodes 32 bytes of pixels. The size_t
// cast comes first so that the whole product is computed in size_t.
std::string png(int width, int height) {
    return ui::Image::fromPixels(width, height, std::vector<uint8_t>(size_t(width) * height * 4, 180))->pngData();
}

std::string deflated(const std::string& plain) {
    // compressBound gives the worst-case length. compress2 then overwrites size with the length
    // really written, and the resize below cuts off the unused tail, which would otherwise follow
    // the stream as zero bytes.
    uLongf size = compressBound(plain.size());
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                        plain.size(), Z_BEST_SPEED),
              Z_OK);
    out.resize(size);
    return out;
}

// A 2.x movie: one sprite over "bg" with three frames (and a fourth past the movie's end), a
// sound beside the picture.
proto::MovieEntity movieEntity() {
    proto::MovieEntity movie;
    movie.set_version("2.0.0");
    movie.mutable_params()->set_viewboxwidth(750);
    movie.mutable_params()->set_viewboxheight(1334);
    movie.mutable_params()->set_fps(20);
    movie.mutable_params()->set_frames(3);
    (*movie.mutable_images())["bg"] = png(4, 2);
    (*movie.mutable_images())["sound"] = "ID3 not a picture";
    auto* sprite = movie.add_sprites();
    sprite->set_imagekey("bg");
    for (int index = 0; index < 4; ++index) {
        auto* frame = sprite->add_frames();
        // Both alphas are exact in a float, so they equal the doubles in expectedFrames() without
        // a tolerance.
        frame->set_alpha(index == 0 ? 1.0f : 0.5f);
        auto* layout = frame->mutable_layout();
        // The x offset equals the frame's index, which shows up a frame that is dropped or out of
        // order.
        layout->set_x(float(index));
        layout->set_width(4);
        layout->set_height(2);
        // Only the first frame carries a transform, a clip path and a shape. The others leave them
        // unset and so cover the defaults: identity, an empty path and no shapes.
        if (index == 0) {
            auto* transform = frame->mutable_transform();
            transform->set_a(1);
            transform->set_d(2);
            transform->set_tx(10);
            transform->set_ty(20);
            frame->set_clippath("M0 0 L4 0 L4 2 Z");
            auto* shape = frame->add_shapes();
            shape->set_type(1);
            shape->mutable_rect()->set_width(3);
            shape->mutable_rect()->set_height(1);
            shape->mutable_rect()->set_cornerradius(0.5f);
            shape->mutable_styles()->mutable_fill()->set_r(1);
            shape->mutable_styles()->mutable_fill()->set_a(1);
            shape->mutable_styles()->set_linecap(2);
        }
    }
    return movie;
}

std::string binaryFile(const proto::MovieEntity& movie) { return deflated(movie.SerializeAsString()); }

// The frames that movieEntity() holds, as the reader gives them back.
std::vector<SvgaFrame> expectedFrames() {
    // Fields the sample leaves unset, such as the rectangle's x and y and the fill's green and
    // blue, are expected as 0.
    SvgaShape rect;
    rect.type = SvgaShape::Type::Rect;
    rect.rect = {0, 0, 3, 1};
    rect.cornerRadius = 0.5;
    rect.styles.fill = {1, 0, 0, 1};
    rect.styles.lineCap = 2;
    return {{1.0, {0, 0, 4, 2}, {1, 0, 0, 2, 10, 20}, "M0 0 L4 0 L4 2 Z", {rect}},
            {0.5, {1, 0, 4, 2}, ui::AffineTransform::identity(), "", {}},
            {0.5, {2, 0, 4, 2}, ui::AffineTransform::identity(), "", {}}};
}

// Both forms of the test movie read back the same view box, timing and sprite.
void expectTheTestMovie(const SvgaMovie& movie) {
    EXPECT_EQ(movie.viewBoxWidth, 750);
    EXPECT_EQ(movie.viewBoxHeight, 1334);
    EXPECT_EQ(movie.fps, 20);
    EXPECT_EQ(movie.frames, 3);
    // ASSERT leaves only this helper, not the calling test, but that is enough to keep sprites[0]
    // from being read in an empty list.
    ASSERT_EQ(movie.sprites.size(), 1u);
    EXPECT_EQ(movie.sprites[0].imageKey, "bg");
    EXPECT_EQ(movie.sprites[0].frames, expectedFrames()) << "the frame past the movie's end is left out";
}

class SvgaReaderTest : public vyx::testing::AppTest {
protected:
    // The one answer of a parse.
    struct Answer {
        std::shared_ptr<const SvgaMovie> movie;
        std::string error;
        int count = 0;
    };
    // The callbacks write into the local answer, so the main loop has to run here until one of
    // them has fired. An empty key, the default, keeps one test's movies from answering another's
    // parse.
    static Answer parse(std::string bytes, const std::string& key = "") {
        Answer answer;
        SvgaReader::parse(
            std::move(bytes), key,
            [&](std::shared_ptr<const SvgaMovie> movie) {
                answer.movie = std::move(movie);
                ++answer.count;
            },
            [&](const std::string& error) {
                answer.error = error;
                ++answer.count;
            });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answer.count > 0; }, kTimeout));
        // Runs what is still queued on the main loop, so that a second answer would raise the
        // count to 2 and fail the check below.
        core::RunLoop::main().drain();
        EXPECT_EQ(answer.count, 1);
        return answer;
    }

    // A 1.x archive of the movie.spec text and the files, made by the zip program.
    std::string archive(const std::string& spec, const std::map<std::string, std::string>& files) {
        const auto folder = home() / "movie";
        // A test may call this twice. Without the removal, the movie.spec of the first call would
        // still be there when the second asks for an archive without one.
        std::filesystem::remove_all(folder);
        // zip runs inside the folder so that entries are named "bg.png" or "img/b.png", without
        // the folder's own path; the reader looks pictures up by those names.
        std::string command = "cd '" + folder.string() + "' && zip -q -r ../movie.svga .";
        if (!spec.empty()) writeFile(folder / "movie.spec", spec);
        for (const auto& [name, bytes] : files) writeFile(folder / name, bytes);
        // zip adds to an archive that already exists, so entries of an earlier call would survive
        // in the new one.
        std::filesystem::remove(home() / "movie.svga");
        EXPECT_EQ(std::system(command.c_str()), 0);
        return readFile(home() / "movie.svga");
    }
};

TEST_F(SvgaReaderTest, ABinaryMovieReadsBackItsParamsPicturesAndFrames) {
    const auto answer = parse(binaryFile(movieEntity()));
    ASSERT_TRUE(answer.movie) << answer.error;
    const SvgaMovie& movie = *answer.movie;
    EXPECT_EQ(movie.version, "2.0.0");
    expectTheTestMovie(movie);
    ASSERT_EQ(movie.images.size(), 1u) << "the sound gets no picture";
    EXPECT_EQ(movie.images.at("bg")->pixelWidth(), 4);
}

TEST_F(SvgaReaderTest, AnArchivedMovieSpecGivesTheSameMovieAndFindsOnlyItsOwnPictures) {
    // The same four frames as movieEntity(), with the last again past the movie's end. The later
    // ones omit y and the transform, which must read as 0 and identity, and "square" must come out
    // as line cap 2.
    const core::Json frames = core::Json::array(
        {{{"alpha", 1},
          {"layout", {{"x", 0}, {"y", 0}, {"width", 4}, {"height", 2}}},
          {"transform", {{"a", 1}, {"b", 0}, {"c", 0}, {"d", 2}, {"tx", 10}, {"ty", 20}}},
          {"clipPath", "M0 0 L4 0 L4 2 Z"},
          {"shapes",
           {{{"type", "rect"},
             {"args", {{"x", 0}, {"y", 0}, {"width", 3}, {"height", 1}, {"cornerRadius", 0.5}}},
             {"styles", {{"fill", {1, 0, 0, 1}}, {"lineCap", "square"}}}}}}},
         {{"alpha", 0.5}, {"layout", {{"x", 1}, {"width", 4}, {"height", 2}}}},
         {{"alpha", 0.5}, {"layout", {{"x", 2}, {"width", 4}, {"height", 2}}}},
         {{"alpha", 0.5}, {"layout", {{"x", 3}, {"width", 4}, {"height", 2}}}}});
    // The picture names cover four cases: "bg" gains ".png", "img/b.png" is used as it is, "../a"
    // becomes "../a.png", which is no entry, and the number 7 is skipped. That leaves two
    // pictures.
    const core::Json spec = {
        {"ver", "1.1.0"},
        {"movie", {{"viewBox", {{"width", 750}, {"height", 1334}}}, {"fps", 20}, {"frames", 3}}},
        {"images", {{"bg", "bg"}, {"outside", "../a"}, {"named", "img/b.png"}, {"wrong", 7}}},
        {"sprites", {{{"imageKey", "bg"}, {"frames", frames}}}}};

    // a.png is in the archive on purpose: a lookup that dropped the "../" would find it and give
    // "outside" a picture.
    const auto answer = parse(archive(spec.dump(), {{"bg.png", png(4, 2)}, {"a.png", png(2, 2)}, {"img/b.png", png(1, 1)}}));

    ASSERT_TRUE(answer.movie) << answer.error;
    const SvgaMovie& movie = *answer.movie;
    EXPECT_EQ(movie.version, "1.1.0");
    expectTheTestMovie(movie);
    EXPECT_EQ(movie.images.size(), 2u);
    EXPECT_TRUE(movie.images.count("bg"));
    EXPECT_TRUE(movie.images.count("named"));
    EXPECT_FALSE(movie.images.count("outside")) << "names are looked up in the archive alone";

    const auto withoutSpec = parse(archive("", {{"bg.png", png(4, 2)}}));
    EXPECT_FALSE(withoutSpec.movie);
    EXPECT_NE(withoutSpec.error.find("movie.spec"), std::string::npos) << withoutSpec.error;
}

TEST_F(SvgaReaderTest, FilesThatCannotPlayFailOnTheMainQueueAndNeverGiveAMovie) {
    // reason is a piece of the expected error text, so a file that fails for another cause does
    // not pass its case.
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Starts from a fresh good movie each time, so a case differs from a playable file only by its
    // one change.
    const auto changed = [](const std::function<void(proto::MovieEntity&)>& change) {
        auto movie = movieEntity();
        change(movie);
        return binaryFile(movie);
    };
    const std::string whole = binaryFile(movieEntity());
    // Holds 500,001 empty sprites, one past the limit, and no params at all. The expected reason
    // is still the record count, so that check has to come before the one on the frame rate.
    proto::MovieEntity manySprites;
    for (size_t index = 0; index <= SvgaReader::kMaxRecords; ++index) manySprites.add_sprites();
    proto::MovieEntity manyImages = movieEntity();
    for (size_t index = 0; index <= SvgaReader::kMaxRecords; ++index)
        (*manyImages.mutable_images())["i" + std::to_string(index)] = "";
    // Limits are tested just outside their edge: 61 frames per second, kMaxFrames + 1 frames, and
    // one zero byte more than kMaxInflatedBytes, which deflates to a small input.
    const std::vector<Case> cases = {
        {"neither zlib nor zip", "GIF89a and more", "not an SVGA"},
        {"no bytes", "", "not an SVGA"},
        {"a truncated stream", whole.substr(0, whole.size() / 2), "cut short"},
        {"inflation past the cap", deflated(std::string(SvgaReader::kMaxInflatedBytes + 1, '\0')), "past its limit"},
        {"protobuf garbage", deflated("\xff\xff\xff\xff\x0f garbage"), "message is damaged"},
        {"fps 0", changed([](auto& m) { m.mutable_params()->set_fps(0); }), "frame rate"},
        {"fps 61", changed([](auto& m) { m.mutable_params()->set_fps(61); }), "frame rate"},
        {"frames 0", changed([](auto& m) { m.mutable_params()->set_frames(0); }), "frame count"},
        {"too many frames", changed([](auto& m) { m.mutable_params()->set_frames(SvgaReader::kMaxFrames + 1); }), "frame count"},
        {"view box 0", changed([](auto& m) { m.mutable_params()->set_viewboxwidth(0); }), "view box"},
        {"a NaN alpha",
         changed([](auto& m) { m.mutable_sprites(0)->mutable_frames(1)->set_alpha(std::nanf("")); }), "not finite"},
        {"an infinite shape",
         changed([](auto& m) {
             m.mutable_sprites(0)->mutable_frames(0)->mutable_shapes(0)->mutable_rect()->set_x(
                 std::numeric_limits<float>::infinity());
         }),
         "not finite"},
        {"too many records", binaryFile(manySprites), "too many records"},
        {"too many picture entries", binaryFile(manyImages), "too many records"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = parse(c.bytes);
        EXPECT_FALSE(answer.movie);
        EXPECT_NE(answer.error.find(c.reason), std::string::npos) << answer.error;
    }
}

// The garbage bytes tell a cache hit from a read: they can answer with a movie only if the key is
// kept and the bytes are ignored.
TEST_F(SvgaReaderTest, AMovieReadUnderAKeyIsServedFromTheCacheUntilLeastRecentlyUsed) {
    const std::string good = binaryFile(movieEntity());
    const std::string garbage = "not a movie";
    const auto first = parse(good, "rocket").movie;
    ASSERT_TRUE(first);
    // Compares pointers, so the cached answer must be the very same movie object and not an equal
    // one.
    EXPECT_EQ(parse(garbage, "rocket").movie, first);
    EXPECT_FALSE(parse(garbage, "").movie) << "an empty key keeps nothing";

    ASSERT_TRUE(parse(good, "kept").movie);
    // Adds seven fillers. With "rocket" and "kept" that makes nine keys for eight places, so the
    // last filler pushes out "rocket", the oldest.
    for (size_t index = 1; index < SvgaReader::kCacheCapacity; ++index) {
        ASSERT_TRUE(parse(good, "filler" + std::to_string(index)).movie);
    }
    // This hit also makes "kept" the most recently used. Without it, "kept" would be the oldest
    // key and "one more" would push it out instead of "filler1".
    EXPECT_TRUE(parse(garbage, "kept").movie) << "still among the most recent";
    ASSERT_TRUE(parse(good, "one more").movie);
    EXPECT_FALSE(parse(garbage, "rocket").movie) << "the least recently used went first";
    EXPECT_TRUE(parse(garbage, "kept").movie);
}

}  // namespace vyx::kits::svga_reader_test
