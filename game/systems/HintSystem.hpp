#pragma once
#include <optional>

#include "engine/core/Object.hpp"
#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/levels/Hint.hpp"
#include "game/ui/GameUIScreen.hpp"

class BallComponent;
class FlaskComponent;

// The HUD's hint, from a level on: the first move of a shortest solution of the board as it
// stands (bonus flasks and undos included), shown until the next tap, or, when that tap lifts the
// ball the hint names, until the one after it. The two ends look apart and recolour no ball: the
// ball to move rises a little out of its stack and bobs, and the target's far wall, behind its
// balls, glows. One hint per level
// attempt is free; each one after it costs a rewarded video. A hint is given once the board is
// still; on a board with no way out it gives nothing and costs nothing (the dead-end notice speaks
// instead). The move comes from the dead-end notice's finder, which has judged the board already,
// and whether the board has a way out is the notice's verdict.
class HintSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                   public Zolvan::IIniting,
                   public Zolvan::IRunning,
                   public Zolvan::IDisposing {
public:
    enum class Source { Free, Video };

    void OnInit() override;
    void OnRun() override;
    void OnDispose() override;

    void OnButtonPress();
    void OnADSuccess();

    // The hint on the board now, if any.
    const std::optional<Hint>& Shown() const { return shown; }
    int FreeHintsLeft() const { return freeLeft; }

    // Set with the scene: the first level (0-based) with the hint, and the free hints per attempt.
    int fromLevel = 2;
    int freeHints = 1;

private:
    engine::Task GiveWhenStill(Source source);
    void Show(const Hint& hint);
    void Clear();
    // The source's top ball this far above its slot; back into its slot.
    void Raise(float height);
    void Lower();
    void OnTapped(FlaskComponent* tapped);
    FlaskComponent* FlaskAt(int index) const;
    bool Won() const;

    std::optional<Hint> shown;
    engine::Weak<BallComponent> raised;
    // The hint's first tap, the lift, has been made: only its target still glows.
    bool lifted = false;
    bool pending = false;
    int freeLeft = 0;
};
