#include "framework/InjectionsInstaller.hpp"

#include "framework/GameSystem.hpp"

namespace Zolvan {

void InjectionsInstaller::Inject(const std::vector<GameSystem*>& systems,
                                 const std::vector<Injectable*>& injections) {
    if (systems.empty() || injections.empty()) {
        return;
    }
    Process(systems, injections);
    // After the core objects, so an additional asset that fits a core field replaces it.
    Process(systems, additionalInjections);
}

void InjectionsInstaller::Process(const std::vector<GameSystem*>& systems,
                                  const std::vector<Injectable*>& injections) {
    for (GameSystem* system : systems) {
        InjectionTable table;
        system->RegisterInjections(table);
        table.Offer(injections);
    }
}

}  // namespace Zolvan
