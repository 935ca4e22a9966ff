/*
 * Keeps the static registry of the scene's screens and opens or closes them by game state. Awake
 * fills one map by state and one by concrete class, stops at a duplicate in either, and only then
 * subscribes the screens; OnDestroy empties both. A change of state closes the registered screens
 * before opening the wanted one, while the other open and close calls touch a single screen. The
 * preview calls search the world instead of the registry.
 */
#include "framework/UIManager.hpp"

#include "engine/core/World.hpp"
#include "framework/ConfigurationError.hpp"
#include "framework/ZovidozaExtensions.hpp"

namespace Zolvan {

engine::Image* UIManager::background = nullptr;
std::map<EGamestate, UIScreen*> UIManager::stateScreens;
std::map<std::type_index, UIScreen*> UIManager::uiScreens;

namespace {
std::string StateName(EGamestate type) {
    return ZovidozaExtensions::GetName(type).value_or(std::to_string(static_cast<int>(type)));
}
}  // namespace

void UIManager::Awake() {
    // The members are static, so entries left by an earlier manager would otherwise clash with
    // this scene's screens.
    stateScreens.clear();
    uiScreens.clear();
    background = nullptr;
    for (UIScreen* screen : engine::World::Current().FindObjectsOfType<UIScreen>()) {
        auto [it, added] = stateScreens.emplace(screen->Type(), screen);
        if (!added) {
            ConfigurationError("the screens on \"" + it->second->gameObject()->name() +
                               "\" and \"" + screen->gameObject()->name() +
                               "\" both belong to the state " + StateName(screen->Type()));
            return;
        }
    }
    for (const auto& [type, screen] : stateScreens) {
        // typeid of the dereferenced pointer names the screen's concrete class, so two screens of
        // one class clash even though their states differ.
        auto [it, added] = uiScreens.emplace(std::type_index(typeid(*screen)), screen);
        if (!added) {
            ConfigurationError("the screens on \"" + it->second->gameObject()->name() +
                               "\" and \"" + screen->gameObject()->name() +
                               "\" are of the same class");
            return;
        }
    }
    // A separate pass, so that a duplicate ends the set-up before any screen is subscribed.
    for (const auto& [type, screen] : stateScreens) {
        screen->Subscribe();
    }
    background = backgroundScreen;
}

void UIManager::OnDestroy() {
    // The maps point into this scene; the next scene's manager builds them again.
    stateScreens.clear();
    uiScreens.clear();
    background = nullptr;
}

void UIManager::OpenScreen(EGamestate type) {
    for (const auto& [state, screen] : stateScreens) {
        screen->Close();
    }
    // A state without a screen is allowed here: the screens stay closed and the background keeps
    // its last look. GetUIScreen logs an error in the same case.
    auto it = stateScreens.find(type);
    if (it == stateScreens.end()) {
        return;
    }
    UIScreen* screen = it->second;
    screen->Open();
    if (background) {
        background->gameObject()->SetActive(screen->UseBackground());
        background->color = screen->BackgroundColor();
    }
}

void UIManager::OpenScreenAdditionaly(EGamestate type) {
    if (UIScreen* screen = GetUIScreen(type)) {
        screen->Open();
    }
}

void UIManager::CloseScreen(EGamestate type) {
    if (UIScreen* screen = GetUIScreen(type)) {
        screen->Close();
    }
}

UIScreen* UIManager::GetUIScreen(EGamestate type) {
    auto it = stateScreens.find(type);
    if (it == stateScreens.end()) {
        engine::Log::Error("No screen is registered for the state " + StateName(type));
        return nullptr;
    }
    return it->second;
}

void UIManager::ShowPreview() {
    for (UIScreen* screen : engine::World::Current().FindObjectsOfType<UIScreen>(true)) {
        if (screen->Type() == previewScreen) {
            screen->Open();
            return;
        }
    }
}

void UIManager::HidePreview() {
    for (UIScreen* screen : engine::World::Current().FindObjectsOfType<UIScreen>(true)) {
        screen->Close();
    }
}

}  // namespace Zolvan
