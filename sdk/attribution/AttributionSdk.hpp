#pragma once
#include <string>

namespace sdk {

// The install-attribution SDK as the game starts it.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    // The least time between two app starts that count as separate sessions.
    virtual void SetMinTimeBetweenSessions(int seconds) = 0;
    // The SDK sends its callbacks to the scene object named `callbackObjectName`.
    virtual void Init(const std::string& key, const std::string& callbackObjectName) = 0;
};

}  // namespace sdk
