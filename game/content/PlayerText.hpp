#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// Every text a player reads is asked for here, by a stable id with its English beside it
// ("hud.restart", "Restart"). Log lines, analytics names, record keys and protocol words are not
// player text and never come through here. Arguments fill numbered places, so that a language can
// put them in its own order: PlayerText("level.title", "Level {0}", {"12"}) gives "Level 12".
// A place with no argument stays as written, and "{{" gives a single "{".
std::string PlayerText(std::string_view id, std::string_view english,
                       std::initializer_list<std::string_view> args = {});

// Fills the numbered places of a pattern (the rules above), for texts that come from elsewhere.
std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace game
