#include "engine/render/WorldResolution.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

bool WorldResolution::Feed(double seconds) {
    // A frame the browser held back (a tab in the background, a long garbage collection) says
    // nothing about the drawing, and neither does a nonsense time.
    if (!(seconds > 0.0) || seconds > 0.25) {
        return false;
    }
    ++frames_;
    seconds_ += seconds;
    ++sinceRise_;
    const double mean = seconds_ / static_cast<double>(frames_);
    if (frames_ >= kSlowRun && mean > kSlowFrame && step_ + 1 == kSteps.size()) {
        // Slow at the smallest step too: nothing to do, and a run as slow as that must not
        // hold back the step up once it is fast again.
        Restart();
        return false;
    }
    if (frames_ >= kSlowRun && mean > kSlowFrame) {
        if (rose_ && sinceRise_ <= kFastRun) {
            backoff_ = std::min(backoff_ * 2, kMostBackoff);
        }
        rose_ = false;
        ++step_;
        Restart();
        return true;
    }
    if (frames_ >= kFastRun * backoff_ && mean < kFastFrame && step_ > 0) {
        --step_;
        rose_ = true;
        sinceRise_ = 0;
        Restart();
        return true;
    }
    // A run long enough to judge slowness by, and not slow: judged afresh from here on, so an
    // old slow stretch does not weigh down a fast one for ever (nor the other way round).
    if (frames_ >= kFastRun * backoff_) {
        Restart();
    }
    return false;
}

void WorldResolution::SetScreenPixels(int pixels) {
    const int full = budget_ > 0 ? std::min(budget_, pixels) : pixels;
    if (full != full_) {
        full_ = full;
        Restart();
    }
}

int WorldResolution::budget() const {
    if (step_ == 0 || full_ <= 0) {
        return budget_;
    }
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(full_) * kSteps[step_])));
}

void WorldResolution::Restart() {
    frames_ = 0;
    seconds_ = 0.0;
}

}  // namespace engine
