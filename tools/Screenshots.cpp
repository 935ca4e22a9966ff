// flasksort_screenshots DIR: plays the scenes the docs show, through the line protocol and the
// solver, and writes their pictures into DIR (docs/screenshots by scripts/make-screenshots).
// flasksort_screenshots --perf NAME DIR: the scenes the drawing work is judged by, at a phone's
// 540 x 960, as DIR/NAME-<scene>.png, so pictures of two builds can be laid side by side.
// flasksort_screenshots --budget PIXELS DIR: the largest level on a 390 x 844 phone at 3 pixels a
// point (1170 x 2532), a part with balls and text drawn without and with that pixel budget for the
// 3D, side by side, as DIR/budget-ratio3.png.
// flasksort_screenshots --phone DIR: the board's clarity on a 390 x 844 phone, as
// DIR/phone-<scene>.png (scripts/make-screenshots writes them into docs/screenshots too).
// flasksort_screenshots --languages TAG,TAG,... DIR: the shop and the reward screens in each of
// those languages, as DIR/<tag>-<scene>.png.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "app/automation/HeadlessSession.hpp"
#include "app/automation/StateReport.hpp"
#include "app/host/GameHost.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "engine/platform/egl/HeadlessRenderer.hpp"
#include "engine/platform/gl/PngFile.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/DeadEndSearch.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kDeadEndDepth = 4;

// The shipped content with another state after a won level: every entry is linked but
// scene.json, which is copied with its LevelFinishingSystem.nextState replaced.
fs::path ContentWithRewardState(const fs::path& folder, const std::string& state) {
    fs::path shipped = FLASKSORT_ASSETS_DIR;
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "scene.json") {
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
    std::ifstream in(shipped / "scene.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    const std::string from = "\"nextState\": \"Next_v2\"";
    scene.replace(scene.find(from), from.size(), "\"nextState\": \"" + state + "\"");
    std::ofstream(folder / "scene.json") << scene;
    return folder;
}

class Shooter {
public:
    Shooter(const fs::path& out, const std::string& record, const std::string& rewardState = "",
            glm::ivec2 screen = {1080, 1920}, std::string prefix = "",
            const std::string& language = "")
        : out_(out), prefix_(std::move(prefix)) {
        dir_ = fs::temp_directory_path() / "flasksort-screenshots";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (!record.empty()) {
            engine::World scratch;
            auto store = engine::SqlitePreferenceStore::Open((dir_ / "prefs.sqlite").string());
            store->Set("saveKey", record);
        }
        CommandLine options;
        options.headless = true;
        options.dataDir = dir_.string();
        options.seed = 5;
        options.screenWidth = screen.x;
        options.screenHeight = screen.y;
        options.language = language;
        if (!rewardState.empty()) {
            options.assetsDir = ContentWithRewardState(dir_ / "assets", rewardState).string();
        }
        host_ = std::make_unique<GameHost>(options);
        std::string error;
        if (!host_->Start(error)) {
            std::cerr << error << "\n";
            std::exit(1);
        }
        session_ = std::make_unique<HeadlessSession>(*host_, log_);
        Send("frames 1");
    }
    ~Shooter() {
        session_.reset();
        host_.reset();
        fs::remove_all(dir_);
    }

    engine::Json Send(const std::string& line) {
        log_.str({});
        session_->Execute(line);
        return engine::Json::Parse(log_.str()).value_or(engine::Json());
    }

    void Shot(const std::string& name) {
        engine::Json answer = Send("screenshot " + (out_ / (prefix_ + name + ".png")).string());
        std::cout << name << ": " << answer.Dump() << "\n";
    }

    // The solver's moves for the board as it stands.
    std::vector<LevelMove> Solution() {
        SolveResult result = LevelSolver().Solve(StateBoard(Send("state")));
        if (result.status != SolveResult::Status::Solvable) {
            std::cerr << "the board cannot be solved: " << Send("state").Dump() << "\n";
            std::exit(1);
        }
        return result.solution;
    }

    void Play(const std::vector<LevelMove>& moves) {
        for (const LevelMove& move : moves) {
            Send("tap flask " + std::to_string(move.from));
            Send("tap flask " + std::to_string(move.to));
            Send("wait 0.5");
        }
    }

    // The 0-based number of the first level from `from` on whose start has a dead end within
    // kDeadEndDepth moves.
    int FirstLevelWithADeadEnd(int from) {
        const auto& levels = host_->assets().gameConfig()->Levels();
        for (size_t i = static_cast<size_t>(from); i < levels.size(); ++i) {
            if (!WayIntoADeadEnd(levels[i]->Puzzles(), kDeadEndDepth).empty()) {
                return static_cast<int>(i);
            }
        }
        std::cerr << "no level has a dead end within " << kDeadEndDepth << " moves\n";
        std::exit(1);
    }

    // The 0-based number of the catalogue's level with the most flasks.
    int LargestLevel() {
        const auto& levels = host_->assets().gameConfig()->Levels();
        auto largest = std::max_element(levels.begin(), levels.end(), [](auto* a, auto* b) {
            return a->Puzzles().size() < b->Puzzles().size();
        });
        return static_cast<int>(largest - levels.begin());
    }
    // The 0-based number of the catalogue's first level of `colours` colours.
    int FirstLevelOf(size_t colours) {
        const auto& levels = host_->assets().gameConfig()->Levels();
        auto first = std::find_if(levels.begin(), levels.end(), [colours](auto* level) {
            return LevelRules::CountColours(level->Puzzles()).size() == colours;
        });
        return first == levels.end() ? 0 : static_cast<int>(first - levels.begin());
    }

    GameHost& host() { return *host_; }

private:
    fs::path out_;
    std::string prefix_;
    fs::path dir_;
    std::ostringstream log_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<HeadlessSession> session_;
};

std::string Record(int level, int money) {
    return "{\"level\":" + std::to_string(level) +
           ",\"currency\":{\"money\":" + std::to_string(money) +
           ",\"lastMoney\":" + std::to_string(money) + "}}";
}

// Level 1, a completed flask, a level from the middle, the largest level still and dancing after
// its win, and the shop.
void PerfShots(const fs::path& out, const std::string& name) {
    const glm::ivec2 phone(540, 960);
    const std::string prefix = name + "-";
    {
        Shooter level1(out, "", "", phone, prefix);
        level1.Send("wait 1");
        level1.Shot("level1");
        std::vector<LevelMove> moves = level1.Solution();
        level1.Play({moves.begin(), moves.begin() + 2});
        level1.Send("wait 0.35");
        level1.Shot("completed-flask");
    }
    {
        Shooter mid(out, Record(19, 340), "", phone, prefix);
        mid.Send("wait 1");
        mid.Shot("level20");
    }
    int largest = Shooter(out, "").LargestLevel();
    {
        Shooter large(out, Record(largest, 1250), "", phone, prefix);
        large.Send("wait 1");
        large.Shot("largest");
        large.Send("press shopButton");
        large.Send("wait 1");
        large.Shot("shop");
    }
    {
        Shooter won(out, Record(largest, 1250), "", phone, prefix);
        won.Send("wait 1");
        won.Play(won.Solution());
        // Half a second into the dance of the win: every flask leans.
        won.Send("wait 0.1");
        won.Shot("largest-dance");
    }
}

// The crop of each picture, at its own pixels: the front flasks over the buttons and their names.
void BudgetShots(const fs::path& out, int budget) {
    const glm::ivec2 phone(1170, 2532);
    const glm::ivec2 corner(180, 1732);
    const glm::ivec2 crop(600, 800);
    constexpr int kGap = 12;
    const int largest = Shooter(out, "").LargestLevel();
    Shooter large(out, Record(largest, 1250), "", phone);
    large.Send("wait 1");
    std::string error;
    auto renderer = engine::HeadlessRenderer::Create(large.host().assets().directory(), error);
    if (!renderer) {
        std::cerr << error << "\n";
        std::exit(1);
    }
    large.host().ConnectRenderer(*renderer);
    std::vector<uint8_t> side(static_cast<size_t>((2 * crop.x + kGap) * crop.y) * 4, 255);
    for (int half = 0; half < 2; ++half) {
        renderer->SetWorldPixelBudget(half == 0 ? 0 : budget);
        // Twice: the second frame is the kept layer's, as a still board shows it.
        renderer->Render(large.host().world());
        const glm::ivec2 drawn = renderer->lastFrame().worldSize;
        renderer->Render(large.host().world());
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
        if (!renderer->ReadPixels(rgba, width, height) || width != phone.x || height != phone.y) {
            std::cerr << "no picture was drawn\n";
            std::exit(1);
        }
        for (int y = 0; y < crop.y; ++y) {
            const auto from =
                rgba.begin() + (static_cast<std::ptrdiff_t>(corner.y + y) * width + corner.x) * 4;
            const auto to =
                side.begin() +
                (static_cast<std::ptrdiff_t>(y) * (2 * crop.x + kGap) + half * (crop.x + kGap)) * 4;
            std::copy(from, from + crop.x * 4, to);
        }
        std::cout << (half == 0 ? "without" : "with") << " a budget: the 3D at " << drawn.x << " x "
                  << drawn.y << "\n";
    }
    const std::string path = (out / "budget-ratio3.png").string();
    if (!engine::PngFile::Write(path, 2 * crop.x + kGap, crop.y, side, error)) {
        std::cerr << error << "\n";
        std::exit(1);
    }
    std::cout << path << "\n";
}

// What a player on a 390 x 844 phone (at a pixel a point, kept small) sees of the clarity
// of the board: level 1, the largest level, a lifted ball on it, the hint, the dead-end notice.
void PhoneShots(const fs::path& out) {
    const glm::ivec2 phone(390, 844);
    {
        Shooter level1(out, "", "", phone, "phone-");
        level1.Send("wait 1");
        level1.Shot("level1");
    }
    const int largest = Shooter(out, "").LargestLevel();
    {
        Shooter large(out, Record(largest, 1250), "", phone, "phone-");
        large.Send("wait 1");
        large.Shot("largest");
        std::vector<LevelMove> moves = large.Solution();
        large.Send("tap flask " + std::to_string(moves.front().from));
        large.Send("wait 0.5");
        large.Shot("lifted");
        large.Send("tap flask " + std::to_string(moves.front().from));
        large.Send("wait 0.5");
        large.Send("press hintButton");
        large.Send("wait 0.6");
        large.Shot("hint");
    }
    {
        int level = 2;
        {
            Shooter scout(out, "");
            level = scout.FirstLevelWithADeadEnd(level);
        }
        Shooter stuck(out, Record(level, 340), "", phone, "phone-");
        stuck.Send("wait 1");
        stuck.Play(WayIntoADeadEnd(StateBoard(stuck.Send("state")), kDeadEndDepth));
        stuck.Send("wait 0.5");
        stuck.Shot("dead-end");
    }
}

// The shop and the reward screens in each of `languages`, on a 360 x 640 phone at three pixels a
// point; a language the game does not ship is named and skipped, the others still drawn.
int LanguageShots(const fs::path& out, const std::vector<std::string>& languages) {
    int missing = 0;
    const int largest = Shooter(out, "").LargestLevel();
    for (const std::string& language : languages) {
        const std::string prefix = language + "-";
        {
            Shooter shop(out, Record(largest, 1250), "", {1080, 1920}, prefix, language);
            const engine::Json state = shop.Send("state");
            const engine::Json* spoken = state.Find("language");
            if (!spoken || !spoken->IsString() || spoken->AsString() != language) {
                std::cerr << "the game does not ship the language " << language
                          << "; its pictures are skipped\n";
                ++missing;
                continue;
            }
            shop.Send("wait 1");
            shop.Send("press shopButton");
            shop.Send("wait 1");
            shop.Shot("shop");
        }
        {
            Shooter gift(out, Record(0, 0), "", {1080, 1920}, prefix, language);
            gift.Play(gift.Solution());
            gift.Send("wait 3");
            gift.Shot("reward-gift");
        }
        {
            Shooter next(out, Record(2, 300), "Next", {1080, 1920}, prefix, language);
            next.Play(next.Solution());
            next.Send("wait 4");
            next.Shot("reward-level");
        }
    }
    return missing == 0 ? 0 : 1;
}

std::vector<std::string> SplitTags(const std::string& list) {
    std::vector<std::string> tags;
    for (size_t at = 0; at <= list.size();) {
        const size_t end = std::min(list.find(',', at), list.size());
        if (end > at) {
            tags.push_back(list.substr(at, end - at));
        }
        at = end + 1;
    }
    return tags;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--perf") {
        fs::create_directories(argv[3]);
        PerfShots(argv[3], argv[2]);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--budget") {
        fs::create_directories(argv[3]);
        char* end = nullptr;
        const long budget = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || budget <= 0 || budget > 100'000'000) {
            std::cerr << "the budget is a number of pixels: " << argv[2] << "\n";
            return 2;
        }
        BudgetShots(argv[3], static_cast<int>(budget));
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--languages") {
        const std::vector<std::string> languages = SplitTags(argv[2]);
        if (languages.empty()) {
            std::cerr << "--languages takes a list of language tags, such as de,ru,ja\n";
            return 2;
        }
        fs::create_directories(argv[3]);
        return LanguageShots(argv[3], languages);
    }
    if (argc == 3 && std::string(argv[1]) == "--phone") {
        fs::create_directories(argv[2]);
        PhoneShots(argv[2]);
        return 0;
    }
    if (argc != 2) {
        std::cerr << "usage: flasksort_screenshots DIR | --perf NAME DIR | --budget PIXELS DIR | "
                     "--phone DIR | --languages TAG,TAG,... DIR\n";
        return 2;
    }
    fs::path out = argv[1];
    fs::create_directories(out);
    {
        Shooter level1(out, "");
        level1.Send("wait 1");
        level1.Shot("level1");
        // The first two moves complete a flask: its confetti a moment later.
        std::vector<LevelMove> moves = level1.Solution();
        level1.Play({moves.begin(), moves.begin() + 2});
        level1.Send("wait 0.35");
        level1.Shot("completed-flask");
        level1.Play({moves.begin() + 2, moves.end()});
        level1.Send("wait 3");
        level1.Shot("reward-gift");
    }
    {
        Shooter mid(out, Record(19, 340));
        mid.Send("wait 1");
        mid.Shot("level20");
        mid.Send("wait 1");
        mid.Send("press bonusFlaskButton");
        mid.Send("wait 1.5");
        mid.Shot("video-overlay");
    }
    const int sevenColours = Shooter(out, "").FirstLevelOf(7);
    {
        // The first level of seven colours: the default skin's seven most distinct colours.
        Shooter seven(out, Record(sevenColours, 340));
        seven.Send("wait 1");
        seven.Shot("seven-colours");
    }
    {
        // A won level: rays and light burst from the middle, confetti crosses the whole screen.
        Shooter won(out, Record(19, 340));
        won.Play(won.Solution());
        won.Send("wait 0.3");
        won.Shot("win");
    }
    {
        // A move taken back: the badge on the undo button counts down.
        Shooter undo(out, Record(19, 340));
        std::vector<LevelMove> moves = undo.Solution();
        undo.Play({moves.begin(), moves.begin() + 1});
        undo.Send("press undoButton");
        undo.Send("wait 1");
        undo.Shot("undo");
    }
    {
        // Eight flasks and every bonus flask on the normal view: three rows, none touching, each
        // flask between two of the row in front.
        Shooter crowded(out, Record(20, 340));
        crowded.Send("ads length 0.5");
        for (int flask = 0; flask < 3; ++flask) {
            crowded.Send("wait 1");
            crowded.Send("press bonusFlaskButton");
            crowded.Send("wait 1");
        }
        crowded.Send("wait 1");
        crowded.Shot("crowded-board");
    }
    {
        // The hint on a level from the middle, then the settings over it.
        Shooter hint(out, Record(19, 340));
        hint.Send("wait 1");
        hint.Send("press hintButton");
        hint.Send("wait 0.6");
        hint.Shot("hint");
        hint.Send("press settingsButton");
        hint.Send("wait 0.2");
        hint.Shot("settings");
    }
    {
        // The first level past the tutorial with a dead end a few moves in, played into it.
        int level = 2;
        {
            Shooter scout(out, "");
            level = scout.FirstLevelWithADeadEnd(level);
        }
        Shooter stuck(out, Record(level, 340));
        stuck.Send("wait 1");
        stuck.Play(WayIntoADeadEnd(StateBoard(stuck.Send("state")), kDeadEndDepth));
        stuck.Send("wait 0.5");
        stuck.Shot("dead-end");
    }
    {
        Shooter large(out, Record(104, 1250));
        large.Send("wait 1");
        large.Shot("level105-large");
        // The same board with colour symbols, switched on in the settings.
        large.Send("press settingsButton");
        large.Send("press symbolsToggle");
        large.Send("press settingsCloseButton");
        large.Send("wait 0.2");
        large.Shot("symbols");
        large.Send("press settingsButton");
        large.Send("press symbolsToggle");
        large.Send("press settingsCloseButton");
        large.Send("press shopButton");
        large.Send("wait 1");
        large.Shot("shop");
    }
    {
        Shooter rate(out, Record(6, 500));
        rate.Play(rate.Solution());
        rate.Send("wait 3");
        // The next-level button shows only once the coins and the gift have counted up.
        rate.Send("wait 2");
        rate.Send("press nextLevelButton");
        rate.Send("wait 1");
        rate.Shot("rate-us");
    }
    {
        Shooter next(out, Record(2, 300), "Next");
        next.Play(next.Solution());
        next.Send("wait 4");
        next.Shot("reward-level");
    }
    {
        Shooter present(out, Record(6, 300) + "", "PresentBox");
        present.Play(present.Solution());
        present.Send("wait 4");
        present.Shot("present-box");
    }
    return 0;
}
