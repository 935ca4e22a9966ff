#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One language's texts, keyed by the ids the code asks for. A counted text keeps a form per
// plural category under "id#category" ("daily.streak#one").
struct StringTable {
    std::string language;  // a BCP 47 tag: "de", "pt-BR"
    std::map<std::string, std::string, std::less<>> texts;
};

// The languages the game can speak, each named in itself, in the picker's order.
struct LanguageName {
    const char* tag;
    const char* name;
};
const std::vector<LanguageName>& KnownLanguages();

// CLDR's plural category of a whole number in a language: "one", "few", "many" or "other".
std::string_view PluralCategory(std::string_view language, int64_t count);
// The number as the language writes it: 1,250 / 1.250 / 1 250 (a no-break space).
std::string GroupedNumber(std::string_view language, int64_t number);

// "pt_BR.UTF-8", "de_AT@euro", "en-us" as a tag: "pt-BR", "de-AT", "en-US"; empty for "C",
// "POSIX" or anything that is no language.
std::string LanguageTag(std::string_view locale);
// The first of the wishes the game has a table for, each tried as written and then without its
// region (de-AT speaks de, any Portuguese speaks pt-BR, any Chinese zh-Hans); English when none.
std::string MatchLanguage(const std::vector<std::string>& wishes,
                          const std::vector<std::string>& available);
// The language a run starts in: --language beats the saved choice, which beats the device's
// wishes. An override with no table says so once and gives English.
std::string ChooseLanguage(const std::string& override, const std::string& saved,
                           const std::vector<std::string>& device,
                           const std::vector<std::string>& available);

// Reads a table; English (null while reading English itself) tells which ids exist and which
// places each has. False with a message naming the first bad entry.
bool ReadStringTable(std::string_view json, const StringTable* english, StringTable& table,
                     std::string& error);

// Reads every table under `directory` (text/ in the assets: en.json, de.json, ...). A table that
// cannot be read is left out with one message; the game then speaks English for it.
std::map<std::string, StringTable> LoadStringTables(const std::string& directory);

// The tables PlayerText looks texts up in, and the language it speaks (English until told).
void InstallStringTables(std::map<std::string, StringTable> tables);
std::vector<std::string> ShippedLanguages();
// False, speaking English, for a language with no table.
bool UseLanguage(const std::string& tag);
std::string CurrentLanguage();
// Every character the current language's texts may show (UTF-8, in no order, repeats kept): its
// table's texts, its own name and its numbers' separators. What a font baked for a start needs.
std::string CurrentLanguageCharacters();
// The current language's text under a key ("id" or "id#category"); nothing for English or where
// its table has none. `language` is told the current language.
std::optional<std::string> LookUpText(std::string_view key, std::string* language);

}  // namespace game
