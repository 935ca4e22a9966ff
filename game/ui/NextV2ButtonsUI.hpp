#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tasks/Task.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/NextUIADBonusButton.hpp"
#include "game/ui/PlayerRewardingDTO.hpp"

// The buttons of the gift reward screen: the gift offer (open or give up) and the bonus offer
// (multiplied coins or the next level). A button is visible only with its holder.
class NextV2ButtonsUI : public engine::Component {
public:
    void Display(const PlayerRewardingDTO& data, float showDelay);
    // Adds the listeners once; the next-level button's destination is decided here.
    void Subscribe(const PlayerRewardingDTO& data);

    // Set with the scene.
    engine::Button* getGiftButton = nullptr;
    engine::Button* lostGiftButton = nullptr;
    engine::Button* getBonusCoinsButton = nullptr;
    engine::Button* nextLevelButton = nullptr;
    engine::GameObject* giftHolder = nullptr;
    engine::GameObject* nextHolder = nullptr;
    NextUIADBonusButton* bonusButtonComponent = nullptr;
    // Where the next-level button stands once the gift is open.
    glm::vec2 nextLevelPosition{0.0f, 130.0f};

private:
    engine::Task ShowRoutine(engine::Button* button, float showDelay);

    bool subscribed = false;
};
