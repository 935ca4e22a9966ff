#pragma once
#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "framework/EGamestate.hpp"

// Tells a player who cannot see the screen what it shows when it changes: a level's board as
// it starts, and every other screen (the reward screens, the rate-us prompt, the shop, the
// settings, the tutorial's hint) with its texts and the buttons a finger could press, once it
// has stood still for a moment, since screens pop in and count up before they settle. A screen
// is told again only when what it shows has changed.
class ScreenAnnouncer : public engine::Cloneable<ScreenAnnouncer> {
public:
    // Long enough for a count-up or a pop-in to end, short enough to follow the player.
    static constexpr double kSettleSeconds = 0.4;
    // A screen is read this often, not every frame: reading one walks the whole UI.
    static constexpr double kLookEvery = 0.1;

protected:
    void Update() override;

private:
    void TellBoard();
    void Watch(EGamestate type, const std::string& shows, double now);

    struct Watched {
        std::string shows;
        double since = 0.0;
        std::string told;
    };
    std::map<EGamestate, Watched> watched_;
    bool boardTold_ = false;
    double nextLook_ = 0.0;
};
