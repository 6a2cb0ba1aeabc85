/*
 * Tests creating objects and running actions by name through the shared registry. The sample types
 * derive from Object, so className() yields the very strings they are registered under. Nothing
 * here clears the registry, so registrations stay for later tests in the same process and new
 * tests need names of their own.
 */
#include "platform/core/Registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vyx::core {
namespace registry_test_cpp {

struct RegistrySampleScreen : Object {
    int opened = 0;
    static std::shared_ptr<RegistrySampleScreen> create() { return std::make_shared<RegistrySampleScreen>(); }
};

TEST(RegistryTest, CreatesKnownClassesAndNothingForUnknownNames) {
    auto& registry = Registry::shared();
    registry.registerClass("RegistrySampleScreen", [] { return RegistrySampleScreen::create(); });
    // The factory's result comes back as an Object pointer, and createAs casts it down to the
    // sample type.
    auto made = registry.createAs<RegistrySampleScreen>("RegistrySampleScreen");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), "RegistrySampleScreen");
    EXPECT_EQ(registry.create("NoSuchScreenVC"), nullptr);
    EXPECT_EQ(registry.create(""), nullptr);
    EXPECT_FALSE(registry.hasClass("NoSuchScreenVC"));
}

TEST(RegistryTest, ActionsRunOnlyWhenTheClassHasThem) {
    auto& registry = Registry::shared();
    registry.registerAction("RegistrySampleScreen", "openShop",
                            [](Object& self, const Json&) { ++static_cast<RegistrySampleScreen&>(self).opened; });
    auto screen = RegistrySampleScreen::create();
    EXPECT_TRUE(registry.respondsTo(*screen, "openShop"));
    EXPECT_TRUE(registry.perform(*screen, "openShop"));
    EXPECT_EQ(screen->opened, 1);
    EXPECT_FALSE(registry.respondsTo(*screen, "closeShop"));
    EXPECT_FALSE(registry.perform(*screen, "closeShop"));
    // A plain Object looks up under "Object", which has neither this action nor a superclass
    // registered here.
    Object plain;
    EXPECT_FALSE(registry.perform(plain, "openShop"));
}

struct RegistrySampleBase : Object {
    std::string ran;
};
// C++ inheritance alone means nothing to the registry; the links between these types count only
// once registerSuperclass has named them.
struct RegistrySampleMiddle : RegistrySampleBase {};
struct RegistrySampleLeaf : RegistrySampleMiddle {};
struct RegistrySampleLoop : Object {};

TEST(RegistryTest, SubclassesFindTheNearestActionAlongTheirSuperclasses) {
    auto& registry = Registry::shared();
    // Builds an action that writes its text into the object it runs on, showing which registration
    // was chosen. The static cast holds because every object in the table derives from
    // RegistrySampleBase.
    auto note = [](const char* text) {
        return [text](Object& self, const Json&) { static_cast<RegistrySampleBase&>(self).ran = text; };
    };
    registry.registerAction("RegistrySampleBase", "giftResultSwitchEvents", note("base effects"));
    registry.registerAction("RegistrySampleBase", "giftMusicSwitchEvents", note("base music"));
    registry.registerAction("RegistrySampleMiddle", "giftMusicSwitchEvents", note("middle music"));
    registry.registerSuperclass("RegistrySampleMiddle", "RegistrySampleBase");
    registry.registerSuperclass("RegistrySampleLeaf", "RegistrySampleMiddle");

    struct Case {
        std::shared_ptr<RegistrySampleBase> object;
        const char* action;
        const char* ran;  // null: the object has no such action
    };
    // For the leaf, "giftMusicSwitchEvents" has no entry of its own, so the lookup climbs once and
    // stops at "middle music" without reaching the base. "giftResultSwitchEvents" climbs twice, to
    // "base effects". "anchorOnlyEvents" passes all three classes and ends at the base, which has
    // no superclass registered.
    const std::vector<Case> cases = {
        {std::make_shared<RegistrySampleLeaf>(), "giftResultSwitchEvents", "base effects"},
        {std::make_shared<RegistrySampleLeaf>(), "giftMusicSwitchEvents", "middle music"},
        {std::make_shared<RegistrySampleMiddle>(), "giftMusicSwitchEvents", "middle music"},
        {std::make_shared<RegistrySampleBase>(), "giftMusicSwitchEvents", "base music"},
        {std::make_shared<RegistrySampleLeaf>(), "anchorOnlyEvents", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->className() + " " + c.action);
        EXPECT_EQ(registry.respondsTo(*c.object, c.action), c.ran != nullptr);
        EXPECT_EQ(registry.perform(*c.object, c.action), c.ran != nullptr);
        // Each case has a fresh object, so an empty text proves that no action ran on it.
        EXPECT_EQ(c.object->ran, c.ran ? c.ran : "");
    }
}

TEST(RegistryTest, ASuperclassChainRegisteredInACircleFindsNothingAndEnds) {
    auto& registry = Registry::shared();
    // The parent is only a name, with no type behind it. The lookup visits RegistrySampleLoop,
    // then RegistrySampleLoopParent, then meets the first name again and gives up.
    registry.registerSuperclass("RegistrySampleLoop", "RegistrySampleLoopParent");
    registry.registerSuperclass("RegistrySampleLoopParent", "RegistrySampleLoop");
    RegistrySampleLoop object;
    EXPECT_FALSE(registry.respondsTo(object, "anything"));
}

}  // namespace registry_test_cpp
}  // namespace vyx::core
