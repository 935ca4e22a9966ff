#pragma once
#include <map>
#include <typeindex>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "framework/EGamestate.hpp"
#include "framework/UIScreen.hpp"

namespace Zolvan {

// Finds every screen of the scene once, indexes them by game state and by class, lets each wire
// its buttons, and switches the visible screen together with a shared background panel.
class UIManager : public engine::Component {
public:
    static void OpenScreen(EGamestate type);
    static void OpenScreenAdditionaly(EGamestate type);
    static void CloseScreen(EGamestate type);
    static UIScreen* GetUIScreen(EGamestate type);

    template <class T>
    static T* GetUIScreen() {
        auto it = uiScreens.find(std::type_index(typeid(T)));
        if (it == uiScreens.end()) {
            engine::Log::Error(std::string("No screen of class ") + typeid(T).name() +
                               " is registered");
            return nullptr;
        }
        return static_cast<T*>(it->second);
    }

    // Authoring aids.
    void ShowPreview();
    void HidePreview();

    // Authored with the scene.
    engine::Image* backgroundScreen = nullptr;
    EGamestate previewScreen = EGamestate::Game;

    static engine::Image* background;
    static std::map<EGamestate, UIScreen*> stateScreens;
    static std::map<std::type_index, UIScreen*> uiScreens;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Zolvan
