#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/host/CommandLine.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "game/content/GameAssets.hpp"
#include "game/scene/GameScene.hpp"
#include "sdk/ads/SimulatedRewardedVideoSdk.hpp"

// Owns one run of the game: the world, the data folder and its stores, the SDK stand-ins, the
// scene.
class GameHost {
public:
    explicit GameHost(const CommandLine& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Prepares the data folder and stores, installs the SDK stand-ins and loads the scene (its
    // creation calls run, no frame does); false with a reason on failure.
    bool Start(std::string& error);
    // Start's steps, in its order, for a host that hands the browser back its thread between
    // them: the data folder, stores, SDK stand-ins and seed; the content read and checked; the
    // scene registered and loaded. Each is false with a reason on failure, and then no later one
    // may run.
    bool OpenStores(std::string& error);
    bool LoadContent(std::string& error);
    // The content's load in parts (GameAssets::Loading), for a host that gives its thread back
    // between them: each call does one part; `done` turns true with the last.
    bool LoadContentPart(bool& done, std::string& error);
    // The string tables under the assets' text/, and the language the run starts in.
    void LoadLanguage(const std::string& assetsDir);
    bool LoadScene(std::string& error);
    // For a platform that starts before all the content is there (the browser fetches the sounds
    // and the other languages' tables after its first frame): clips missing at the load are
    // awaited instead of failing it. Called before the content is loaded.
    void AllowLateContent() { lateContent_ = true; }
    // The late content has arrived in the assets folder: the string tables are read again, and
    // the clips that are there now are decoded one a frame from the next frame on.
    void LateContentArrived();
    // One frame of the game; none once the run is ending.
    void Frame(float dt) {
        if (!Ending()) {
            world_.Tick(dt);
            TellLanguage();
            TakeLateClip();
        }
    }
    // Where the process learns that it is asked to end from outside (a signal on a desktop):
    // the name of what asked, or null while nothing has.
    void SetEndRequest(std::function<const char*()> request) { endRequest_ = std::move(request); }
    // True once the run should end: the game quit, or an end was asked for from outside, which
    // then quits the game as the player closing it would.
    bool Ending();
    // Ends the run cleanly: the analytics still buffered are written while the world that stamped
    // them is still there, and every SDK stand-in Start installed (ads, analytics, haptics) is
    // released.
    void Shutdown();

    engine::World& world() { return world_; }
    const std::string& dataDir() const { return dataDir_; }
    float fixedDt() const { return options_.fixedDt; }
    // The simulated ad network of this run, which automation steers.
    sdk::SimulatedRewardedVideoSdk& ads() { return *ads_; }
    // The run's content (valid after a successful Start).
    GameAssets& assets() { return *assets_; }
    // Hands a renderer what it needs from the content: the backgrounds' gradients.
    void ConnectRenderer(engine::Renderer& renderer);

private:
    // Tells the platform the language the game speaks, when it is not the one it was last told
    // (the settings' picker changes it within a frame).
    void TellLanguage();
    // One clip of those LateContentArrived found, a frame.
    void TakeLateClip();

    CommandLine options_;
    std::function<void(const std::string&)> languageChanged_;
    std::string toldLanguage_;
    std::vector<std::string> deviceLanguages_;
    // Keeps the data folder to this run; declared before the world, so it outlives the store.
    std::shared_ptr<void> folderHold_;
    std::function<void()> beforeExitSave_;
    std::function<const char*()> endRequest_;
    engine::World world_;
    // Declared after the world, so they go before it.
    std::unique_ptr<GameAssets> assets_;
    std::unique_ptr<GameAssets::Loading> loading_;
    std::unique_ptr<GameScene> scene_;
    std::string dataDir_;
    std::shared_ptr<sdk::SimulatedRewardedVideoSdk> ads_ =
        std::make_shared<sdk::SimulatedRewardedVideoSdk>();
    bool lateContent_ = false;
    bool clipsArriving_ = false;
    bool started_ = false;
    bool shutDown_ = false;
};

// $XDG_DATA_HOME/flasksort, else ~/.local/share/flasksort, else ./flasksort-data.
std::string DefaultDataDir();
