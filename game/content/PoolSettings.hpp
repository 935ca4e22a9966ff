#pragma once
#include <string>

// How the pool of one object template is made: the scene builder pairs it with the template of
// that name.
struct PoolSettings {
    std::string templateName;
    // Copies made up front; 0 takes the default capacity.
    int capacity = 0;
    // Seconds after which a taken copy comes back on its own; 0: never.
    float poolTime = 0.0f;
    bool dontDestroy = false;
};
