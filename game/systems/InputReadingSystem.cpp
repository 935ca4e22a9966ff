#include "game/systems/InputReadingSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/signals/FlaskSelectedSignal.hpp"

void InputReadingSystem::OnRun() {
    const engine::Input& input = engine::World::Current().input();
    // A tap that a HUD button took is not also a tap on the board behind it. During an undo or
    // the win taps are ignored; during a move they still reach the moving system, which queues
    // them (GameData::BoardBusy is the other reading, for whoever waits for a still board).
    if (!input.GetPointerDown() || input.pointerOverUI() || game->isBusy || !game->camera) {
        return;
    }
    engine::Ray ray = game->camera->ScreenPointToRay(input.pointerDownPosition());
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) {
        return;
    }
    if (auto* flask = hit.transform->gameObject()->GetComponent<FlaskComponent>()) {
        Select(flask);
    }
}

void InputReadingSystem::Select(FlaskComponent* flask) {
    Zolvan::Signals::Get<FlaskSelectedSignal>().Dispatch(flask);
}
