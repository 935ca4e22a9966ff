#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.hpp"
#include "engine/core/World.hpp"

// Owns one run of the game: the world, the data folder and its stores, the scene.
class GameHost {
public:
    explicit GameHost(const CommandLine& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Prepares the data folder and stores and loads the scene; false with a reason on failure.
    bool Start(std::string& error);
    // One frame of the game.
    void Frame(float dt) { world_.Tick(dt); }
    // Ends the run cleanly.
    void Shutdown();

    engine::World& world() { return world_; }
    const std::string& dataDir() const { return dataDir_; }
    float fixedDt() const { return options_.fixedDt; }

private:
    CommandLine options_;
    engine::World world_;
    std::string dataDir_;
    bool shutDown_ = false;
};

// $XDG_DATA_HOME/flasksort, else ~/.local/share/flasksort, else ./flasksort-data.
std::string DefaultDataDir();
