#pragma once
#include <optional>

namespace engine {

// The timing of a clip that plays once each time a bool parameter turns on.
class ClipTrigger {
public:
    // Starts the clip on the frame `on` turns true; returns whether it started now.
    bool Start(bool on) {
        bool edge = on && !wasOn_;
        if (edge) {
            playing_ = true;
            time_ = 0.0f;
        }
        wasOn_ = on;
        return edge;
    }

    // Advances a playing clip by dt; its progress from 0 to 1 while it plays, nothing once over.
    std::optional<float> Step(float dt, float duration) {
        if (!playing_) {
            return std::nullopt;
        }
        time_ += dt;
        if (time_ >= duration) {
            playing_ = false;
            return std::nullopt;
        }
        return time_ / duration;
    }

    bool playing() const { return playing_; }
    void Reset() { *this = ClipTrigger(); }

private:
    bool wasOn_ = false;
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
