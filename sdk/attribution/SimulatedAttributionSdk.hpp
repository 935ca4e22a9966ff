#pragma once
#include <string>
#include <vector>

#include "sdk/attribution/AttributionSdk.hpp"

namespace sdk {

// Stands in for the attribution SDK where there is none (desktop, browser, tests): it remembers
// the calls, in order, and logs the start-up. It sends no callbacks.
class SimulatedAttributionSdk final : public AttributionSdk {
public:
    void SetSdkKey(const std::string& key) override;
    void SetMinTimeBetweenSessions(int seconds) override;
    void Init(const std::string& key, const std::string& callbackObjectName) override;

    const std::string& sdkKey() const { return sdkKey_; }
    int minTimeBetweenSessions() const { return minTimeBetweenSessions_; }
    bool initialized() const { return initialized_; }
    const std::string& callbackObjectName() const { return callbackObjectName_; }
    // "SetSdkKey", "SetMinTimeBetweenSessions", "Init", as they were called.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::string sdkKey_;
    int minTimeBetweenSessions_ = 0;
    bool initialized_ = false;
    std::string callbackObjectName_;
    std::vector<std::string> calls_;
};

}  // namespace sdk
