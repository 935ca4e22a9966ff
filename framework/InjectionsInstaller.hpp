#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "framework/Injectable.hpp"

namespace Zolvan {

class GameSystem;

// Hands the shared records and the configuration assets to every system by field type.
class InjectionsInstaller : public engine::Component {
public:
    void Inject(const std::vector<GameSystem*>& systems,
                const std::vector<Injectable*>& injections);

    // Authored with the scene: further assets handed out after the core objects.
    std::vector<Injectable*> additionalInjections;

private:
    static void Process(const std::vector<GameSystem*>& systems,
                        const std::vector<Injectable*>& injections);
};

}  // namespace Zolvan
