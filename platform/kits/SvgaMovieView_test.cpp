/*
 * Plays small hand-built movies in a 200 x 200 view and checks the frame, the sprite layers and
 * the delegate's count as the main run loop's time is advanced. The fixture owns both the player
 * and the delegate, and the movies come from one helper that tests alter before handing them over.
 * Checks are placed between frame boundaries, so that rounding at a boundary cannot change the
 * expected frame.
 */
#include "platform/kits/SvgaMovieView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::svga_movie_view_test {

// Counts the calls, so a test can tell a finish told twice from one told once.
struct FinishCounter : SvgaMovieViewDelegate {
    int finished = 0;
    void svgaPlayerDidFinishedAnimation(SvgaMovieView&) override { ++finished; }
};

// `frames` frames at `fps` over a 100 x 200 view box; one sprite over "star" shown in every
// frame, its layout moving one unit right a frame.
std::shared_ptr<SvgaMovie> movingStar(int frames, int fps) {
    // Returned non-const so that a test can add sprites or spoil a value first; the player takes
    // it as const.
    auto movie = std::make_shared<SvgaMovie>();
    movie->viewBoxWidth = 100;
    movie->viewBoxHeight = 200;
    movie->fps = fps;
    movie->frames = frames;
    // 2 x 2 pixels of four bytes each make the 16 bytes.
    movie->images["star"] = ui::Image::fromPixels(2, 2, std::vector<uint8_t>(16, 255));
    SvgaSprite star{"star", {}};
    for (int index = 0; index < frames; ++index)
        star.frames.push_back({1, {double(index), 0, 4, 2}, ui::AffineTransform::identity(), "", {}});
    movie->sprites.push_back(star);
    return movie;
}

class SvgaMovieViewTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<SvgaMovieView> player = SvgaMovieView::create({0, 0, 200, 200});
    // The player holds its delegate weakly, so the fixture has to keep this one alive.
    std::shared_ptr<FinishCounter> delegate = std::make_shared<FinishCounter>();

    void SetUp() override {
        AppTest::SetUp();
        player->setDelegate(delegate);
    }
    void TearDown() override {
        // Needs a player to be there: a test that releases it must put another in its place.
        player->stopAnimation();
        AppTest::TearDown();
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }
    // Usable only while something is shown, as drawLayer() is null otherwise; at() throws for a
    // sprite that has no layer.
    ui::Layer& spriteLayer(size_t index) const { return *player->drawLayer()->sublayers().at(index); }
};

TEST_F(SvgaMovieViewTest, TwentyFramesAtTenPerSecondFinishOnceAtTwoSecondsAndClearWhenAsked) {
    struct Case {
        const char* what;
        int loops;
        bool clears;
        double end;
    };
    // 20 frames at 10 a second last 2 s, and two loops of them 4 s.
    const std::vector<Case> cases = {
        {"one loop, cleared", 1, true, 2},
        {"one loop, last frame kept", 1, false, 2},
        {"two loops", 2, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The delegate is shared by all the cases, so its count starts over for each; setMovie
        // clears the layers that the case before may have kept.
        delegate->finished = 0;
        player->setMovie(movingStar(20, 10));
        player->setLoops(c.loops);
        player->setClearsAfterStop(c.clears);
        player->startAnimation();
        EXPECT_EQ(player->currentFrame(), 0);

        // 0.95 s * 10 = 9.5 frames, so frame 9 shows.
        advance(0.95);
        EXPECT_EQ(player->currentFrame(), 9);
        EXPECT_EQ(spriteLayer(0).bounds().size, (ui::Size{4, 2}));
        // Stops 0.02 s before the end: 1.98 s gives 19.8, frame 19, and 3.98 s gives 39.8, which
        // is frame 39 - 20 = 19 of the second loop.
        advance(c.end - 0.95 - 0.02);
        EXPECT_EQ(player->currentFrame(), 19);
        EXPECT_EQ(delegate->finished, 0);
        EXPECT_TRUE(player->isAnimating());

        // Reaches 0.01 s past the end, less than one 1/60 s tick, so the tick due at the end
        // itself has to finish the play.
        advance(0.03);
        EXPECT_EQ(delegate->finished, 1);
        EXPECT_FALSE(player->isAnimating());
        if (c.clears) {
            EXPECT_FALSE(player->drawLayer());
            EXPECT_TRUE(player->layer()->sublayers().empty());
            EXPECT_EQ(player->currentFrame(), -1);
        } else {
            ASSERT_TRUE(player->drawLayer());
            EXPECT_EQ(player->currentFrame(), 19);
            EXPECT_FALSE(spriteLayer(0).isHidden());
        }
        advance(10);
        EXPECT_EQ(delegate->finished, 1) << "told once";
    }
}

TEST_F(SvgaMovieViewTest, EachFramePlacesOneLayerPerSpriteAndHidesThoseWithoutAFrameOrAlpha) {
    auto movie = movingStar(3, 10);
    // Changed before the sprites below copy these frames, so the copies get the half alpha and the
    // translation too. The clip path and the shape are there to show that they do not disturb the
    // placing.
    movie->sprites[0].frames[1] = {0.5, {10, 20, 4, 2}, {1, 0, 0, 1, 5, 0}, "M0 0 L1 1", {SvgaShape{}}};
    SvgaSprite faded{"star", movie->sprites[0].frames};
    faded.frames[1].alpha = 0;
    SvgaSprite shortLived{"star", {movie->sprites[0].frames[0]}};
    SvgaSprite unknownPicture{"nothing", movie->sprites[0].frames};
    // Appended after the star, which makes the layers 0 star, 1 faded, 2 short-lived and 3 unknown
    // picture.
    movie->sprites.insert(movie->sprites.end(), {faded, shortLived, unknownPicture});
    player->setMovie(movie);
    player->stepToFrame(1);

    ASSERT_TRUE(player->drawLayer());
    ASSERT_EQ(player->drawLayer()->sublayers().size(), 4u);
    EXPECT_EQ(player->drawLayer()->frame(), player->bounds());
    // The 100 x 200 view box covers the 200 x 200 view at scale 2, its top and bottom 100
    // points cut off; the frame's translation scales with it.
    const ui::Layer& star = spriteLayer(0);
    EXPECT_FALSE(star.isHidden());
    EXPECT_EQ(star.contents(), movie->images.at("star"));
    EXPECT_EQ(star.opacity(), 0.5);
    EXPECT_EQ(star.bounds(), (ui::Rect{0, 0, 4, 2}));
    // The layout's centre is (12, 21); doubled it is (24, 42), and the fill's offset of (0, -100)
    // brings it to (24, -58). The translation of 5 is not in here: it sits in the transform as m41
    // = 2 * 5 = 10.
    EXPECT_EQ(star.position(), (ui::Point{24, -58}));
    ui::Transform3D expected;
    expected.m11 = expected.m22 = 2;
    expected.m41 = 10;
    EXPECT_EQ(star.transform(), expected);

    EXPECT_TRUE(spriteLayer(1).isHidden()) << "alpha 0";
    EXPECT_TRUE(spriteLayer(2).isHidden()) << "no frame 1";
    EXPECT_FALSE(spriteLayer(3).isHidden());
    EXPECT_FALSE(spriteLayer(3).contents()) << "a key without a picture shows none";

    // Going back reuses the same layers, so hiding and opacity must be written anew for each frame
    // and not linger from frame 1.
    player->stepToFrame(0);
    EXPECT_FALSE(spriteLayer(1).isHidden());
    EXPECT_FALSE(spriteLayer(2).isHidden());
    EXPECT_EQ(spriteLayer(0).opacity(), 1);
}

TEST_F(SvgaMovieViewTest, StoppingOrReplacingTheMovieEndsThePlayWithoutTellingTheDelegate) {
    player->setMovie(movingStar(20, 10));
    player->setLoops(1);
    player->startAnimation();
    advance(0.5);
    player->stopAnimation();
    EXPECT_FALSE(player->drawLayer()) << "clears after stop by default";

    // Stopping keeps the movie, so the same one can start again.
    player->startAnimation();
    advance(0.5);
    player->setMovie(movingStar(5, 10));
    EXPECT_FALSE(player->isAnimating());
    EXPECT_EQ(player->currentFrame(), -1);
    // Longer than either movie, so a display link left running would have reached the end and told
    // the delegate.
    advance(5);
    EXPECT_EQ(delegate->finished, 0);
}

TEST_F(SvgaMovieViewTest, LoopsZeroPlaysOnAndAViewReleasedWhilePlayingJustEnds) {
    player->setMovie(movingStar(20, 10));
    player->startAnimation();
    // 4.55 s * 10 = 45.5, and 45 modulo 20 is frame 5; loops is left at its default of 0.
    advance(4.55);
    EXPECT_EQ(player->currentFrame(), 5) << "the third pass";
    EXPECT_TRUE(player->isAnimating());

    std::weak_ptr<SvgaMovieView> weak = player;
    // The fixture held the only strong reference, so the view must be gone at once even though its
    // link was running.
    player.reset();
    EXPECT_TRUE(weak.expired()) << "the display link does not keep it";
    advance(5);
    EXPECT_EQ(delegate->finished, 0);
    // TearDown calls stopAnimation on the player, so it needs one to call.
    player = SvgaMovieView::create();
}

TEST_F(SvgaMovieViewTest, AMovieThatCannotPlayShowsNothing) {
    auto movie = movingStar(20, 10);
    // Everything else about the movie stays playable, even its sprite's 20 frames, so the count
    // alone must stop both calls below.
    movie->frames = 0;
    player->setMovie(movie);
    player->startAnimation();
    player->stepToFrame(0);
    EXPECT_FALSE(player->isAnimating());
    EXPECT_FALSE(player->drawLayer());
}

}  // namespace vyx::kits::svga_movie_view_test
