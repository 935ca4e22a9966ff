/*
 * Fills the result screen of a solved daily from DailySingleton and handles its two buttons.
 * Subscribe connects Share and Back, and Open writes the texts each time the screen is shown.
 * Every text and button is optional and skipped when not set.
 */
#include "game/ui/DailyUIScreen.hpp"

#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"
#include "framework/Bootstrap.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/DailySingleton.hpp"

// Leaves the daily before the restart, so the reloaded scene no longer finds it being played. It
// calls Bootstrap directly and not through GameRestartSignal, so no level is reported or advanced.
void DailyUIScreen::BackToLevels() {
    if (DailySingleton* daily = DailySingleton::Instance()) {
        daily->Leave();
    }
    Zolvan::Bootstrap::GameRestart(0);
}

void DailyUIScreen::Subscribe() {
    if (shareButton) {
        shareButton->onClick.AddListener([this] {
            const DailySingleton* daily = DailySingleton::Instance();
            // Share does nothing until a finished move count exists.
            if (!daily || !daily->FinishedMoves()) {
                return;
            }
            engine::World::Current().application().Share(daily->ShareText());
            if (sharedText) {
                sharedText->gameObject()->SetActive(true);
            }
        });
    }
    if (backButton) {
        backButton->onClick.AddListener([] { BackToLevels(); });
    }
}

void DailyUIScreen::Open() {
    UIScreen::Open();
    const DailySingleton* daily = DailySingleton::Instance();
    const DailyPuzzle::Puzzle* puzzle = daily ? daily->Puzzle() : nullptr;
    // A puzzle can only come from an existing daily, so testing it first makes the daily-> call
    // valid. Without a finished result the texts stay as they were.
    if (!puzzle || !daily->FinishedMoves()) {
        return;
    }
    if (title) {
        title->text = game::PlayerText("daily.solved", "Daily {0} solved", {puzzle->date.Text()});
    }
    if (movesText) {
        // English says "moves" also for one; the other languages count in their own forms.
        movesText->text =
            game::PlayerCount("daily.moves", *daily->FinishedMoves(), "{0} moves (fewest {1})",
                              "{0} moves (fewest {1})", {game::PlayerNumber(puzzle->moves)});
    }
    if (streakText) {
        // The streak is counted for the puzzle's own date, not for the clock's present day.
        const int streak = daily->Record().Streak(puzzle->date);
        streakText->text =
            game::PlayerCount("daily.streak", streak, "Streak: {0} day", "Streak: {0} days");
    }
    // Hides the note left by an earlier Share, so it shows only after a press on this opening.
    if (sharedText) {
        sharedText->gameObject()->SetActive(false);
    }
}
