#include "framework/signals/Signals.hpp"

#include <algorithm>
#include <utility>

namespace Zolvan {

std::unordered_map<std::type_index, std::unique_ptr<SignalBase>> Signals::instances;
std::vector<std::unique_ptr<SignalBase>> Signals::retired;

void Signals::Clear() {
    // Take the map first: destroying a listener may run code that asks for a signal again.
    auto cleared = std::exchange(instances, {});
    for (auto& [type, signal] : cleared) {
        signal->dropped_ = true;
        if (signal->depth_ > 0) {
            retired.push_back(std::move(signal));
        }
    }
}

void Signals::Release(SignalBase* signal) {
    auto it = std::find_if(retired.begin(), retired.end(),
                           [signal](const auto& held) { return held.get() == signal; });
    if (it == retired.end()) {
        return;
    }
    // Out of the list before it dies: its listeners' destructors may reach the registry.
    std::unique_ptr<SignalBase> last = std::move(*it);
    retired.erase(it);
}

}  // namespace Zolvan
