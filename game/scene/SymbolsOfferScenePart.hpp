#pragma once
#include "game/scene/ScenePart.hpp"

// The card that offers the colour symbols on the first board of many colours
// (SymbolsOfferSystem): on the level's HUD, under its caption, with a "Turn on" and a "Not now"
// button. It has no authored values.
class SymbolsOfferScenePart : public ScenePart {
public:
    void ReadValues(SceneValues&) override {}
    void Build(SceneBuildContext& context) override;
};
