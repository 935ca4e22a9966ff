#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/host/CommandLine.hpp"
#include "app/host/GameHost.hpp"
#include "app/players/web/ButtonMirror.hpp"
#include "engine/platform/gl/GlRenderer.hpp"
#include "engine/platform/web/WebCanvas.hpp"
#include "engine/render/WorldResolution.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "game/levels/HintFinder.hpp"

// The game in a browser page: real frame times from the browser's display refresh, the first
// finger (or the mouse) as the pointer, sound from the end of the first tap on, and the page's
// storage and services. The page reaches the one player it hosts through window.flasksort
// (web/page.js).
class WebPlayer {
public:
    // Opens the canvas, starts the game and hands its frames to the browser, in steps across the
    // browser's tasks. Returns at once, 0; when the game cannot start, the reason is logged and
    // handed to the page's Module.onStartFailed.
    static int Start();
    // Takes the next parts of the start (the page's task that runs them).
    static void TakeStartStep(void*);
    // The game as the headless protocol's `state` reports it, as JSON text.
    std::string State();
    // The game's own clock, as JSON text: `seconds` of unscaled game time and `frames` run.
    std::string GameTime();
    // The solver's hint for the board as it is (ReportHint) as JSON text; null before the first
    // board.
    std::string Hint();
    // Where a finger would tap flask `index` of the board, in canvas pixels; nothing when there
    // is no such flask or it cannot be tapped.
    std::optional<glm::vec2> TapPointOfFlask(int index) const;
    // Where a finger would press the shown button `name`, or why none could; nothing when no
    // button of that name is shown.
    std::optional<engine::UIEventSystem::Reach> TapPointOfButton(const std::string& name) const;
    // The page is going away or out of sight, and a phone's browser may drop it without another
    // word: the player record and the buffered analytics are written now.
    void PageHidden();
    // The page has put the content it fetches after the first frame into the assets folder.
    void LateContentArrived() { host_.LateContentArrived(); }
    // Presses the shown button `name` for the page's mirror of it (ButtonMirror::Press).
    std::string Press(const std::string& name) { return ButtonMirror::Press(*canvas_, name); }

private:
    WebPlayer() : host_(CommandLine{}) { host_.AllowLateContent(); }
    // The start, in steps: the canvas (and the renderer's programs started); the stores; the
    // content, in parts; the scene; the font, in parts; the renderer; its kept 3D layer; the
    // pictures of the first frame.
    static constexpr int kStartSteps = 8;
    // A task of the start takes another part while it has run for less than this (ms).
    static constexpr double kStartSlice = 4.0;
    // Frames the start waits for the GPU's compiler before it waits on it.
    static constexpr int kMostProgramWaits = 60;
    // A part of the start failed (with a reason), is done, has more to do at once, or has more
    // to do once the display's next frame comes (it waits on the GPU).
    enum class StepOutcome { Failed, Done, Again, Wait };
    StepOutcome StartStep(int step, std::string& error);
    bool Frame(double seconds);
    // Steps the 3D's resolution down on a device whose frames run long, and back up.
    void FollowFrameTimes(double seconds);
    // The renderer in the canvas's context as it is now; none, with a line saying why, when it
    // cannot draw.
    void MakeRenderer();

    GameHost host_;
    std::unique_ptr<engine::WebCanvas> canvas_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    // What the start makes ahead of the renderer, until it is made.
    std::unique_ptr<engine::GlRenderer::Groundwork> groundwork_;
    int programWaits_ = 0;
    HintFinder hints_;
    ButtonMirror mirror_;
    int startSteps_ = 0;
    // Frames in a row that changed nothing on screen.
    int stillFrames_ = 0;
    static constexpr int kStillFramesDrawn = 2;
    // The canvas's context restores the renderer was made after.
    int contextRestores_ = 0;
    // Seconds of the browser's frames so far, and of those the game has not played yet.
    double clock_ = 0.0;
    double unplayed_ = 0.0;
    // When the page last handed in a touch, and how many it had then.
    double lastTouched_ = 0.0;
    uint64_t inputSeen_ = 0;
    // Frames run, and the one the 3D was last drawn in.
    uint64_t frames_ = 0;
    uint64_t worldDrawnAt_ = 0;
    engine::WorldResolution resolution_{engine::WebCanvas::kWorldPixelBudget};
    // The earliest a frame runs while the game is ambient.
    double nextAmbientFrame_ = 0.0;
};
