#include "app/players/web/WebPlayer.hpp"

#include <emscripten.h>

#include <algorithm>

#include "app/automation/StateReport.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/gl/GlRenderer.hpp"
#include "engine/platform/openal/OpenAlAudioDevice.hpp"
#include "engine/platform/web/WebMainLoop.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/CameraInstaller.hpp"
#include "framework/GameData.hpp"
#include "game/automation/FlaskTapPoint.hpp"
#include "game/components/LiveBoard.hpp"
#include "game/content/StringTables.hpp"
#include "sdk/analytics/Analytics.hpp"

// The page shows why the game could not start (web/page.js), instead of a loading screen that
// never ends.
// clang-format off
EM_JS(void, flasksort_start_failed, (const char* reason), {
    if (typeof Module["onStartFailed"] === "function") {
        Module["onStartFailed"](UTF8ToString(reason));
    }
});
// How far the start has come, for the page's progress bar.
EM_JS(void, flasksort_start_step, (int done, int steps), {
    if (typeof Module["onStartStep"] === "function") {
        Module["onStartStep"](done, steps);
    }
});
// Gives the browser its thread back and takes the next part of the start as soon as it is
// given back: a message to the page itself runs in the next task, without the wait of a timer
// (which browsers stretch to 4 ms once timers nest).
EM_JS(void, flasksort_yield, (), {
    if (!Module["startChannel"]) {
        var channel = new MessageChannel();
        channel.port1.onmessage = function() { _flasksort_take_start_step(); };
        Module["startChannel"] = channel;
    }
    Module["startChannel"].port2.postMessage(null);
});
// clang-format on

namespace {
// A tab in the background gets no frames; coming back must not fling the game ahead.
constexpr float kLongestFrame = 1.0f / 15.0f;
// While only the UI moves over a still board (a pulsing button) and nobody has touched the game
// for a moment, the game runs and draws 20 frames a second, as the desktop window does: the
// display's other frames pass untouched. Any touch, and anything moving on the board, brings
// back the display's rate at once.
constexpr double kAmbientFrame = 1.0 / 20.0;
constexpr double kAmbientAfter = 1.0;
// The display's frames come a little early or late: one this close to its turn takes it, so a
// 60 Hz display runs every third frame, not every fourth.
constexpr double kFrameSlack = 0.004;
// emscripten_async_call's delay that means "in the next animation frame".
constexpr int kNextAnimationFrame = -1;
const glm::vec4 kClearColour{0.1f, 0.1f, 0.12f, 1.0f};

// The page hosts one game; it lives as long as the page unless the game quits.
std::unique_ptr<WebPlayer> current;
// The player while its start is under way; the page reaches it only once it runs.
std::unique_ptr<WebPlayer> starting;

// Takes a new canvas shape (a turned phone, a resized window) into the world and fits the
// cameras to it again; the UI follows the safe area on its own.
// True when the canvas changed shape or safe area: its picture must be drawn anew.
bool FollowCanvasShape(engine::World& world, glm::ivec2 size, const engine::Insets& safeArea) {
    engine::Screen& screen = world.screen();
    const bool insetsMoved = screen.safeArea != safeArea;
    screen.safeArea = safeArea;
    if (size.x == screen.width && size.y == screen.height) {
        return insetsMoved;
    }
    screen.width = size.x;
    screen.height = size.y;
    for (Zolvan::CameraInstaller* installer :
         world.FindObjectsOfType<Zolvan::CameraInstaller>(true)) {
        installer->Process();
    }
    return true;
}

// {"x":X,"y":Y} in canvas pixels, or null when there is nothing there to tap.
const char* PointText(std::optional<glm::vec2> point) {
    static std::string text;
    engine::Json answer;
    if (point) {
        answer = engine::Json::Object();
        answer.Set("x", engine::Json::Number(point->x));
        answer.Set("y", engine::Json::Number(point->y));
    }
    text = answer.Dump();
    return text.c_str();
}
}  // namespace

int WebPlayer::Start() {
    starting.reset(new WebPlayer());
    emscripten_async_call(TakeStartStep, nullptr, kNextAnimationFrame);
    return 0;
}

// The start runs in parts, each in a task of its own or with the ones before it while that task
// is still short: the page is drawn between tasks, with the progress so far, and no task holds
// the page's thread for long. Between tasks the browser is given its thread back at once (a
// posted message), not only at the next display frame, which would add a frame's wait per task;
// a part that waits on the GPU comes back at the next frame instead.
void WebPlayer::TakeStartStep(void*) {
    WebPlayer& player = *starting;
    const double began = emscripten_get_now();
    StepOutcome outcome = StepOutcome::Done;
    while (player.startSteps_ < kStartSteps) {
        std::string error;
        outcome = player.StartStep(player.startSteps_, error);
        if (outcome == StepOutcome::Failed) {
            engine::Log::Error("flasksort: " + error);
            flasksort_start_failed(error.c_str());
            starting.reset();
            return;
        }
        if (outcome == StepOutcome::Done) {
            ++player.startSteps_;
            flasksort_start_step(player.startSteps_, kStartSteps);
        }
        if (outcome == StepOutcome::Wait || emscripten_get_now() - began >= kStartSlice) {
            break;
        }
    }
    if (player.startSteps_ < kStartSteps) {
        if (outcome == StepOutcome::Wait) {
            emscripten_async_call(TakeStartStep, nullptr, kNextAnimationFrame);
        } else {
            flasksort_yield();
        }
        return;
    }
    current = std::move(starting);
    engine::RunMainLoop([](double seconds) {
        if (current && current->Frame(seconds)) {
            return true;
        }
        current.reset();
        return false;
    });
}

WebPlayer::StepOutcome WebPlayer::StartStep(int step, std::string& error) {
    const auto outcome = [](bool ok) { return ok ? StepOutcome::Done : StepOutcome::Failed; };
    switch (step) {
        case 0: {
            canvas_ = engine::WebCanvas::Open(error);
            if (!canvas_) {
                return StepOutcome::Failed;
            }
            glm::ivec2 size = canvas_->size();
            host_.world().screen() = {size.x, size.y, canvas_->safeArea()};
            // Browsers let a page make sound only from a tap or click on: the device opens at
            // the end of the first one, and the game plays silently until then.
            canvas_->OnFirstRelease([this] {
                host_.world().SetAudioDevice(engine::OpenAlAudioDevice::OpenOrSilent());
            });
            return StepOutcome::Done;
        }
        case 1:
            // The GPU compiles the renderer's programs while the game loads.
            groundwork_ = std::make_unique<engine::GlRenderer::Groundwork>();
            engine::GlRenderer::StartPrograms(groundwork_->programs);
            return outcome(host_.OpenStores(error));
        case 2: {
            bool done = false;
            if (!host_.LoadContentPart(done, error)) {
                return StepOutcome::Failed;
            }
            return done ? StepOutcome::Done : StepOutcome::Again;
        }
        case 3:
            return outcome(host_.LoadScene(error));
        case 4: {
            // Only what the player's language writes with: for English a fifth of the glyphs,
            // into an atlas an eighth of the size. A text that needs more has it baked later.
            if (!groundwork_->baking && !groundwork_->bakeOnlyFor) {
                groundwork_->bakeOnlyFor = game::CurrentLanguageCharacters();
            }
            std::string why;
            if (!engine::GlRenderer::BakeFontPart(host_.assets().directory(), *groundwork_, why)) {
                // Left to the renderer, which says why it cannot be made; the game still runs.
                return StepOutcome::Done;
            }
            return groundwork_->font ? StepOutcome::Done : StepOutcome::Again;
        }
        case 5:
            // Where the GPU can say its compiler is still busy, the start waits a frame at a
            // time instead of on the compiler, up to a point.
            if (!groundwork_->programs.Ready() && ++programWaits_ < kMostProgramWaits) {
                return StepOutcome::Wait;
            }
            // Each program's outcome in a part of its own: asking may wait for its link.
            if (groundwork_->programs.FinishOne()) {
                return StepOutcome::Again;
            }
            MakeRenderer();
            groundwork_.reset();
            return StepOutcome::Done;
        case 6:
            if (renderer_) {
                renderer_->PrepareKeptLayer(canvas_->size());
            }
            return StepOutcome::Done;
        default: {
            // The pictures the first frame shows, painted ahead of it, so that it only draws: the
            // shown UI's sprites one a part, then whatever else the world shows.
            if (!renderer_) {
                return StepOutcome::Done;
            }
            if (renderer_->PaintNextPicture(host_.world())) {
                return StepOutcome::Again;
            }
            renderer_->PaintPictures(host_.world());
            return StepOutcome::Done;
        }
    }
}

void WebPlayer::MakeRenderer() {
    std::string why;
    // The groundwork of the start, once; a renderer made again after a lost context makes its
    // own.
    engine::GlRenderer::Groundwork fresh;
    engine::GlRenderer::Groundwork& groundwork = groundwork_ ? *groundwork_ : fresh;
    renderer_ = engine::GlRenderer::Create(host_.assets().directory(), groundwork, why);
    if (renderer_) {
        renderer_->SetTargetKeepsPixels(engine::WebCanvas::kKeepsPixels);
        renderer_->SetWorldPixelBudget(resolution_.budget());
        host_.ConnectRenderer(*renderer_);
    } else {
        engine::Log::Error("flasksort: cannot draw: " + why);
    }
}

bool WebPlayer::Frame(double seconds) {
    ++frames_;
    clock_ += seconds;
    unplayed_ += seconds;
    if (canvas_->inputEvents() != inputSeen_) {
        inputSeen_ = canvas_->inputEvents();
        lastTouched_ = clock_;
    }
    const bool ambient =
        renderer_ && !renderer_->lastFrame().worldRedrawn && clock_ - lastTouched_ > kAmbientAfter;
    if (ambient && clock_ < nextAmbientFrame_ - kFrameSlack) {
        return true;
    }
    // Each turn is a whole ambient frame after the last one's, however late that one ran: at
    // most 20 frames a second, on average too.
    nextAmbientFrame_ =
        ambient ? std::max(nextAmbientFrame_ + kAmbientFrame, clock_ + kAmbientFrame - kFrameSlack)
                : clock_ + kAmbientFrame;
    engine::World& world = host_.world();
    glm::ivec2 size = canvas_->FitToPage();
    const bool reshaped = FollowCanvasShape(world, size, canvas_->safeArea());
    canvas_->DeliverInput(world);
    host_.Frame(std::clamp(static_cast<float>(unplayed_), 0.0f, kLongestFrame));
    unplayed_ = 0.0;
    if (world.application().quitRequested()) {
        host_.Shutdown();
        return false;
    }
    mirror_.Sync(clock_);
    // The game plays on while the browser holds the context; what the renderer made in it is
    // gone with it. Once the context is back, empty, the renderer is made anew (every program,
    // buffer, texture, the UI's atlas and the kept layer) and the whole picture drawn again.
    if (canvas_->contextLost()) {
        renderer_.reset();
        return true;
    }
    if (canvas_->contextRestores() != contextRestores_) {
        contextRestores_ = canvas_->contextRestores();
        renderer_.reset();
        MakeRenderer();
        stillFrames_ = 0;
    }
    // A canvas not drawn into during a frame keeps showing its last picture, so a still board
    // costs the phone nothing but the game's own frame. The frames right after a change are
    // still drawn: the renderer keeps the still 3D layer on the first of them.
    stillFrames_ = world.frameChanged() || reshaped ? 0 : stillFrames_ + 1;
    // Work of the renderer's own (the CJK font baked a part a frame once it came) draws only
    // when it is done.
    if (stillFrames_ > kStillFramesDrawn && !(renderer_ && renderer_->HasPendingWork(world))) {
        return true;
    }
    if (renderer_) {
        renderer_->Render(world);
        FollowFrameTimes(seconds);
    } else {
        canvas_->Clear(kClearColour);
    }
    return true;
}

void WebPlayer::FollowFrameTimes(double seconds) {
    const bool drewWorld = renderer_->lastFrame().worldRedrawn;
    // The time since the last frame tells how long the drawing takes only when that frame drew
    // the 3D too and nothing paced the two apart.
    if (drewWorld && worldDrawnAt_ + 1 == frames_) {
        const glm::ivec2 size = canvas_->size();
        resolution_.SetScreenPixels(size.x * size.y);
        if (resolution_.Feed(seconds)) {
            renderer_->SetWorldPixelBudget(resolution_.budget());
            engine::Log::Info("flasksort: the 3D is drawn at " +
                              std::to_string(resolution_.budget()) + " pixels from now on");
        }
    }
    if (drewWorld) {
        worldDrawnAt_ = frames_;
    }
}

std::string WebPlayer::State() {
    engine::Json answer = engine::Json::Object();
    ReportState(answer, &host_.ads());
    return answer.Dump();
}

std::string WebPlayer::Hint() {
    const Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    if (!game || game->flasks.empty()) {
        return "null";
    }
    return ReportHint(hints_.Find(LiveBoard::Of(game->flasks))).Dump();
}

std::optional<glm::vec2> WebPlayer::TapPointOfFlask(int index) const {
    const Zolvan::GameData* game = Zolvan::Bootstrap::CurrentGameData();
    if (!game || !game->camera || index < 0 || static_cast<size_t>(index) >= game->flasks.size()) {
        return std::nullopt;
    }
    return FlaskTapPoint(*game->flasks[static_cast<size_t>(index)], *game->camera);
}

std::optional<engine::UIEventSystem::Reach> WebPlayer::TapPointOfButton(
    const std::string& name) const {
    engine::Button* button = engine::UIEventSystem::FindVisibleButton(name);
    if (!button) {
        return std::nullopt;
    }
    return engine::UIEventSystem::FingerReach(button);
}

std::string WebPlayer::GameTime() {
    const engine::Time& time = host_.world().time();
    engine::Json answer = engine::Json::Object();
    answer.Set("seconds", engine::Json::Number(time.unscaledTime));
    answer.Set("frames", engine::Json::Int(static_cast<int64_t>(time.frameCount)));
    return answer.Dump();
}

void WebPlayer::PageHidden() {
    Zolvan::Bootstrap::SavePlayerData();
    sdk::Analytics::Instance().Flush();
}

// What the page calls (web/page.js); answers are JSON text, valid until the next call.
extern "C" {
// The start's next part (flasksort_yield).
EMSCRIPTEN_KEEPALIVE void flasksort_take_start_step() {
    if (starting) {
        WebPlayer::TakeStartStep(nullptr);
    }
}

EMSCRIPTEN_KEEPALIVE const char* flasksort_state() {
    static std::string text;
    text = current ? current->State() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* flasksort_game_time() {
    static std::string text;
    text = current ? current->GameTime() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* flasksort_hint() {
    static std::string text;
    text = current ? current->Hint() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* flasksort_tap_point_of_flask(int index) {
    return PointText(current ? current->TapPointOfFlask(index) : std::nullopt);
}

EMSCRIPTEN_KEEPALIVE const char* flasksort_tap_point_of_button(const char* name) {
    const auto reach = current ? current->TapPointOfButton(name) : std::nullopt;
    if (!reach || reach->point) {
        return PointText(reach ? reach->point : std::nullopt);
    }
    // Shown but out of a finger's reach: the page passes the game's reason on.
    static std::string text;
    engine::Json answer = engine::Json::Object();
    answer.Set("why", engine::Json::String(reach->why));
    text = answer.Dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* flasksort_press(const char* name) {
    static std::string text;
    text = current ? current->Press(name) : "null";
    return text.c_str();
}

// The sounds and the other languages' tables are in the assets folder now (page.js fetches them
// once the game is on screen).
EMSCRIPTEN_KEEPALIVE void flasksort_late_content_arrived() {
    if (current) {
        current->LateContentArrived();
    }
}

EMSCRIPTEN_KEEPALIVE void flasksort_page_hidden() {
    if (current) {
        current->PageHidden();
    }
}
}
