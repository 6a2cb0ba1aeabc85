/*
 * Checks what a layer node leaves in a real drawing view: which compositing layers are present, in
 * what order, with what geometry, tint and animation. The fixture sets up a view, a tool that
 * plays "anim" and one small image, and each test builds nodes from key frames on top of them.
 * Updates only take effect once the main run loop is drained, so tests go through show, or queue
 * and drain by hand when something must happen in between. Event marks are collected by a receiver
 * called directly.
 */
#include "gifts/flash/FlashViewLayerNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "gifts/flash/FlashViewAnimNode.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/View.h"
#include "testing/FlashKeyFrames.h"
#include "testing/TestEnvironment.h"

namespace vyx::flash_view_layer_node_test_cpp {

using LayerList = std::vector<std::shared_ptr<ui::Layer>>;
using testing::flashKeyFrame;

// Keeps the data of mark events and ignores other events, so a test can count marks and compare
// their contents.
class RecordingReceiver : public FlashViewDelegate {
public:
    std::vector<core::Json> marks;
    void onEvent(std::int32_t event, const core::Json& data) override {
        if (event == FlashViewEventMark) marks.push_back(data);
    }
};

class FlashViewLayerNodeTest : public testing::AppTest {
protected:
    std::shared_ptr<ui::View> view = ui::View::create({0, 0, 200, 100});
    std::shared_ptr<FlashViewTool> tool = FlashViewTool::create();

    void SetUp() override {
        AppTest::SetUp();
        tool->baseView = view;
        // Must equal the name given in layerWith, or every update would return without drawing.
        tool->playingAnimName = "anim";
        tool->implicitAnimDuration = 0.04;
        // A 4 by 2 image with all four bytes of each pixel at 255; the expected bounds derive from
        // this size.
        tool->addImage(ui::Image::fromPixels(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)), "a.png");
    }

    std::shared_ptr<FlashViewLayerNode> layerWith(std::vector<FlashViewFrameNode> keys, std::int32_t index = 1) {
        auto layer = FlashViewLayerNode::create("anim", 40, index, tool);
        for (auto& key : keys) layer->addKeyFrame(key);
        // Builds the frame table, so it has to follow the last addKeyFrame.
        layer->onReady();
        return layer;
    }

    static void show(FlashViewBaseNode& node, std::int32_t index, std::int32_t lastIndex) {
        // Only queues the change; draining the main loop runs it before the test looks at the
        // view.
        node.updateToIndex(index, lastIndex);
        core::RunLoop::main().drain();
    }

    const LayerList& drawn() const { return view->layer()->sublayers(); }
};

TEST_F(FlashViewLayerNodeTest, LayerKeepsItsPictureOneIndexPastItsLastKeyFrameThenHides) {
    // The key frame covers 10 to 19, and 10 + 10 = 20 is the one further index at which the
    // picture is kept.
    auto layer = layerWith({flashKeyFrame(10, 10)});
    // No table entry exists at 5 and 20 < 5 is false, so the node neither draws nor hides, and
    // makes no layers.
    show(*layer, 5, -1);
    EXPECT_TRUE(drawn().empty()) << "before the first key frame nothing is drawn yet";
    show(*layer, 19, 5);
    EXPECT_EQ(drawn(), LayerList{layer->layer()});
    show(*layer, 20, 19);
    EXPECT_EQ(drawn(), LayerList{layer->layer()}) << "20 keeps";
    show(*layer, 21, 20);
    EXPECT_TRUE(drawn().empty()) << "21 hides";
}

TEST_F(FlashViewLayerNodeTest, EmptyKeyFrameHidesTheLayer) {
    auto layer = layerWith({flashKeyFrame(0, 10), testing::emptyFlashKeyFrame(10)});
    show(*layer, 9, 8);
    EXPECT_EQ(drawn().size(), 1u);
    // Without the empty key frame, index 10 would keep the picture, since 0 + 10 is not below 10.
    // The empty entry takes it away at once.
    show(*layer, 10, 9);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(FlashViewLayerNodeTest, ImageLayerIsScaledCentredAndStackedByItsIndex) {
    tool->scale = {0.5, 0.25};
    auto key = flashKeyFrame(0, 1);
    // 51 / 255 is the opacity of 0.2 expected below.
    key.alpha = 51;
    auto layer = layerWith({key}, 3);
    show(*layer, 0, -1);
    const auto& image = layer->layer();
    // 4 × 0.5 = 2 wide and 2 × 0.25 = 0.5 high: the drawing scale goes into the bounds, not into
    // the transform's scale.
    EXPECT_EQ(image->bounds(), ui::Rect(0, 0, 2, 0.5));
    // The centre of the 200 by 100 view.
    EXPECT_EQ(image->position(), (ui::Point{100, 50}));
    EXPECT_EQ(image->transform().m43, 3);
    EXPECT_DOUBLE_EQ(image->opacity(), 0.2);
    EXPECT_EQ(image->contents(), tool->imageWithName("a.png"));
}

TEST_F(FlashViewLayerNodeTest, TintShowsOnlyWithStrengthAndOpacity) {
    struct Case {
        const char* what;
        // `a` is the tint's strength and `alpha` the opacity of the whole frame; either one at 0
        // must remove the tint.
        std::uint8_t a, alpha;
        bool tinted;
    };
    std::vector<Case> cases = {
        {"tint strength 0", 0, 255, false},
        {"opacity 0", 200, 0, false},
        {"both set", 200, 255, true},
    };
    for (const auto& c : cases) {
        auto key = flashKeyFrame(0, 1);
        key.r = 255, key.g = 51, key.b = 0, key.a = c.a, key.alpha = c.alpha;
        // Lives for one pass of the loop; its destructor empties the view, so the next case sees
        // only its own layers.
        auto layer = layerWith({key}, 2);
        show(*layer, 0, -1);
        // An untinted frame still makes its layers, and the checks below dereference them.
        ASSERT_TRUE(layer->layer()) << c.what;
        if (!c.tinted) {
            EXPECT_EQ(drawn(), LayerList{layer->layer()}) << c.what;
            continue;
        }
        const auto& tint = layer->colorLayer();
        EXPECT_EQ(drawn(), (LayerList{layer->layer(), tint})) << "the tint lies over the image";
        // 51 / 255 = 0.2 for green; the strength goes into the colour's alpha.
        EXPECT_EQ(tint->backgroundColor(), ui::Color::rgba(1, 0.2, 0, 200 / 255.0));
        EXPECT_EQ(tint->maskLayer(), layer->maskLayer());
        EXPECT_EQ(layer->maskLayer()->contents(), layer->layer()->contents());
        EXPECT_EQ(layer->maskLayer()->frame(), tint->bounds());
        EXPECT_EQ(tint->bounds(), layer->layer()->bounds());
        EXPECT_EQ(tint->position(), layer->layer()->position());
        EXPECT_EQ(tint->transform(), layer->layer()->transform());
        // The strength is carried by the colour alone, so the tint layer's own opacity stays at 1.
        EXPECT_EQ(tint->opacity(), 1);
    }
}

TEST_F(FlashViewLayerNodeTest, DrawingLayersStackInTheOrderTheyFirstShow) {
    auto anim = FlashViewAnimNode::create("anim", 40);
    auto top = layerWith({flashKeyFrame(0, 10)}, 2);
    auto bottom = layerWith({flashKeyFrame(0, 10)}, 1);
    // Added top first on purpose, so the expected order cannot come from the order of adding.
    anim->addLayer(top);
    anim->addLayer(bottom);
    show(*anim, 0, -1);
    EXPECT_EQ(drawn(), (LayerList{bottom->layer(), top->layer()})) << "updates are queued bottom layer first";

    auto late = FlashViewAnimNode::create("anim", 40);
    // Its first picture is at 5, so at index 0 it has no layer in the view, and at 5 it is added
    // above the one already there.
    auto lateTop = layerWith({flashKeyFrame(5, 5)}, 2);
    auto earlyBottom = layerWith({flashKeyFrame(0, 10)}, 1);
    late->addLayer(lateTop);
    late->addLayer(earlyBottom);
    // Clears the first animation's layers from the shared view, which would otherwise show up in
    // the list compared below.
    anim->removeLayers();
    show(*late, 0, -1);
    show(*late, 5, 0);
    EXPECT_EQ(drawn(), (LayerList{earlyBottom->layer(), lateTop->layer()}));
    EXPECT_GT(lateTop->layer()->transform().m43, earlyBottom->layer()->transform().m43);
}

TEST_F(FlashViewLayerNodeTest, ChangesAnimateForOneFrameExceptOnAFirstFrameOrAWrap) {
    auto from = flashKeyFrame(0, 10, true);
    auto to = flashKeyFrame(10, 1);
    // The two keys need different places, so that the tweened frames between them have changing
    // transforms to animate.
    to.x = 100;
    auto layer = layerWith({from, to});
    struct Step {
        std::int32_t index, lastIndex;
        bool animates;
    };
    // Index 0 is the first key frame and 2 after 9 is a wrap, so both jump. 5 after 1 skips
    // indexes but goes forward, so it animates.
    for (auto step : std::vector<Step>{{0, -1, false}, {1, 0, true}, {5, 1, true}, {2, 9, false}}) {
        // An animation left from the step before would be mistaken for a new one. Before the first
        // step there is no layer yet.
        if (layer->layer()) layer->layer()->removeAllAnimations();
        show(*layer, step.index, step.lastIndex);
        auto transform = layer->layer()->animationForKey("transform");
        EXPECT_EQ(bool(transform), step.animates) << step.index << " after " << step.lastIndex;
        if (transform) {
            EXPECT_DOUBLE_EQ(transform->duration, 0.04);
        }
    }
    // 3 after 2 is a plain forward step that would animate with the switch on, so only the switch
    // can stop it.
    tool->isUseImplicitAnim = false;
    layer->layer()->removeAllAnimations();
    show(*layer, 3, 2);
    EXPECT_FALSE(layer->layer()->animationForKey("transform"));
}

TEST_F(FlashViewLayerNodeTest, QueuedUpdateForAnAnimationNoLongerPlayingDoesNothing) {
    auto layer = layerWith({flashKeyFrame(0, 10)});
    // Called without show, so that the name can be reset between queueing and running; the playing
    // check inside the queued block then fails.
    layer->updateToIndex(0, -1);
    tool->playingAnimName.reset();
    core::RunLoop::main().drain();
    EXPECT_TRUE(drawn().empty());
}

TEST_F(FlashViewLayerNodeTest, TweenedMarkIsReportedOnceAtItsFirstIndex) {
    auto from = flashKeyFrame(4, 6, true);
    from.mark = "boom";
    auto layer = layerWith({from, flashKeyFrame(10, 1)}, 2);
    RecordingReceiver receiver;
    // The tween covers 4 to 9 and only its first frame carries the mark. Indexes outside the
    // table, such as 0 and 11, must pass without an event. No drain is needed, since events are
    // sent directly.
    for (int i = 0; i < 12; ++i) layer->trigerEventWithIndex(i, receiver);
    ASSERT_EQ(receiver.marks.size(), 1u);
    EXPECT_EQ(receiver.marks[0],
              (core::Json{{"mark", "boom"}, {"index", 4}, {"imageName", "a.png"}, {"layerIndex", 2}}));
}

TEST_F(FlashViewLayerNodeTest, ReleasingTheLayerTakesItsDrawingOutOfTheView) {
    auto key = flashKeyFrame(0, 1);
    // A tint strength above 0 brings in the second layer, so the test covers the removal of both.
    key.a = 100;
    auto layer = layerWith({key});
    show(*layer, 0, -1);
    EXPECT_EQ(drawn().size(), 2u);
    // Drops the last owner; the earlier queued update held the node only weakly, so the destructor
    // runs here.
    layer.reset();
    EXPECT_TRUE(drawn().empty());
}

}  // namespace vyx::flash_view_layer_node_test_cpp
