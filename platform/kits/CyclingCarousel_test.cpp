/*
 * Tests picture mode on a carousel of fixed size, moving the main run loop's clock forward by hand
 * instead of waiting. The fixture builds the carousel with a four-second interval and a delegate
 * that records taps. The tests then compare the picture's address, the dots and the recorded
 * indices after each step.
 */
#include "platform/kits/CyclingCarousel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::cycling_carousel_test {

// Keeps reported indices in order, so a test can check both which pages were tapped and how often.
struct Taps : CyclingCarouselDelegate {
    std::vector<int> taps;
    void didSelectItemAtIndex(CyclingCarousel&, int index) override { taps.push_back(index); }
};

class PictureCarouselTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<CyclingCarousel> pictures(const std::vector<std::string>& urls) {
        // The dot positions expected in the tests follow from this 150 by 75 size.
        auto carousel = CyclingCarousel::create({10, 100, 150, 75}, placeholder);
        carousel->setDelegate(taps);
        carousel->setAutoScrollInterval(4);
        carousel->setImageURLStringsGroup(urls);
        carousel->layoutIfNeeded();
        return carousel;
    }
    static std::string shownURL(const CyclingCarousel& carousel) {
        auto picture = carousel.currentImageView();
        // An empty string stands for having no picture view, so a comparison with an address fails
        // instead of dereferencing null.
        return picture ? picture->imageURL() : "";
    }

    ui::ImagePtr placeholder = ui::Image::named("placeholder");
    // The fixture owns the delegate because the carousel holds only a weak pointer to it.
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(PictureCarouselTest, PicturesFlipAtTheIntervalAndWrapToTheFirst) {
    auto carousel = pictures({"https://a/1.png", "https://a/2.png"});
    EXPECT_EQ(shownURL(*carousel), "https://a/1.png");
    // 3.9 seconds is just short of the interval; the next 0.1 completes the 4 and flips the page.
    core::RunLoop::main().advance(3.9);
    EXPECT_EQ(carousel->currentIndex(), 0);
    core::RunLoop::main().advance(0.1);
    EXPECT_EQ(shownURL(*carousel), "https://a/2.png");
    EXPECT_EQ(carousel->pageControl()->currentPage(), 1);
    // The second page is the last, so one more interval has to lead back to index 0.
    core::RunLoop::main().advance(4);
    EXPECT_EQ(shownURL(*carousel), "https://a/1.png");
}

TEST_F(PictureCarouselTest, TheDotsFollowTheirStyleSizeAndColoursAndHideForOnePage) {
    auto carousel = pictures({"https://a/1.png", "https://a/2.png", "https://a/3.png"});
    // The negative height checks that a side counts by its length: -8 gives dots 8 high.
    carousel->setPageControlDotSize({8, -8});
    carousel->setCurrentPageDotColor(ui::Color::rgba(0.8, 0.8, 0.8));
    carousel->setPageDotColor(ui::Color::whiteColor());
    const auto& dots = carousel->pageControl();
    EXPECT_FALSE(dots->isHidden());
    EXPECT_EQ(dots->numberOfPages(), 3);
    EXPECT_EQ(dots->frame(), ui::Rect(75 - 20, 75 - 8 - 10, 40, 8));  // 3 dots of 8 with gaps of 8, centred
    EXPECT_EQ(dots->currentPageIndicatorTintColor(), ui::Color::rgba(0.8, 0.8, 0.8));
    EXPECT_EQ(dots->pageIndicatorTintColor(), ui::Color::whiteColor());
    carousel->setPageControlAliment(CyclingCarousel::PageControlAliment::Right);
    // Right alignment leaves 10 free at the edge, so the 40-wide row runs from 100 to 140.
    EXPECT_EQ(dots->frame().maxX(), 150 - 10);
    // The style alone must hide the dots, as there are still three pages and showing them is still
    // switched on.
    carousel->setPageControlStyle(CyclingCarousel::PageControlStyle::None);
    EXPECT_TRUE(dots->isHidden());

    auto single = pictures({"https://a/1.png"});
    single->setHidesForSinglePage(true);
    EXPECT_TRUE(single->pageControl()->isHidden());
    // An interval was set in the fixture, yet a single page leaves nothing to flip to.
    EXPECT_FALSE(single->isTimerRunning());
}

TEST_F(PictureCarouselTest, DotPicturesAndTheFillModeAreKeptAcrossPages) {
    auto carousel = pictures({"https://a/1.png", "https://a/2.png"});
    carousel->setBannerImageViewContentMode(ui::ContentMode::ScaleAspectFill);
    EXPECT_EQ(carousel->currentImageView()->contentMode(), ui::ContentMode::ScaleAspectFill);
    // Setting the list drops the old picture view, so the mode must be carried over to the one
    // that replaces it.
    carousel->setImageURLStringsGroup({"https://a/3.png"});
    EXPECT_EQ(carousel->currentImageView()->contentMode(), ui::ContentMode::ScaleAspectFill) << "a new picture view too";
    auto current = ui::Image::named("dot_current");
    auto other = ui::Image::named("dot_other");
    carousel->setCurrentPageDotImage(current);
    carousel->setPageDotImage(other);
    EXPECT_EQ(carousel->currentPageDotImage(), current);
    EXPECT_EQ(carousel->pageDotImage(), other);
}

TEST_F(PictureCarouselTest, ATapReportsThePageShownAndTheTextModeHasNoDots) {
    auto carousel = pictures({"https://a/1.png", "https://a/2.png"});
    auto window = ui::Window::create({0, 0, 375, 667});
    window->addSubview(carousel);
    window->makeKeyAndVisible();
    ui::input::tap(carousel);
    // One interval brings up the second page, so the same tap now reports index 1.
    core::RunLoop::main().advance(4);
    ui::input::tap(carousel);
    EXPECT_EQ(taps->taps, (std::vector<int>{0, 1}));

    // Setting titles clears the addresses: the dots have no pages left, and the cell is a label
    // rather than a picture view.
    carousel->setTitlesGroup({"line"});
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    EXPECT_FALSE(carousel->currentImageView());
}

TEST_F(PictureCarouselTest, ThePlaceholderCanBeRemovedAndAReleasedCarouselStops) {
    auto carousel = pictures({"https://a/1.png", "https://a/2.png"});
    EXPECT_EQ(carousel->placeholderImage(), placeholder);
    carousel->setPlaceholderImage(nullptr);
    EXPECT_EQ(carousel->placeholderImage(), nullptr);
    // The change must reach the picture view already on screen, not just the stored setting.
    EXPECT_EQ(carousel->currentImageView()->image(), nullptr);
    std::weak_ptr<CyclingCarousel> weak = carousel;
    carousel.reset();
    // Expiry shows that neither the running timer nor the gestures keep the carousel alive.
    EXPECT_TRUE(weak.expired());
    // Thirty seconds spans several four-second intervals, so a timer left behind would have fired
    // by now.
    core::RunLoop::main().advance(30);
    EXPECT_TRUE(taps->taps.empty());
}

}  // namespace vyx::kits::cycling_carousel_test
