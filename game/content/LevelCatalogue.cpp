/*
 * Turns the JSON in the assets' levels folder into LevelConfig objects with a play order, and
 * writes such JSON back. Loading is a state machine that reads the catalogue, then one pack per
 * step, then slices of levels; the blocking Load drives the same steps to the end. Packs come
 * before levels because a level without a file of its own is taken from the map the packs filled.
 * The first error stops the load for good, and the catalogue is handed over only once its config
 * is built. Saving builds the whole text before it touches the disk.
 */
#include "game/content/LevelCatalogue.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Format.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/json/Json.hpp"
#include "engine/json/JsonReader.hpp"
#include "game/levels/Fingerprint.hpp"

namespace {

// Names and flasks come from the author's files: a message quotes only the start of a long one.
std::string Quoted(const std::string& text) {
    return engine::QuoteInput(text);
}

// The strings of `field`, which must be an array of strings.
std::vector<std::string> ReadStrings(const engine::JsonField& field) {
    // A wrong type is noted by the reader rather than returned, so the list counts only after the
    // caller has found failed() false.
    std::vector<std::string> strings;
    for (const engine::JsonField& item : field.Items()) {
        strings.push_back(item.String());
    }
    return strings;
}

// A catalogue entry names a file beside the catalogue, never a path elsewhere.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

// Gathers problems instead of stopping at the first. The order matters all the same: a validating
// load shows just the front one.
std::vector<std::string> LevelCatalogue::FindProblems(const Board& board, int maxColors,
                                                      bool countColours) {
    std::vector<std::string> problems;
    if (board.empty()) {
        problems.push_back(Quoted("puzzles") + " holds no flasks");
    }
    for (size_t i = 0; i < board.size(); ++i) {
        if (board[i].size() > static_cast<size_t>(LevelRules::kFlaskCapacity)) {
            problems.push_back(Quoted("puzzles") + "[" + std::to_string(i) + "] " +
                               Quoted(board[i]) + " holds " + std::to_string(board[i].size()) +
                               " balls; a flask holds at most " +
                               std::to_string(LevelRules::kFlaskCapacity));
        }
    }
    auto colours = LevelRules::CountColours(board);
    if (countColours) {
        for (const auto& colour : colours) {
            if (colour.count != LevelRules::kFlaskCapacity) {
                problems.push_back(Quoted("puzzles") + ": colour '" +
                                   std::string(1, colour.colour) + "' occurs " +
                                   std::to_string(colour.count) + " times; every colour needs " +
                                   std::to_string(LevelRules::kFlaskCapacity));
            }
        }
    }
    if (colours.size() > static_cast<size_t>(maxColors)) {
        problems.push_back(Quoted("puzzles") + " uses " + std::to_string(colours.size()) +
                           " colours; the ball skins offer " + std::to_string(maxColors));
    }
    if (board.size() > static_cast<size_t>(LevelRules::kMaxFlasks)) {
        problems.push_back(Quoted("puzzles") + " has " + std::to_string(board.size()) +
                           " flasks; a board shows at most " +
                           std::to_string(LevelRules::kMaxFlasks) + ", with room for " +
                           std::to_string(LevelRules::kMaxBonusFlasks) + " bonus flasks");
    }
    // Whether there is anything to play is asked of boards whose flasks hold what they can.
    const bool fits = std::all_of(board.begin(), board.end(), [](const std::string& flask) {
        return flask.size() <= static_cast<size_t>(LevelRules::kFlaskCapacity);
    });
    if (board.empty() || !fits) {
        return problems;
    }
    // One answer at most, the most exact first: a board of empty flasks would also fit the next
    // message, since it has nothing left to sort.
    if (colours.empty()) {
        problems.push_back(Quoted("puzzles") + " holds no balls: there is nothing to sort");
    } else if (LevelRules::IsSolved(board)) {
        problems.push_back(Quoted("puzzles") +
                           " is sorted already: every flask starts complete or empty");
    } else if (!LevelRules::AnyLegalMove(board)) {
        problems.push_back(Quoted("puzzles") +
                           " allows no first move: no flask can take another's top ball");
    }
    return problems;
}

std::optional<Board> LevelCatalogue::ReadPuzzles(engine::JsonReader& file) {
    engine::JsonField root = file.root();
    Board board = ReadStrings(root["puzzles"]);
    if (file.failed()) {
        return std::nullopt;
    }
    return board;
}

std::unique_ptr<LevelCatalogue> LevelCatalogue::Load(const std::filesystem::path& assetsFolder,
                                                     const Options& options, std::string& error) {
    Loading loading(assetsFolder, options);
    // With 3 packs and 400 levels this takes 7 rounds: one for the catalogue, three for the packs
    // and three for slices of 150, 150 and 100 levels.
    while (!loading.done()) {
        if (!loading.Next(error)) {
            return nullptr;
        }
    }
    return loading.Take();
}

LevelCatalogue::Loading::Loading(std::filesystem::path assetsFolder, const Options& options)
    : assets_(std::move(assetsFolder)), options_(options) {}

LevelCatalogue::Loading::~Loading() = default;

std::unique_ptr<LevelCatalogue> LevelCatalogue::Loading::Take() {
    // Before the end this gives null. A second call gives null too, because the first has moved
    // the catalogue out while the part stays Done.
    return done() ? std::move(catalogue_) : nullptr;
}

bool LevelCatalogue::Loading::Next(std::string& error) {
    bool ok = false;
    switch (part_) {
        case Part::Catalogue:
            ok = ReadCatalogue();
            break;
        case Part::Packs:
            ok = ReadPack();
            break;
        case Part::Levels:
            ok = ReadLevels();
            break;
        case Part::Done:
            return true;
        // Failure is final: ok stays false, so each later call gives the same message again.
        case Part::Failed:
            break;
    }
    if (!ok) {
        part_ = Part::Failed;
        error = error_.empty() ? "the level catalogue could not be read" : error_;
    }
    return ok;
}

bool LevelCatalogue::Loading::Fail(std::string why) {
    error_ = std::move(why);
    return false;
}

bool LevelCatalogue::Loading::ReadCatalogue() {
    const std::filesystem::path folder = assets_ / "levels";
    // The reader lives in a member because ReadLevels still reports through its fields. The member
    // order matters as well: error_ is declared before file_ and entries_ after it, so on
    // destruction the fields go first and the message string last of the three.
    file_ = std::make_unique<engine::JsonReader>(folder / "catalogue.json", error_);
    const engine::JsonField root = file_->root();
    const engine::JsonField levels = root["levels"];
    names_ = ReadStrings(levels);
    if (root.Has("packs")) {
        for (const engine::JsonField& pack : root["packs"].Items()) {
            packs_.push_back(pack.Name());
        }
    }
    if (file_->failed()) {
        return false;
    }
    if (names_.empty()) {
        levels.Fail("lists no levels");
        return false;
    }
    // Runs parallel to names_: entry i is the field that name i came from, which ReadLevels uses
    // to report a level it cannot find.
    entries_ = levels.Items();
    // Anything there counts: the reader then says so if it is no file to read.
    std::error_code unlisted;
    // A folder that cannot be listed is no error here: the loop ends with what it has, and a level
    // that then has neither file nor pack is refused in ReadLevels.
    for (std::filesystem::directory_iterator it(folder, unlisted), end; !unlisted && it != end;
         it.increment(unlisted)) {
        std::error_code ignored;
        if (std::filesystem::exists(it->status(ignored))) {
            files_.insert(it->path().filename().string());
        }
    }
    // The constructor is private, which std::make_unique could not get past.
    catalogue_.reset(new LevelCatalogue());
    part_ = Part::Packs;
    return true;
}

bool LevelCatalogue::Loading::ReadPack() {
    // Once the packs are through, or when there are none, the same call goes on to the first slice
    // of levels.
    if (nextPack_ == packs_.size()) {
        part_ = Part::Levels;
        return ReadLevels();
    }
    const std::string& pack = packs_[nextPack_++];
    // The qualified name picks the catalogue's static reader; a bare ReadPack would find this
    // class's own method, which takes no arguments.
    std::optional<std::vector<PackedLevel>> contents =
        LevelCatalogue::ReadPack(assets_, pack, error_);
    if (!contents) {
        return false;
    }
    const std::filesystem::path file = assets_ / "levels" / (pack + ".json");
    for (auto& [name, board] : *contents) {
        std::string where = file.string() + ": " + Quoted(name);
        // emplace keeps the first entry and reports the clash, whether the name repeats within a
        // pack or across two; the message names the later place.
        if (!packed_.emplace(name, std::make_pair(std::move(board), where)).second) {
            return Fail(where + " is packed twice");
        }
    }
    return true;
}

bool LevelCatalogue::Loading::ReadLevels() {
    const std::filesystem::path folder = assets_ / "levels";
    const size_t last = std::min(names_.size(), next_ + kLevelsPerPart);
    for (; next_ < last; ++next_) {
        const std::string& name = names_[next_];
        // A name listed twice puts the same LevelConfig into the play order again. Going on to the
        // lookup would be wrong for a packed level, whose board was moved out the first time.
        if (auto known = loaded_.find(name); known != loaded_.end()) {
            order_.push_back(known->second);
            continue;
        }
        const std::filesystem::path file = folder / (name + ".json");
        // files_ holds bare file names from the one folder listed, so a name with a slash in it
        // never matches a file and has to come from a pack.
        const bool hasFile = IsPlainName(name) && files_.count(name + ".json") > 0;
        const auto inPack = packed_.find(name);
        std::optional<Board> board;
        std::string where;
        if (hasFile && inPack != packed_.end()) {
            return Fail(inPack->second.second + " is also the level file \"" + file.string() +
                        "\"");
        }
        if (hasFile) {
            engine::JsonReader levelFile(file, error_);
            board = ReadPuzzles(levelFile);
            if (!board) {
                return false;
            }
            where = file.string();
        } else if (inPack != packed_.end()) {
            board = std::move(inPack->second.first);
            where = inPack->second.second;
        } else {
            // Reported on the catalogue's entry, because there is no level file to name; this is
            // why file_ must still be alive.
            entries_[next_].Fail(Quoted(name) + " has no level file " + Quoted(name + ".json") +
                                 (packs_.empty() ? "" : " and is in no pack"));
            return false;
        }
        if (options_.validatePuzzles) {
            auto problems = FindProblems(*board, options_.maxColors);
            if (!problems.empty()) {
                return Fail(where + ": " + problems.front());
            }
        }
        // Each level sits in its own allocation, so the plain pointers in loaded_ and order_ stay
        // valid while assets_ grows. They own nothing.
        catalogue_->assets_.push_back(std::make_unique<LevelConfig>(name, std::move(*board)));
        loaded_[name] = catalogue_->assets_.back().get();
        order_.push_back(catalogue_->assets_.back().get());
    }
    if (next_ < names_.size()) {
        return true;
    }
    // The size is tested first because FingerprintOf stops quietly at the end of a shorter list.
    // In a catalogue of 1300 levels that starts with the proven ones, the first 1200 are marked
    // and the last 100 stay as they are.
    if (order_.size() >= kShippedProof.count &&
        FingerprintOf(order_, kShippedProof.count) == kShippedProof.fingerprint) {
        for (size_t i = 0; i < kShippedProof.count; ++i) {
            order_[i]->ProveWinnable();
        }
    }
    // config() dereferences this pointer without a test, so it must be set before the part becomes
    // Done and Take can release the catalogue.
    catalogue_->config_ = std::make_unique<Zolvan::GameConfig>("GameConfig");
    catalogue_->config_->levels = std::move(order_);
    // The catalogue's fields point into its reader, which goes now that nothing more is read.
    entries_.clear();
    file_.reset();
    part_ = Part::Done;
    return true;
}

uint64_t LevelCatalogue::FingerprintOf(const std::vector<LevelConfig*>& levels, size_t count) {
    Fingerprint fingerprint;
    for (size_t i = 0; i < count && i < levels.size(); ++i) {
        // What is fed in, and in which order, is tied to the figure in kShippedProof: a change
        // here makes the shipped levels count as unproven until that figure is renewed.
        fingerprint.Add(std::string_view(levels[i]->name())).Add(levels[i]->Puzzles()).Add('\n');
    }
    return fingerprint.value();
}

std::optional<std::vector<LevelCatalogue::PackedLevel>> LevelCatalogue::ReadPack(
    const std::filesystem::path& assetsFolder, const std::string& pack, std::string& error) {
    engine::JsonReader file(assetsFolder / "levels" / (pack + ".json"), error);
    std::vector<PackedLevel> levels;
    for (const auto& [name, flasks] : file.root()["levels"].Members()) {
        levels.emplace_back(name, ReadStrings(flasks));
    }
    if (file.failed()) {
        return std::nullopt;
    }
    return levels;
}

std::vector<std::string> LevelCatalogue::Packs(const std::filesystem::path& assetsFolder) {
    std::string ignored;
    engine::JsonReader file(assetsFolder / "levels" / "catalogue.json", ignored);
    std::vector<std::string> packs;
    if (!file.failed() && file.root().Has("packs")) {
        for (const engine::JsonField& pack : file.root()["packs"].Items()) {
            packs.push_back(pack.Name());
        }
    }
    return file.failed() ? std::vector<std::string>{} : packs;
}

namespace {

// Written beside the old file and moved over it, so a failure leaves the old one whole.
bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::filesystem::path temporary = file;
    // += appends to the last name, giving catalogue.json.tmp for the catalogue, so the rename
    // below stays within one folder.
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for a file
        // that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Output is buffered, so a full disk may show only at the flush; a failed open is caught
        // here as well, since the stream is then already in a failed state.
        if (!out.flush()) {
            error = temporary.string() + ": cannot write the file";
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, file, failure);
    if (failure) {
        error = file.string() + ": cannot replace the file (" + failure.message() + ")";
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

// JSON holds only UTF-8: a name that is not could not be written as itself.
bool Writable(const std::filesystem::path& file, const std::string& name, std::string& error) {
    if (engine::IsValidUtf8(name)) {
        return true;
    }
    error = file.string() + ": the level name \"" + engine::EscapeInvalidUtf8(name) +
            "\" is not UTF-8 text; rename it";
    return false;
}

}  // namespace

bool LevelCatalogue::SaveCatalogue(const std::filesystem::path& assetsFolder,
                                   const std::vector<std::string>& names,
                                   const std::vector<std::string>& packs, std::string& error) {
    const std::filesystem::path file = assetsFolder / "levels" / "catalogue.json";
    engine::Json levels = engine::Json::Array();
    for (const std::string& name : names) {
        if (!Writable(file, name, error)) {
            return false;
        }
        levels.Push(engine::Json::String(name));
    }
    engine::Json catalogue = engine::Json::Object();
    catalogue.Set("levels", std::move(levels));
    if (!packs.empty()) {
        engine::Json packNames = engine::Json::Array();
        for (const std::string& pack : packs) {
            packNames.Push(engine::Json::String(pack));
        }
        catalogue.Set("packs", std::move(packNames));
    }
    return WriteWhole(file, catalogue.Dump(2) + "\n", error);
}

bool LevelCatalogue::SavePack(const std::filesystem::path& assetsFolder, const std::string& pack,
                              const std::vector<PackedLevel>& levels, std::string& error) {
    const std::filesystem::path file = assetsFolder / "levels" / (pack + ".json");
    // One level a line: small to download, and a change shows as the lines it changes.
    std::string text = "{\"levels\": {";
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& [name, board] = levels[i];
        if (!Writable(file, name, error)) {
            return false;
        }
        engine::Json flasks = engine::Json::Array();
        for (const std::string& flask : board) {
            flasks.Push(engine::Json::String(flask));
        }
        // The comma goes in front of each level but the first, so none trails, and an empty list
        // still closes to valid JSON. Names and flasks pass through Json, which does the escaping
        // that the hand-built frame lacks.
        text += (i == 0 ? "\n" : ",\n") + engine::Json::String(name).Dump() + ": " + flasks.Dump();
    }
    text += "\n}}\n";
    return WriteWhole(file, text, error);
}
