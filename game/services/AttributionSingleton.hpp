#pragma once
#include <string>

#include "framework/DontDestroySingleton.hpp"

// Starts the install-attribution SDK once per run. Its object is named "AttributionSingleton":
// the SDK sends its callbacks to the object of that name.
class AttributionSingleton : public Zolvan::DontDestroySingleton<AttributionSingleton> {
public:
    // Configuration values, set with the scene.
    std::string sdkKey;
    int time_between_sessions = 30;

protected:
    void Start() override;
};
