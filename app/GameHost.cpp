/*
 * Turns the command line into a running game and takes it down again. Start works in a fixed
 * order: data folder, preference store, ads and analytics, random seed, clock and screen or link
 * handler, then assets, scene and the first scene load. The first step found to fail fills the
 * error and returns false. Ads and analytics are installed through static calls and outlive no
 * run: Shutdown uninstalls them, and the destructor calls it for a caller that did not.
 */
#include "app/GameHost.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/app/Application.hpp"
#include "engine/app/DesktopUrlOpener.hpp"
#include "engine/storage/SqlitePreferenceStore.hpp"
#include "game/content/GameAssets.hpp"
#include "game/scene/GameScene.hpp"
#include "sdk/ads/RewardedVideo.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/analytics/JsonlAnalyticsSink.hpp"
#include "sdk/net/Reachability.hpp"

std::string DefaultDataDir() {
    // An empty variable counts as unset, so XDG_DATA_HOME="" falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (std::filesystem::path(xdg) / "flasksort").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (std::filesystem::path(home) / ".local" / "share" / "flasksort").string();
    }
    return "flasksort-data";
}

GameHost::GameHost(const CommandLine& options) : options_(options) {}

GameHost::~GameHost() {
    Shutdown();
}

bool GameHost::Start(std::string& error) {
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) {
        error = "cannot create the data folder " + dataDir_ + ": " + ec.message();
        return false;
    }
    auto store = engine::SqlitePreferenceStore::Open(
        (std::filesystem::path(dataDir_) / "prefs.sqlite").string());
    if (!store) {
        error = "cannot open the preference store in " + dataDir_;
        return false;
    }
    world_.SetPreferenceStore(std::move(store));

    // Set before the first install, so that Shutdown undoes the installs even when a later step
    // fails, and leaves them alone when the folder or the store already failed.
    started_ = true;
    sdk::RewardedVideo::Install(ads_);
    sdk::Analytics::Install(std::make_shared<sdk::BufferedAnalytics>(
        std::make_shared<sdk::JsonlAnalyticsSink>(dataDir_)));
    world_.application().SetReachability(sdk::DesktopReachable);

    uint64_t seed = options_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    world_.random().Seed(seed);
    if (options_.headless) {
        // Reproducible: the wall clock moves only with simulated frames and `clock`.
        world_.clock().Simulate(std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now()));
        world_.screen() = {options_.screenWidth, options_.screenHeight};
    } else {
        // A player's desktop: the store page opens in the browser (headless runs only record it).
        world_.application().SetUrlHandler(engine::OpenUrlOnDesktop);
    }

    assets_ = GameAssets::Load(FLASKSORT_ASSETS_DIR, error);
    if (!assets_) {
        return false;
    }
    scene_ = GameScene::Register(world_, *assets_, error);
    if (!scene_) {
        return false;
    }
    world_.LoadSceneNow(0);
    // A scene that fails to load shows in the application's flag, not in a return value.
    if (world_.application().failed()) {
        error = "the game scene could not start (see the log above)";
        return false;
    }
    return true;
}

void GameHost::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Marked first, so the destructor's call after an explicit Shutdown does nothing.
    shutDown_ = true;
    if (!started_) {
        return;
    }
    // The buffer flushes as it goes; its events carry the world clock's times.
    sdk::Analytics::Uninstall();
    sdk::RewardedVideo::Uninstall();
}
