/*
 * Checks the layer tree, the link between frame, bounds and position, the affine part of a 3-D
 * transform, and implicit animations. The animation tests change properties inside a Transaction,
 * then read the recorded keys and values back from the layer. Time passes only where a test
 * advances the run loop, so the end of an animation can be checked on either side of its due
 * moment.
 */
#include "platform/ui/Layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/Transaction.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::layer_test_cpp {

class LayerTest : public testing::AppTest {};

TEST_F(LayerTest, SublayersStackInTheOrderAddedAndMoveWhenAddedAgain) {
    auto root = Layer::create();
    auto other = Layer::create();
    auto a = Layer::create(), b = Layer::create(), c = Layer::create();
    root->addSublayer(a);
    root->addSublayer(b);
    root->addSublayer(c);
    EXPECT_EQ(root->sublayers(), (std::vector<std::shared_ptr<Layer>>{a, b, c}));

    root->addSublayer(a);
    EXPECT_EQ(root->sublayers(), (std::vector<std::shared_ptr<Layer>>{b, c, a})) << "again: topmost";

    // No explicit removal from root: adding to another layer has to detach b by itself.
    other->addSublayer(b);
    EXPECT_EQ(root->sublayers(), (std::vector<std::shared_ptr<Layer>>{c, a}));
    EXPECT_EQ(b->superlayer(), other);

    c->removeFromSuperlayer();
    EXPECT_EQ(root->sublayers(), (std::vector<std::shared_ptr<Layer>>{a}));
    EXPECT_EQ(c->superlayer(), nullptr);
    c->removeFromSuperlayer();  // twice: nothing

    // At this point root still holds a, so accepting root here would close a cycle.
    a->addSublayer(root);
    EXPECT_TRUE(a->sublayers().empty()) << "a layer cannot hold its ancestor";
    a->addSublayer(a);
    EXPECT_TRUE(a->sublayers().empty());
}

TEST_F(LayerTest, FrameIsTheBoundsCentredOnThePosition) {
    auto layer = Layer::create();
    // The centre is (10 + 100 / 2, 20 + 50 / 2) = (60, 45), and the bounds keep their origin at
    // (0, 0).
    layer->setFrame({10, 20, 100, 50});
    EXPECT_EQ(layer->bounds(), Rect(0, 0, 100, 50));
    EXPECT_EQ(layer->position(), (Point{60, 45}));
    EXPECT_EQ(layer->frame(), Rect(10, 20, 100, 50));
}

TEST_F(LayerTest, TransformFromAnAffineTransformKeepsItsTwoDimensionalPart) {
    AffineTransform affine{1, 2, 3, 4, 5, 6};
    auto t = Transform3D::fromAffine(affine);
    // A value outside the 2-D part must not show up in affine().
    t.m43 = 7;
    EXPECT_EQ(t.affine(), affine);
    EXPECT_EQ(t.m33, 1);
    EXPECT_EQ(t.m43, 7);
    EXPECT_FALSE(t.isIdentity());
    EXPECT_TRUE(Transform3D::fromAffine({}).isIdentity());
}

TEST_F(LayerTest, OnlyAnAnimatedTransactionRecordsImplicitAnimations) {
    struct Case {
        const char* what;
        std::function<void(const std::function<void()>&)> around;
        std::vector<std::string> keys;
    };
    // The order matters: animationKeys() lists keys as added, so this has to match the order of
    // the setters called below.
    auto all = std::vector<std::string>{"bounds", "position", "transform", "opacity", "backgroundColor", "contents"};
    std::vector<Case> cases = {
        {"no transaction", [](const auto& changes) { changes(); }, {}},
        {"duration 0",
         [](const auto& changes) {
             Transaction::begin();
             changes();
             Transaction::commit();
         },
         {}},
        {"duration 0.04",
         [](const auto& changes) {
             Transaction::begin();
             Transaction::setAnimationDuration(0.04);
             changes();
             Transaction::commit();
         },
         all},
        {"after a nested one closed, the outer one's duration",
         [](const auto& changes) {
             // Closing the inner transaction must bring back the outer duration of 0.04 rather
             // than leave none in force.
             Transaction::begin();
             Transaction::setAnimationDuration(0.04);
             Transaction::begin();
             Transaction::commit();
             changes();
             Transaction::commit();
         },
         all},
    };
    auto image = Image::fromPixels(1, 1, {255, 0, 0, 255});
    for (const auto& c : cases) {
        auto layer = Layer::create();
        c.around([&] {
            layer->setBounds({0, 0, 10, 10});
            layer->setPosition({5, 5});
            // One changed element is enough to differ from the default; an identity transform
            // would count as unchanged and record nothing.
            auto t = Transform3D::identity();
            t.m43 = 2;
            layer->setTransform(t);
            layer->setOpacity(0.5);
            layer->setBackgroundColor(Color::black());
            layer->setContents(image);
            // A second record would replace the first and move "opacity" to the end of the keys,
            // failing the comparison below.
            layer->setOpacity(0.5);  // unchanged: no second record
        });
        EXPECT_EQ(layer->animationKeys(), c.keys) << c.what;
        EXPECT_EQ(layer->opacity(), 0.5) << c.what << ": the value applies at once";
    }
}

TEST_F(LayerTest, ImplicitAnimationGoesFromTheOldValueAndEndsOnTheClock) {
    auto layer = Layer::create();
    Transaction::begin();
    Transaction::setAnimationDuration(0.04);
    layer->setOpacity(0.25);
    Transaction::commit();
    // This pointer is read only before the clock moves, since the animation's end drops the entry
    // behind it; later checks ask again.
    auto opacity = layer->animationForKey("opacity");
    ASSERT_TRUE(opacity);
    EXPECT_EQ(std::get<double>(opacity->fromValue), 1.0);
    EXPECT_EQ(std::get<double>(opacity->toValue), 0.25);
    EXPECT_DOUBLE_EQ(opacity->duration, 0.04);
    // Stops just short of the 0.04 seconds; the next step brings the total to 0.041, just past
    // them.
    core::RunLoop::main().advance(0.039);
    EXPECT_TRUE(layer->animationForKey("opacity"));
    core::RunLoop::main().advance(0.002);
    EXPECT_FALSE(layer->animationForKey("opacity"));
}

}  // namespace vyx::ui::layer_test_cpp
