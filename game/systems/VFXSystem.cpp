/*
 * Listens for FlaskFinishedSignal and places a pooled effect at the flask it names. Signals for a
 * flask that is not finished are ignored, and so are all of them while the player has reduced
 * motion on.
 */
#include "game/systems/VFXSystem.hpp"

#include "framework/pooling/PoolingSystem.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/signals/FlaskFinishedSignal.hpp"

void VFXSystem::OnInit() {
    Zolvan::Signals::Get<FlaskFinishedSignal>().AddListener(
        [this](FlaskComponent* flask, int index, bool finished) {
            SpawnEffect(flask, index, finished);
        },
        1);
}

void VFXSystem::SpawnEffect(FlaskComponent* flask, int, bool finished) {
    if (!finished || SettingsSingleton::ReduceMotion()) {
        return;
    }
    engine::GameObject* effect = Zolvan::Pooling::PoolingSystem::GetObject(template_);
    if (!effect) {
        return;
    }
    // A pooled effect may still carry its last use, so position, parent and scale are set on every
    // spawn. The scale comes after the parent because it is relative to it.
    effect->transform()->SetPosition(flask->transform()->position());
    effect->transform()->SetParent(flask->transform(), true);
    // Scaled within the flask, so the burst leaves the mouth of a flask the layout made smaller.
    effect->transform()->SetLocalScale(glm::vec3(confettiScale));
}
