#pragma once

class VisualsConfig;

// One visit of the gift reward screen, as the system decides it and the screen draws it. The
// screen redraws everything from it whenever it changes.
struct PlayerRewardingDTO {
    int level = 0;
    // Coins of the level; multiplied once the bonus is earned.
    int coins = 0;
    // Rating index: how many whole steps of moves per flask the level took.
    int result = 0;
    int coinsMult = 0;
    // Coins found in an opened coin gift.
    int giftCoins = 0;
    // Progress to show, 0 to 1; exactly 1 is a full gift and 0 an opened or lost one.
    float giftValue = 0.0f;
    // Where the fill starts: the stored progress before this visit.
    float lastGiftValue = 0.0f;
    bool freeplay = false;
    bool giftLost = false;
    bool giftReceived = false;
    bool bonusCoinsReceived = false;
    // The skin found in an opened skin gift.
    const VisualsConfig* skin = nullptr;
};
