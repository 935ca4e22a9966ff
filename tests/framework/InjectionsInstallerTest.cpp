/*
 * Checks which object ends up in a field when several injected objects fit its type.
 */
#include <gtest/gtest.h>

#include "framework/ConfigAsset.hpp"
#include "framework/InjectionsInstaller.hpp"
#include "tests/framework/TestScene.hpp"

namespace {

class AssetX : public Zolvan::ConfigAsset {};
class AssetY : public AssetX {};

class InjectedSystem : public test::SystemA {
public:
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        // This override replaces the inherited registration, so the base call is what keeps the
        // player and game fields checked below filled.
        test::SystemA::RegisterInjections(table);
        table.Field(anything);
        table.Field(x);
        table.Field(y);
    }
    Zolvan::Injectable* anything = nullptr;
    AssetX* x = nullptr;
    AssetY* y = nullptr;
};

TEST(InjectionTest, TheLastFittingObjectWinsAndAdditionalAssetsComeLast) {
    engine::World world;
    auto* object = engine::GameObject::Create("s");
    auto* system = object->AddComponent<InjectedSystem>();
    auto* installer = object->AddComponent<Zolvan::InjectionsInstaller>();
    Zolvan::PlayerData player;
    Zolvan::GameData game;
    AssetX x;
    AssetY y;
    // An AssetY is also an AssetX, so y fits all three fields. With x after it, x overwrites the
    // first two, while the AssetY field can take only y.
    installer->additionalInjections = {&y, &x};
    installer->Inject({system}, {&player, &game});
    EXPECT_EQ(system->Player(), &player);
    EXPECT_EQ(system->Game(), &game);
    EXPECT_EQ(system->anything, &x);  // last fitting of the additional assets
    EXPECT_EQ(system->x, &x);
    EXPECT_EQ(system->y, &y);

    auto* other = object->AddComponent<InjectedSystem>();
    installer->additionalInjections = {};
    installer->Inject({other}, {&player, &game});
    EXPECT_EQ(other->anything, &game);  // no additional asset: the last core object
    EXPECT_EQ(other->x, nullptr);

    auto* untouched = object->AddComponent<InjectedSystem>();
    installer->Inject({untouched}, {});  // empty injections: nothing at all
    installer->additionalInjections = {&x};
    // Even a fitting additional asset is held back when the list of core objects is empty.
    installer->Inject({untouched}, {});
    EXPECT_EQ(untouched->x, nullptr);
}

}  // namespace
