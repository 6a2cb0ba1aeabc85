/*
 * Checks image views against a loader whose answers the test gives by hand, so placeholder, late
 * and failed loads happen in a chosen order. The fixture installs that loader as the shared one;
 * setImageWithURL then puts a request into it, and answer runs the stored completion, which brings
 * the picture back to the view. The animation test moves the run loop's clock forward instead of
 * waiting. The last test covers natural size and loads nothing.
 */
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/RemoteImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::image_view_test_cpp {

// Holds each request until the test answers it.
class HeldLoader : public RemoteImageLoader {
public:
    std::vector<std::pair<std::string, Completion>> requests;
    void load(const std::string& url, Completion completion) override { requests.emplace_back(url, std::move(completion)); }
    // Answered requests stay in the list, so an index is the order of asking, from 0, however many
    // were answered before.
    void answer(std::size_t index, ImagePtr image) { requests.at(index).second(std::move(image)); }
};

class ImageViewTest : public testing::AppTest {
protected:
    std::shared_ptr<HeldLoader> loader = std::make_shared<HeldLoader>();
    std::shared_ptr<ImageView> view = ImageView::create({0, 0, 40, 40});
    ImagePtr placeholder = Image::named("img_default-1");

    void SetUp() override {
        AppTest::SetUp();
        RemoteImageLoader::setShared(loader);
    }
    void TearDown() override {
        // The shared loader would outlast the test, so it is taken out here, while the test
        // environment still stands.
        RemoteImageLoader::setShared(nullptr);
        AppTest::TearDown();
    }
};

TEST_F(ImageViewTest, PlaceholderShowsUntilTheLoadedImageReplacesIt) {
    std::vector<std::string> completions;
    view->setImageWithURL("http://img/a.png", placeholder,
                          [&](ImagePtr image) { completions.push_back(image ? image->name() : "none"); });
    EXPECT_EQ(view->image(), placeholder);
    loader->answer(0, Image::named("a"));
    EXPECT_EQ(view->image()->name(), "a");

    view->setImageWithURL("http://img/missing.png", placeholder,
                          [&](ImagePtr image) { completions.push_back(image ? image->name() : "none"); });
    loader->answer(1, nullptr);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_EQ(completions, (std::vector<std::string>{"a", "none"}));
}

TEST_F(ImageViewTest, ALateImageForAnEarlierAddressIsNotShown) {
    view->setImageWithURL("http://img/first.png", placeholder);
    view->setImageWithURL("http://img/second.png", placeholder);  // a reused cell
    // The answers come in reverse: the view asked for first before second, so first arrives stale
    // and must be dropped.
    loader->answer(1, Image::named("second"));
    loader->answer(0, Image::named("first"));
    EXPECT_EQ(view->image()->name(), "second");

    view->setImageWithURL("http://img/third.png", placeholder);
    view->setImage(Image::named("local"));
    loader->answer(2, Image::named("third"));
    EXPECT_EQ(view->image()->name(), "local");
    EXPECT_EQ(view->imageURL(), "");
}

TEST_F(ImageViewTest, AnimationImagesRunForTheirRepeatsOnTheClock) {
    view->startAnimating();
    EXPECT_FALSE(view->isAnimating());  // nothing to animate
    view->setAnimationImages({Image::named("f1"), Image::named("f2"), Image::named("f3")});
    view->setAnimationRepeatCount(2);
    view->startAnimating();
    core::RunLoop::main().advance(0.19);  // 3 images at 1/30 s, twice: 0.2 s
    EXPECT_TRUE(view->isAnimating());
    // 0.19 + 0.02 = 0.21 s, just past the end of the run.
    core::RunLoop::main().advance(0.02);
    EXPECT_FALSE(view->isAnimating());

    // The repeat count is still 2, so a run now lasts 2 s. Counting from here, the first run would
    // end at 2; the second starts at 1 and ends at 3. The checks fall at 2.5, where a stop left
    // over from the first run would show, and at 3.1.
    view->setAnimationDuration(1);
    view->startAnimating();
    core::RunLoop::main().advance(1);
    view->stopAnimating();
    view->startAnimating();
    core::RunLoop::main().advance(1.5);  // past the first run's end, which must not stop this one
    EXPECT_TRUE(view->isAnimating());
    core::RunLoop::main().advance(0.6);
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ImageViewTest, NaturalSizeIsTheImages) {
    Image::registerNamed("badge", {35, 18});
    auto badge = ImageView::createWithImage(Image::named("badge"));
    EXPECT_EQ(badge->frame(), (Rect{0, 0, 35, 18}));
    EXPECT_EQ(badge->intrinsicContentSize(), (Size{35, 18}));
    EXPECT_FALSE(badge->isUserInteractionEnabled());
}

}  // namespace vyx::ui::image_view_test_cpp
