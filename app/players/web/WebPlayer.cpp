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
    // Each step runs in an animation frame of its own: the page is drawn between them, with the
    // progress so far, and none holds the page's thread for the whole start.
    emscripten_async_call(TakeStartStep, nullptr, kNextAnimationFrame);
    return 0;
}

void WebPlayer::TakeStartStep(void*) {
    WebPlayer& player = *starting;
    std::string error;
    if (!player.StartStep(player.startSteps_, error)) {
        engine::Log::Error("flasksort: " + error);
        flasksort_start_failed(error.c_str());
        starting.reset();
        return;
    }
    ++player.startSteps_;
    flasksort_start_step(player.startSteps_, kStartSteps);
    if (player.startSteps_ < kStartSteps) {
        emscripten_async_call(TakeStartStep, nullptr, kNextAnimationFrame);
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

bool WebPlayer::StartStep(int step, std::string& error) {
    switch (step) {
        case 0: {
            canvas_ = engine::WebCanvas::Open(error);
            if (!canvas_) {
                return false;
            }
            glm::ivec2 size = canvas_->size();
            host_.world().screen() = {size.x, size.y, canvas_->safeArea()};
            // Browsers let a page make sound only from a tap or click on: the device opens at
            // the end of the first one, and the game plays silently until then.
            canvas_->OnFirstRelease([this] {
                host_.world().SetAudioDevice(engine::OpenAlAudioDevice::OpenOrSilent());
            });
            return true;
        }
        case 1:
            return host_.OpenStores(error);
        case 2:
            return host_.LoadContent(error);
        case 3:
            return host_.LoadScene(error);
        case 4:
            MakeRenderer();
            return true;
        default:
            if (renderer_) {
                renderer_->PrepareKeptLayer(canvas_->size());
            }
            return true;
    }
}

void WebPlayer::MakeRenderer() {
    std::string why;
    renderer_ = engine::GlRenderer::Create(host_.assets().directory(), why);
    if (renderer_) {
        renderer_->SetTargetKeepsPixels(engine::WebCanvas::kKeepsPixels);
        renderer_->SetWorldPixelBudget(engine::WebCanvas::kWorldPixelBudget);
        host_.ConnectRenderer(*renderer_);
    } else {
        engine::Log::Error("flasksort: cannot draw: " + why);
    }
}

bool WebPlayer::Frame(double seconds) {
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
    if (stillFrames_ > kStillFramesDrawn) {
        return true;
    }
    if (renderer_) {
        renderer_->Render(world);
    } else {
        canvas_->Clear(kClearColour);
    }
    return true;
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

EMSCRIPTEN_KEEPALIVE void flasksort_page_hidden() {
    if (current) {
        current->PageHidden();
    }
}
}
