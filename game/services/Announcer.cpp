/*
 * Turns board positions and ball colours into sentences in the player's language and passes
 * finished text to the application. FlaskText builds on TopFirst, which asks ColourName for each
 * ball.
 */
#include "game/services/Announcer.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/GameData.hpp"
#include "game/configs/VisualType.hpp"
#include "game/configs/VisualsConfig.hpp"
#include "game/content/PlayerText.hpp"

namespace Announcer {

void Say(const std::string& text) {
    engine::World::Current().application().Announce(text);
}

std::string ColourName(int slot) {
    const Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    if (game) {
        auto skin = game->skins.find(VisualType::Ball);
        // The sign is checked before the cast, since a negative slot would become a huge size_t. A
        // missing skin or name falls through to the numbered phrase.
        if (skin != game->skins.end() && skin->second && slot >= 0 &&
            static_cast<size_t>(slot) < skin->second->colorNames.size()) {
            return game::PlayerWord("colour", skin->second->colorNames[static_cast<size_t>(slot)]);
        }
    }
    // Slot 0 reads as "colour 1".
    return game::PlayerText("announce.colour", "colour {0}", {std::to_string(slot + 1)});
}

std::string FlaskNumber(size_t index) {
    return std::to_string(index + 1);
}

std::string TopFirst(const std::vector<int>& slots) {
    if (slots.empty()) {
        return game::PlayerText("announce.empty", "empty");
    }
    std::string balls;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        // The list grows by nesting: {2, 0, 0} gives the name of 0, then "0, 0", then "0, 0, 2",
        // with the separator left to the translated phrase.
        balls = balls.empty() ? ColourName(*slot)
                              : game::PlayerText("announce.ballAfterBall", "{0}, {1}",
                                                 {balls, ColourName(*slot)});
    }
    return balls;
}

std::string FlaskText(size_t index, const std::vector<int>& slots) {
    return game::PlayerText("announce.flask", "Flask {0}: {1}.",
                            {FlaskNumber(index), TopFirst(slots)});
}

}  // namespace Announcer
