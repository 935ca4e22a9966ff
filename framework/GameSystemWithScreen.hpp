#pragma once
#include "framework/GameSystem.hpp"
#include "framework/UIManager.hpp"

namespace Zolvan {

// A system bound to the one screen of class T. The screen is found in the system's own start-up
// call, which runs before the Bootstrap's, so it is set before any OnInit.
template <class T>
class GameSystemWithScreen : public GameSystem {
protected:
    void Start() override { screen = UIManager::GetUIScreen<T>(); }

    T* screen = nullptr;
};

}  // namespace Zolvan
