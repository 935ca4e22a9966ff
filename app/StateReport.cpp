/*
 * Fills the answer with the state machine's current state name, or an empty value while there is
 * no machine, and with the names of the screens now active.
 */
#include "app/StateReport.hpp"

#include "framework/Bootstrap.hpp"
#include "framework/UIManager.hpp"
#include "framework/ZovidozaExtensions.hpp"

void ReportState(engine::Json& answer) {
    using Zolvan::Bootstrap;
    answer.Set("state", Bootstrap::fsm ? engine::Json::String(Bootstrap::fsm->CurrentStateName())
                                       : engine::Json());
    engine::Json screens = engine::Json::Array();
    for (const auto& [type, screen] : Zolvan::UIManager::stateScreens) {
        if (screen->screen && screen->screen->activeInHierarchy()) {
            // A type without a name is reported as its number.
            screens.Push(engine::Json::String(Zolvan::ZovidozaExtensions::GetName(type).value_or(
                std::to_string(static_cast<int>(type)))));
        }
    }
    answer.Set("screens", std::move(screens));
}
