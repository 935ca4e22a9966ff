// assets/scene.json as an author may write it: the scene registers and runs its first frames, or
// registration fails with one message naming the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "fuzz/FuzzAssets.hpp"
#include "fuzz/JsonMutator.hpp"
#include "game/content/GameAssets.hpp"
#include "game/scene/GameScene.hpp"
#include "sdk/ads/RewardedVideo.hpp"
#include "sdk/ads/SimulatedRewardedVideoSdk.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/analytics/BufferedAnalytics.hpp"
#include "sdk/analytics/RecordingAnalyticsSink.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzAssets assets("scene.json");
    assets.Write(data, size);
    engine::ScopedLogRecorder quiet;
    sdk::Analytics::Scope analytics{
        std::make_shared<sdk::BufferedAnalytics>(std::make_shared<sdk::RecordingAnalyticsSink>())};
    sdk::RewardedVideo::Scope ads{std::make_shared<sdk::SimulatedRewardedVideoSdk>()};
    engine::World world;
    world.clock().Simulate(engine::MakeUtc(2026, 12, 23, 9, 0, 0));
    std::string error;
    std::unique_ptr<GameAssets> content = GameAssets::Load(assets.directory(), error);
    if (!content) {
        __builtin_trap();  // only scene.json differs from the shipped assets
    }
    std::unique_ptr<GameScene> scene = GameScene::Register(world, *content, error);
    if (!scene) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    world.LoadSceneNow(0);
    for (int frame = 0; frame < 10; ++frame) {
        world.Tick(1.0f / 60.0f);
    }
    return 0;
}
