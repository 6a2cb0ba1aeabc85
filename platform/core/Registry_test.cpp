#include "platform/core/Registry.h"

#include <gtest/gtest.h>

namespace vyx::core {
namespace registry_test_cpp {

struct RegistrySampleScreen : Object {
    int opened = 0;
    static std::shared_ptr<RegistrySampleScreen> create() { return std::make_shared<RegistrySampleScreen>(); }
};

TEST(RegistryTest, CreatesKnownClassesAndNothingForUnknownNames) {
    auto& registry = Registry::shared();
    registry.registerClass("RegistrySampleScreen", [] { return RegistrySampleScreen::create(); });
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
    Object plain;
    EXPECT_FALSE(registry.perform(plain, "openShop"));
}

}  // namespace registry_test_cpp
}  // namespace vyx::core
