#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonReader.hpp"
#include "framework/GameConfig.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/LevelRules.hpp"

// The level assets read from an assets folder (levels/catalogue.json, the level files it names
// and the packs it names for the levels without a file) and the GameConfig that lists them in
// play order. It owns every asset it hands out, so
// it must outlive their use and be destroyed before the world.
class LevelCatalogue {
public:
    struct Options {
        // Distinct colours a level may use: the colours the ball skins offer.
        int maxColors = LevelRules::kDefaultMaxColors;
        // Off, a level's balls are read but not held to the rules (flask size, four of each
        // colour, colour limit), so the level tools can report every problem instead of the first.
        bool validatePuzzles = true;
    };

    // Reads the catalogue, or returns nothing and sets `error` to one line that names the file,
    // the field and what is wrong.
    static std::unique_ptr<LevelCatalogue> Load(const std::filesystem::path& assetsFolder,
                                                const Options& options, std::string& error);
    static std::unique_ptr<LevelCatalogue> Load(const std::filesystem::path& assetsFolder,
                                                std::string& error) {
        return Load(assetsFolder, Options{}, error);
    }

    // The same load in parts, for a caller that gives its thread back between them (the
    // browser's start): the catalogue, each of its packs, then the levels a slice at a time.
    // Next does one part: false, with the message Load would give in `error`, when the catalogue
    // cannot be loaded; once done(), Take hands the catalogue over.
    class Loading {
    public:
        // Levels checked and kept per part.
        static constexpr size_t kLevelsPerPart = 150;

        Loading(std::filesystem::path assetsFolder, const Options& options);
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

        bool Next(std::string& error);
        bool done() const { return part_ == Part::Done; }
        std::unique_ptr<LevelCatalogue> Take();

    private:
        enum class Part { Catalogue, Packs, Levels, Done, Failed };
        bool ReadCatalogue();
        bool ReadPack();
        bool ReadLevels();
        bool Fail(std::string why);

        std::filesystem::path assets_;
        Options options_;
        Part part_ = Part::Catalogue;
        // The reader's messages land here; its fields point into it until the levels are read.
        std::string error_;
        std::unique_ptr<engine::JsonReader> file_;
        std::vector<std::string> names_;
        std::vector<std::string> packs_;
        std::vector<engine::JsonField> entries_;
        // The level files beside the catalogue, read from the folder once instead of asked for
        // one name at a time.
        std::set<std::string> files_;
        // Every packed level by name, with where it came from for the messages about it.
        std::map<std::string, std::pair<Board, std::string>> packed_;
        std::unique_ptr<LevelCatalogue> catalogue_;
        std::map<std::string, LevelConfig*> loaded_;
        std::vector<LevelConfig*> order_;
        size_t nextPack_ = 0;
        size_t next_ = 0;
    };

    // The flask strings of a level file ({"puzzles": ["aabb", ...]}); nothing when the reader
    // has failed, its error naming the file and the field.
    static std::optional<Board> ReadPuzzles(engine::JsonReader& file);

    // Every way one level breaks the rules, each naming its field: flasks over capacity, the
    // count of each colour (left to GameConfig::Check when `countColours` is off), more colours
    // than `maxColors`, more flasks than a board shows, and a board with nothing to play: no
    // balls, sorted already, or no move to make. Whether it can be won takes the solver (the
    // level tools' check).
    static std::vector<std::string> FindProblems(const Board& board, int maxColors,
                                                 bool countColours = true);

    // A level kept in a pack: its name and its flask strings.
    using PackedLevel = std::pair<std::string, Board>;

    // The levels of pack `pack`: levels/<pack>.json, {"levels": {"Level 121": ["abca", ...]}},
    // many levels in one small file. Nothing when it cannot be read, `error` naming the file and
    // the field.
    static std::optional<std::vector<PackedLevel>> ReadPack(
        const std::filesystem::path& assetsFolder, const std::string& pack, std::string& error);
    // The packs the catalogue names; none when it names none or cannot be read.
    static std::vector<std::string> Packs(const std::filesystem::path& assetsFolder);

    // Writes levels/catalogue.json in the assets folder: `names` in play order, and the packs
    // that hold the levels without a file of their own. False, with `error` set and the old
    // catalogue left as it was, when a name is not UTF-8 or the file cannot be written.
    static bool SaveCatalogue(const std::filesystem::path& assetsFolder,
                              const std::vector<std::string>& names,
                              const std::vector<std::string>& packs, std::string& error);
    static bool SaveCatalogue(const std::filesystem::path& assetsFolder,
                              const std::vector<std::string>& names, std::string& error) {
        return SaveCatalogue(assetsFolder, names, {}, error);
    }
    // Writes the pack levels/<pack>.json, one level a line, in the order given; the same
    // refusals as SaveCatalogue.
    static bool SavePack(const std::filesystem::path& assetsFolder, const std::string& pack,
                         const std::vector<PackedLevel>& levels, std::string& error);

    // The shipped levels as they were proven winnable (`flasksort levels check` and the shipped
    // levels' test prove every one): the first `count` of the play order, by FingerprintOf. A
    // catalogue that starts with exactly them serves them proven, so their start needs no
    // search; any other catalogue, or a level past them, is served unproven. Changing a shipped
    // level means proving it again and writing the new figure here (the test names it).
    struct Proof {
        size_t count;
        uint64_t fingerprint;
    };
    static constexpr Proof kShippedProof{.count = 1200, .fingerprint = 0xD6162CA78F07902EULL};

    // FNV-1a over the first `count` levels in order: each name, each flask closed by '|', and
    // '\n' after each level.
    static uint64_t FingerprintOf(const std::vector<LevelConfig*>& levels, size_t count);

    Zolvan::GameConfig& config() { return *config_; }
    const Zolvan::GameConfig& config() const { return *config_; }
    const std::vector<std::unique_ptr<LevelConfig>>& assets() const { return assets_; }

private:
    LevelCatalogue() = default;

    std::vector<std::unique_ptr<LevelConfig>> assets_;
    std::unique_ptr<Zolvan::GameConfig> config_;
};
