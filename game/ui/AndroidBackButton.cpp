#include "game/ui/AndroidBackButton.hpp"

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "framework/UIManager.hpp"
#include "game/ui/SettingsUIScreen.hpp"
#include "game/ui/ShopUIScreen.hpp"

void AndroidBackButton::Start() {
    engine::World::Current().application().SetBackButtonLeavesApp(true);
}

void AndroidBackButton::Update() {
    if (!engine::World::Current().input().backPressed()) {
        return;
    }
    // The top screen first: the settings open over whatever is shown, the shop over nothing.
    // Clicking the screen's own button keeps back and the button one behaviour; a closed screen's
    // button is inactive and refuses the click.
    auto* settings = Zolvan::UIManager::GetUIScreen<SettingsUIScreen>();
    if (settings && settings->closeButton && settings->closeButton->Click()) {
        return;
    }
    auto* shop = Zolvan::UIManager::GetUIScreen<ShopUIScreen>();
    if (shop && shop->backToGameButton && shop->backToGameButton->Click()) {
        return;
    }
    engine::Application& application = engine::World::Current().application();
    if (application.backButtonLeavesApp() && application.canLeave()) {
        application.Quit();
    }
}
