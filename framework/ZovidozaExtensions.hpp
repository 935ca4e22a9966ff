#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/EGamestate.hpp"
#include "framework/IGameSystem.hpp"

namespace Zolvan {

// A pair of integers as authored (x, y).
struct IntPair {
    int x = 0;
    int y = 0;
};

class ZovidozaExtensions {
public:
    // The enumerator name of a game state ("Game", "Next_v2"), or nothing for an unnamed value.
    static std::optional<std::string> GetName(EGamestate value);
    static std::vector<std::string> GetNames(const std::vector<EGamestate>& values);
    // The state whose name this is.
    static std::optional<EGamestate> Parse(const std::string& name);

    // A random real between x and y, both included.
    static float FromMinMax(glm::vec2 minmax);
    // A random integer from x (included) to y (excluded).
    static int FromMinMax(IntPair minmax);

    // Calls OnInit (T = IIniting) or OnDispose (T = IDisposing) when the system implements T.
    template <class T>
    static void PerformAction(IGameSystem* system) {
        auto* implementer = dynamic_cast<T*>(system);
        if (!implementer) {
            return;
        }
        if constexpr (std::is_same_v<T, IIniting>) {
            implementer->OnInit();
        } else if constexpr (std::is_same_v<T, IDisposing>) {
            implementer->OnDispose();
        }
    }
};

}  // namespace Zolvan
