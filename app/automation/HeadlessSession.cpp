/*
 * Turns text commands into calls on the running game and answers them in JSON. The constructor
 * fills a table from command word to handler; Run reads lines, Execute splits one, looks up its
 * handler, runs it and writes a single answer. Handlers share the game host, and what a player
 * could do goes in as queued input followed by frames, so an effect shows only once a frame has
 * run. Time stands still between commands. The renderer is shared by screenshots and drawn frames
 * and is created when one of them first needs it.
 */
#include "app/automation/HeadlessSession.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "app/host/GameHost.hpp"
#include "app/host/ParseNumber.hpp"
#ifdef FLASKSORT_SCREENSHOTS
#include "engine/platform/egl/HeadlessRenderer.hpp"
#endif
#include "app/automation/StateReport.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Format.hpp"
#include "engine/input/KeyNames.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/GameData.hpp"
#include "game/automation/FlaskTapPoint.hpp"
#include "game/components/FlaskComponent.hpp"

namespace {
// Splits at any run of whitespace and knows no quotes, so an argument, a file name included,
// cannot hold a space. It never yields an empty word, which Execute relies on when it looks at the
// first character of the first word.
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Accepts exactly "on" and "off", in lower case. On other text it returns false and leaves `out`
// false, so callers must test the result before using the value.
bool ParseSwitch(const std::string& text, bool& out) {
    out = text == "on";
    return text == "on" || text == "off";
}

// Long enough for any test or bot; short enough that a typo cannot hang a run for hours.
constexpr double kMaxWaitSeconds = 24.0 * 3600.0;
// The limit for `ads length`, whose error text spells it out as 3600; the two have to change
// together.
constexpr double kMaxVideoSeconds = 3600.0;
// The limit for `draw`, also repeated in its error text. It keeps the count well inside an int, to
// which Draw casts it.
constexpr double kMaxDrawnFrames = 100000.0;
// Far beyond any screen, near enough that a point's ray through the camera stays finite.
constexpr double kMaxPixel = 100000.0;

// Negative pixels are allowed, so a point off the screen can be given on purpose. A NaN would fail
// the comparison and be refused.
bool ParsePixel(const std::string& text, double& out) {
    return ParseNumber(text, out) && std::abs(out) <= kMaxPixel;
}

// Gives `tap flask` and `press` the same x and y fields, so a driver learns which pixel was chosen
// for it.
void SetPoint(engine::Json& answer, glm::vec2 point) {
    answer.Set("x", engine::Json::Number(point.x));
    answer.Set("y", engine::Json::Number(point.y));
}
}  // namespace

// The handlers capture `this`, so the session has to stay at one address while they can run, and
// the host and the output stream, held by reference, have to outlive it.
HeadlessSession::HeadlessSession(GameHost& host, std::ostream& out) : host_(host), out_(out) {
    Register("frames", [this](const Args& args, engine::Json&) -> std::string {
        double count = 0;
        // The range is checked before the cast to int: 24 hours at 240 frames a second is
        // 20,736,000 frames, which fits. The floor test refuses fractions such as 1.5, while 0 is
        // accepted and runs nothing.
        if (args.size() != 1 || !ParseNumber(args[0], count) || count < 0 ||
            count != std::floor(count) || count > kMaxWaitSeconds * 240) {
            return "frames needs a whole number of frames";
        }
        RunFrames(static_cast<int>(count));
        return {};
    });
    Register("wait", [this](const Args& args, engine::Json&) -> std::string {
        double seconds = 0;
        if (args.size() != 1 || !ParseNumber(args[0], seconds) || seconds < 0 ||
            seconds > kMaxWaitSeconds) {
            return "wait needs seconds (0 to 86400)";
        }
        // The step is at least kMinFixedDt, so a day of frames fits an int.
        double dt = host_.fixedDt();
        // Rounds up so that at least the time asked for passes: at a step of 1/60 s, 0.51 s is
        // 30.6 steps and runs 31 frames. Taking off 1e-6 keeps a quotient that rounding left a
        // hair above 30 from costing an extra frame.
        RunFrames(static_cast<int>(std::ceil(seconds / dt - 1e-6)));
        return {};
    });
    Register("clock", [this](const Args& args, engine::Json&) -> std::string {
        double seconds = 0;
        if (args.size() != 1 || !ParseNumber(args[0], seconds) ||
            std::abs(seconds) > 100.0 * 365 * 86400) {
            return "clock needs seconds to move the wall clock by (at most 100 years either way)";
        }
        engine::Clock& clock = host_.world().clock();
        // Asked before moving anything: a shift within the 100 years allowed above can still leave
        // the years the clock can show, because earlier commands may already have moved it.
        if (!clock.CanAdvance(seconds)) {
            return "clock cannot move " + engine::QuoteInput(args[0]) + " s from " +
                   engine::FormatIso8601(clock.UtcNow()) +
                   ": the wall clock stays within the years 1 to 9999";
        }
        // Runs no frame, so a driver that wants the game to act on the new time has to follow with
        // `frames` or `wait`.
        clock.Advance(seconds);
        return {};
    });
    Register("state", [this](const Args& args, engine::Json& answer) -> std::string {
        if (!args.empty()) {
            return "state takes no arguments";
        }
        // Reads the game as the last command left it; no frame is run first.
        ReportState(answer, &host_.ads());
        return {};
    });
    Register("tap", [this](const Args& args, engine::Json& answer) -> std::string {
        // The word "flask" is dropped before the call: `tap flask 2` hands TapFlask the single
        // argument "2".
        if (!args.empty() && args[0] == "flask") {
            return TapFlask(Args(args.begin() + 1, args.end()), answer);
        }
        double x = 0;
        double y = 0;
        if (args.size() != 2 || !ParsePixel(args[0], x) || !ParsePixel(args[1], y)) {
            return "tap needs \"flask N\" or screen pixels X Y (each from -100000 to 100000)";
        }
        Tap({static_cast<float>(x), static_cast<float>(y)});
        // Read after Tap has run its frame, so it tells whether this tap's pointer was over the UI
        // rather than where an earlier one was.
        answer.Set("ui", engine::Json::Bool(host_.world().input().pointerOverUI()));
        return {};
    });
    Register("swipe", [this](const Args& args, engine::Json&) -> std::string {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (args.size() != 4 || !ParsePixel(args[0], x1) || !ParsePixel(args[1], y1) ||
            !ParsePixel(args[2], x2) || !ParsePixel(args[3], y2)) {
            return "swipe needs screen pixels X1 Y1 X2 Y2 (each from -100000 to 100000)";
        }
        Swipe({static_cast<float>(x1), static_cast<float>(y1)},
              {static_cast<float>(x2), static_cast<float>(y2)});
        return {};
    });
    Register("screenshot", [this](const Args& args, engine::Json& answer) -> std::string {
        return Screenshot(args, answer);
    });
    Register("draw", [this](const Args& args, engine::Json& answer) -> std::string {
        return Draw(args, answer);
    });
    Register("press", [this](const Args& args, engine::Json& answer) -> std::string {
        return Press(args, answer);
    });
    Register("key", [this](const Args& args, engine::Json&) -> std::string {
        // A line's words cannot hold a space: "Space" names it.
        std::optional<engine::KeyEvent> key =
            args.size() == 1 ? engine::ParseKeyName(args[0]) : std::nullopt;
        if (!key) {
            return (args.empty() ? std::string("key needs a key name")
                                 : "unknown key " + engine::QuoteInput(args[0])) +
                   ": give one of ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Enter, Tab, Escape, "
                   "Space, a letter or a digit, optionally after Shift+ (Shift+Tab)";
        }
        // The key only waits in the queue until a frame reads the input, hence the frame that
        // follows.
        host_.world().input().QueueKey(std::move(*key));
        RunFrames(1);
        return {};
    });
    Register("ads",
             [this](const Args& args, engine::Json&) -> std::string { return SteerAds(args); });
    Register("quit", [this](const Args&, engine::Json&) -> std::string {
        // Only raises the flag. Execute still writes the answer and then returns false, so a
        // driver gets a reply to `quit` before the session ends.
        quit_ = true;
        return {};
    });
}

// Names come out in the sorted order of the map's keys, not in the order of registration.
std::vector<std::string> HeadlessSession::Commands() const {
    std::vector<std::string> names;
    for (const auto& [name, handler] : handlers_) {
        names.push_back(name);
    }
    return names;
}

// Stops early when the game asks to quit, without telling the caller. The limit is applied here,
// so a command that asks for more simply runs fewer frames and is not an error.
void HeadlessSession::RunFrames(int count) {
    count = std::min(count, frameLimit_);
    for (int i = 0; i < count && !host_.world().application().quitRequested(); ++i) {
        host_.Frame(host_.fixedDt());
    }
}

#ifdef FLASKSORT_SCREENSHOTS
// Returns the one renderer of the session, or null with the reason in `error`. A failed attempt
// stores nothing, so the next command that draws tries again.
engine::HeadlessRenderer* HeadlessSession::Offscreen(std::string& error) {
    if (!renderer_) {
        // Made on first use: runs that never draw need no GL at all.
        auto made = engine::HeadlessRenderer::Create(host_.assets().directory(), error);
        if (!made) {
            return nullptr;
        }
        // Connected to the host before it is stored, while `made` still has its full type; the
        // member holds only the base class.
        host_.ConnectRenderer(*made);
        renderer_ = std::move(made);
    }
    // The cast down holds because this function is the only place that fills `renderer_`, and it
    // puts nothing but a HeadlessRenderer there.
    return static_cast<engine::HeadlessRenderer*>(renderer_.get());
}
#endif

std::string HeadlessSession::Screenshot(const Args& args, engine::Json& answer) {
    // Five characters is the shortest name with something before ".png". The size test also has to
    // come before substr, since size() - 4 would wrap around on a shorter name. The ending is
    // case-sensitive: "a.PNG" is refused.
    if (args.size() != 1 || args[0].size() < 5 || args[0].substr(args[0].size() - 4) != ".png") {
        return "screenshot needs a file name ending in .png";
    }
#ifdef FLASKSORT_SCREENSHOTS
    std::string error;
    engine::HeadlessRenderer* offscreen = Offscreen(error);
    if (!offscreen) {
        return "cannot take screenshots here: " + error;
    }
    // No frame is run first, so the picture is of the state that the commands before it left.
    if (!offscreen->SaveScreenshot(host_.world(), args[0], error)) {
        return error;
    }
    answer.Set("file", engine::Json::String(args[0]));
    answer.Set("width", engine::Json::Int(host_.world().screen().width));
    answer.Set("height", engine::Json::Int(host_.world().screen().height));
    return {};
#else
    (void)answer;
    return "this build has no renderer for screenshots";
#endif
}

std::string HeadlessSession::Draw(const Args& args, engine::Json& answer) {
    double count = 0;
    // Checked ahead of the build switch, so a malformed command gets the same error whether or not
    // this build can draw.
    if (args.size() != 1 || !ParseNumber(args[0], count) || count < 0 ||
        count != std::floor(count) || count > kMaxDrawnFrames) {
        return "draw needs a whole number of frames (0 to 100000)";
    }
#ifdef FLASKSORT_SCREENSHOTS
    std::string error;
    engine::HeadlessRenderer* offscreen = Offscreen(error);
    if (!offscreen) {
        return "cannot draw here: " + error;
    }
    int redrawn = 0;
    engine::Renderer::FrameStats last;
    // Each turn advances the game by one fixed step and then draws it, so the picture never lags
    // behind the state. The quit request is tested before each frame, as in RunFrames.
    for (int i = 0; i < static_cast<int>(count) && !host_.world().application().quitRequested();
         ++i) {
        host_.Frame(host_.fixedDt());
        offscreen->Render(host_.world());
        last = offscreen->lastFrame();
        redrawn += last.worldRedrawn ? 1 : 0;
    }
    // The answer comes once the driver has drawn them all, so timing the command times the
    // drawing; nothing is read back.
    offscreen->Finish();
    answer.Set("frames", engine::Json::Int(static_cast<int64_t>(count)));
    // The two numbers cover different spans: drawCalls is that of the last frame alone, while
    // worldRedrawn counts the frames that redrew the world. If 3 of 10 frames did, it is 3.
    answer.Set("drawCalls", engine::Json::Int(last.drawCalls));
    answer.Set("worldRedrawn", engine::Json::Int(redrawn));
    return {};
#else
    (void)answer;
    return "this build has no renderer to draw with";
#endif
}

// Takes six frames: one for the press, four for the moves and one for the release. Giving each
// event a frame of its own lets the game see the pointer travel, where Tap delivers press and
// release together.
void HeadlessSession::Swipe(glm::vec2 from, glm::vec2 to) {
    // Down, a few moves along the way, then up: one frame each, as a finger would drag.
    engine::Input& input = host_.world().input();
    input.Queue({engine::PointerEvent::Type::Down, from});
    RunFrames(1);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        // Runs through 0.25, 0.5, 0.75 and 1: a swipe from x 0 to x 100 moves to 25, 50, 75 and
        // 100. The last move already reaches the end, so the release adds no jump.
        float t = static_cast<float>(i) / static_cast<float>(kSteps);
        input.Queue({engine::PointerEvent::Type::Move, from + (to - from) * t});
        RunFrames(1);
    }
    input.Queue({engine::PointerEvent::Type::Up, to});
    RunFrames(1);
}

void HeadlessSession::Tap(glm::vec2 point) {
    engine::Input& input = host_.world().input();
    // Both events are queued before the one frame, so that frame receives a whole tap and no press
    // is left held for the next command.
    input.Queue({engine::PointerEvent::Type::Down, point});
    input.Queue({engine::PointerEvent::Type::Up, point});
    RunFrames(1);
}

std::string HeadlessSession::TapFlask(const Args& args, engine::Json& answer) {
    double index = 0;
    if (args.size() != 1 || !ParseNumber(args[0], index) || index != std::floor(index)) {
        return "tap flask needs a flask number (0 for the first)";
    }
    const Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    // Besides the missing board, this rules out an empty one, so `count - 1` in the error below
    // cannot wrap around.
    if (!game || game->flasks.empty()) {
        return "there is no board to tap yet";
    }
    const size_t count = game->flasks.size();
    // Compared as a double before the cast to size_t, because casting a negative or huge number
    // would be undefined. On a board of 5 flasks, `tap flask 5` is told that there are flasks 0 to
    // 4.
    if (index < 0 || index >= static_cast<double>(count)) {
        return "no flask " + engine::QuoteInput(args[0]) + ": the board has flasks 0 to " +
               std::to_string(count - 1);
    }
    if (!game->camera) {
        return "the board has no camera to tap it through";
    }
    // The point is worked out through the board's camera at the moment of the tap, so it fits the
    // current layout; a driver should not keep it for later taps.
    std::optional<glm::vec2> target =
        FlaskTapPoint(*game->flasks[static_cast<size_t>(index)], *game->camera);
    if (!target) {
        return "flask " + engine::QuoteInput(args[0]) +
               " is hidden behind others or the HUD: no point of it can be tapped";
    }
    glm::vec2 point = *target;
    // Success means that the tap was made. Whether a flask was lifted or balls moved has to be
    // read from `state`.
    Tap(point);
    SetPoint(answer, point);
    return {};
}

std::string HeadlessSession::Press(const Args& args, engine::Json& answer) {
    if (args.size() != 1) {
        return "press needs a button name";
    }
    const std::string& name = args[0];
    // Tested first, since without an event system a tap would reach no button and the command
    // would seem to succeed.
    if (host_.world().FindObjectsOfType<engine::UIEventSystem>().empty()) {
        return "the scene has no UI event system to press " + name + " with";
    }
    engine::Button* button = engine::UIEventSystem::FindVisibleButton(name);
    if (!button) {
        return "button " + name + " is not visible";
    }
    // Only what a finger could press: a button off screen or under something else is refused.
    engine::UIEventSystem::Reach reach = engine::UIEventSystem::FingerReach(button);
    if (!reach.point) {
        return "button " + name + " " + reach.why;
    }
    // Read before the tap, because the frame that Tap runs may disable or destroy the button, and
    // the pointer must not be used after that.
    bool clicks = button->interactable;
    Tap(*reach.point);
    // A button that is visible but not interactable is still tapped, as a player might do, and the
    // answer then says clicked false.
    answer.Set("clicked", engine::Json::Bool(clicks));
    SetPoint(answer, *reach.point);
    return {};
}

std::string HeadlessSession::SteerAds(const Args& args) {
    sdk::SimulatedRewardedVideoSdk& ads = host_.ads();
    // A switch word that does not parse makes its branch fail and falls through to the usage text
    // at the end, so `ads fill maybe` changes nothing.
    bool on = false;
    if (args.size() == 2 && args[0] == "fill" && ParseSwitch(args[1], on)) {
        ads.SetFill(on);
        return {};
    }
    if (args.size() == 2 && args[0] == "reward" && ParseSwitch(args[1], on)) {
        ads.SetRewardOnFinish(on);
        return {};
    }
    double seconds = 0;
    if (args.size() == 2 && args[0] == "length" && ParseNumber(args[1], seconds)) {
        // Written as "not above 0" so that a NaN, for which both comparisons are false, would be
        // refused too.
        if (!(seconds > 0) || seconds > kMaxVideoSeconds) {
            return "ads length needs seconds above 0 and up to 3600";
        }
        ads.SetVideoLength(seconds);
        return {};
    }
    return "ads needs fill on|off, reward on|off or length S";
}

void HeadlessSession::Answer(const engine::Json& answer) {
    out_ << answer.Dump() << '\n';
    // A driver on the other end of a pipe may wait for this answer before sending its next
    // command; left in the buffer, the line would stall both sides.
    out_.flush();
}

// `length` is the size of the whole line, while `start` may be only the part that was kept. At
// most 40 bytes are echoed.
void HeadlessSession::AnswerTooLong(std::string_view start, size_t length) {
    engine::Json answer = engine::Json::Object();
    answer.Set("ok", engine::Json::Bool(false));
    answer.Set("error", engine::Json::String(
                            "the line is " + std::to_string(length) + " bytes, more than the " +
                            std::to_string(kMaxLineBytes) + " a command may be; it starts " +
                            engine::QuoteInput(start.substr(0, 40))));
    Answer(answer);
}

bool HeadlessSession::Execute(const std::string& line) {
    // Run has already turned away longer lines, but Execute can also be called directly. True is
    // returned because a bad line does not end the session.
    if (line.size() > kMaxLineBytes) {
        AnswerTooLong(line, line.size());
        return true;
    }
    std::vector<std::string> words = SplitWords(line);
    if (words.empty() || words[0][0] == '#') {
        return true;
    }
    engine::Json answer = engine::Json::Object();
    auto it = handlers_.find(words[0]);
    if (it == handlers_.end()) {
        answer.Set("ok", engine::Json::Bool(false));
        answer.Set("error",
                   engine::Json::String("unknown command " + engine::QuoteInput(words[0])));
        Answer(answer);
        return true;
    }
    answer.Set("ok", engine::Json::Bool(true));
    std::string error = it->second(Args(words.begin() + 1, words.end()), answer);
    if (!error.empty()) {
        // Starts again from an empty object, so fields a handler set before it failed do not
        // appear beside the error.
        answer = engine::Json::Object();
        answer.Set("ok", engine::Json::Bool(false));
        answer.Set("error", engine::Json::String(error));
    }
    Answer(answer);
    // Decided after the answer is written, so the command that ends the session is answered as
    // well.
    return !quit_ && !host_.Ending();
}

namespace {
// Reads one line of at most `limit` bytes into `line`; a longer one is skipped to its end, its
// length counted in `length`. False at the end of the input.
bool ReadLine(std::istream& in, size_t limit, std::string& line, size_t& length) {
    line.clear();
    length = 0;
    // Reads from the stream's buffer byte by byte, since std::getline would first store the whole
    // of an overlong line.
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a newline still counts: "quit" at the very end of the input is
            // returned now, and the next call finds nothing and reports the end.
            return length > 0;
        }
        if (c == '\n') {
            return true;
        }
        // Counts on past the limit but stops storing: with a limit of 4096, a line of 5000 bytes
        // leaves 4096 in `line` and 5000 in `length`.
        if (++length <= limit) {
            line.push_back(static_cast<char>(c));
        }
    }
}
}  // namespace

int HeadlessSession::Run(std::istream& in) {
    std::string line;
    size_t length = 0;
    while (ReadLine(in, kMaxLineBytes, line, length)) {
        // Has to test `length`, not line.size(), which never exceeds the limit. The overlong line
        // was consumed to its end, so reading goes on with the next command.
        if (length > kMaxLineBytes) {
            AnswerTooLong(line, length);
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!Execute(line)) {
            break;
        }
    }
    // The status comes from the application, so refused commands do not by themselves change it.
    return host_.world().application().exitCode();
}
