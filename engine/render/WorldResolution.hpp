#pragma once
#include <array>
#include <cstddef>

namespace engine {

// How many pixels the 3D layer is drawn at on a device that cannot keep up: fed the time of each
// frame in which the 3D was drawn (the display's interval between two such frames), it steps the
// pixel budget down while frames run long and back up once they run short again. The UI is not
// its business: it stays at the screen's own pixels.
//
// Hysteresis keeps it from flickering between two sizes: a step down needs a short run of slow
// frames, a step up a run three times as long of fast ones, the two thresholds well apart, and
// every step starts a new run, so a step is judged only by frames drawn at the new size. A step
// up that soon has to be taken back makes the next one wait twice as long.
class WorldResolution {
public:
    // The fractions of the full budget's pixels it steps through, full first.
    static constexpr std::array<double, 4> kSteps = {1.0, 0.7, 0.5, 0.35};
    // A run of frames averaging over this many seconds steps down (under 40 frames a second)...
    static constexpr double kSlowFrame = 1.0 / 40.0;
    // ...and one averaging under this steps back up (over 55 frames a second).
    static constexpr double kFastFrame = 1.0 / 55.0;
    static constexpr size_t kSlowRun = 20;
    static constexpr size_t kFastRun = 3 * kSlowRun;
    // The longest the wait for a step up grows to, in fast runs.
    static constexpr size_t kMostBackoff = 8;

    // `budget`: the most pixels the 3D is drawn at (0: none, the screen's own).
    explicit WorldResolution(int budget) : budget_(budget) {}

    // The screen's pixels: a step is a fraction of what is drawn at full resolution, the
    // budget or the screen, whichever is fewer.
    void SetScreenPixels(int pixels);
    // One frame with the 3D drawn took `seconds`; true when the budget changed with it.
    bool Feed(double seconds);
    // The budget to draw the next frames at: at full resolution the one it was made with.
    int budget() const;
    // The step it is at, 0 being full resolution.
    size_t step() const { return step_; }
    // Starts judging anew (after a pause, a new screen): the frames before count no more.
    void Restart();

private:
    int budget_;
    int full_ = 0;  // the pixels drawn at full resolution
    size_t step_ = 0;
    size_t frames_ = 0;
    double seconds_ = 0.0;
    // Frames drawn since the last step up; a step down within a fast run of it backs off.
    size_t sinceRise_ = 0;
    bool rose_ = false;
    size_t backoff_ = 1;
};

}  // namespace engine
