#pragma once
#include "engine/ui/Button.hpp"
#include "framework/UIScreen.hpp"

// The rate-us prompt: like, dislike and close; its stars and other looks are authored.
class RateUIScreen : public Zolvan::UIScreen {
public:
    engine::Button* LikeButton() const { return likeButton; }
    engine::Button* ExitButton() const { return exitButton; }
    engine::Button* DislikeButton() const { return dislikeButton; }

    // Set with the scene; each may be left out.
    engine::Button* likeButton = nullptr;
    engine::Button* exitButton = nullptr;
    engine::Button* dislikeButton = nullptr;
};
