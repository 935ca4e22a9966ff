#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// Every text a player reads is asked for here, by a stable id with its English beside it
// ("hud.restart", "Restart"). Log lines, analytics names, record keys and protocol words are not
// player text and never come through here. Arguments fill numbered places, so that a language can
// put them in its own order: PlayerText("level.title", "Level {0}", {"12"}) gives "Level 12".
// A place with no argument stays as written, and "{{" gives a single "{".
// The text is the current language's (see StringTables.hpp), or the English where its table
// has none; the English here is exactly what assets/text/en.json holds for the id.
std::string PlayerText(std::string_view id, std::string_view english,
                       std::initializer_list<std::string_view> args = {});

// A counted text: the form the language's plural rules pick for `count` ("one", "few", ...),
// with the count, grouped as the language writes numbers, in place {0} and `args` from {1} on.
// English has two forms, for one and for every other count.
std::string PlayerCount(std::string_view id, int64_t count, std::string_view englishOne,
                        std::string_view englishOther,
                        std::initializer_list<std::string_view> args = {});

// A word the assets name rather than the code (a ball colour's name from skins.json), looked up
// as "area.word" with the word itself for its English: PlayerWord("colour", "sky blue").
std::string PlayerWord(std::string_view area, std::string_view english);

// A number (coins, a level) as the current language groups its digits: 1,250 / 1.250.
std::string PlayerNumber(int64_t number);

// Fills the numbered places of a pattern (the rules above), for texts that come from elsewhere.
std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace game
