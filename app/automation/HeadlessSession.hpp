#pragma once
#include <functional>
#include <istream>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/json/Json.hpp"
#include "engine/render/Renderer.hpp"

class GameHost;

namespace engine {
class HeadlessRenderer;
}

// The line protocol: one command per line in, one JSON line out per command. The game advances
// only when a command asks it to. Input commands go through the engine's input like a finger's,
// so the UI and the game's own tap reading see them as they would a player's.
class HeadlessSession {
public:
    HeadlessSession(GameHost& host, std::ostream& out);

    // Longer lines are answered with an error and not run: no command needs more, and nothing a
    // driver sends can make the session hold or echo more than this.
    static constexpr size_t kMaxLineBytes = 4096;

    // Reads commands until `quit` or the end of the input; returns the process exit status.
    int Run(std::istream& in);
    // Runs one command line and writes its answer; false once the session should end. A blank
    // line, or one whose first word starts with '#', is a comment and gets no answer.
    bool Execute(const std::string& line);
    // The first word of every command the session knows.
    std::vector<std::string> Commands() const;
    // Caps the frames any one command runs, for drivers that feed arbitrary commands and must
    // not be held up by one (a fuzzer).
    void LimitFramesPerCommand(int frames) { frameLimit_ = frames; }

private:
    using Args = std::vector<std::string>;
    // A handler fills the answer (ok is added) or returns an error text.
    using Handler = std::function<std::string(const Args&, engine::Json&)>;

    void Register(const std::string& name, Handler handler) {
        handlers_[name] = std::move(handler);
    }
    void RunFrames(int count);
    void AnswerTooLong(std::string_view start, size_t length);
    // A pointer down and up at a screen point, then one frame, as a finger tap would.
    void Tap(glm::vec2 point);
    void Swipe(glm::vec2 from, glm::vec2 to);
    std::string Screenshot(const Args& args, engine::Json& answer);
    // Runs N frames, each drawn offscreen through the real renderer.
    std::string Draw(const Args& args, engine::Json& answer);
    std::string TapFlask(const Args& args, engine::Json& answer);
    std::string Press(const Args& args, engine::Json& answer);
    std::string SteerAds(const Args& args);
    void Answer(const engine::Json& answer);

    GameHost& host_;
    std::ostream& out_;
    std::map<std::string, Handler> handlers_;
    bool quit_ = false;
    int frameLimit_ = std::numeric_limits<int>::max();
    // The off-screen renderer, made by the first screenshot or drawn frame; null and why in
    // `error` where GL cannot start.
    engine::HeadlessRenderer* Offscreen(std::string& error);
    std::unique_ptr<engine::Renderer> renderer_;
};
