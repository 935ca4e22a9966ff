#pragma once
#include <string>
#include <vector>

#include "framework/ConfigAsset.hpp"
#include "game/configs/VisualsConfig.hpp"

// Every skin of every type, in authoring order (the shop's order and prices follow it).
class GameSkinsConfig : public Zolvan::ConfigAsset {
public:
    using ConfigAsset::ConfigAsset;
    const std::vector<VisualsConfig*>& Skins() const { return skins; }
    // The first skin with this id, or null.
    VisualsConfig* Find(const std::string& id) const {
        for (VisualsConfig* skin : skins) {
            if (skin->name() == id) {
                return skin;
            }
        }
        return nullptr;
    }

    std::vector<VisualsConfig*> skins;
};
