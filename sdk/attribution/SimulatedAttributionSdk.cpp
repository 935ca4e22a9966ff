/*
 * Each call stores its arguments and adds its own name to one list, so the list shows the order of
 * calls. Init logs the session interval as it stands, so set that first or the line says 0 s.
 */
#include "sdk/attribution/SimulatedAttributionSdk.hpp"

#include "engine/core/Log.hpp"

namespace sdk {

void SimulatedAttributionSdk::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
    calls_.push_back("SetSdkKey");
}

void SimulatedAttributionSdk::SetMinTimeBetweenSessions(int seconds) {
    minTimeBetweenSessions_ = seconds;
    calls_.push_back("SetMinTimeBetweenSessions");
}

void SimulatedAttributionSdk::Init(const std::string& key, const std::string& callbackObjectName) {
    // Replaces a key given earlier through SetSdkKey.
    sdkKey_ = key;
    callbackObjectName_ = callbackObjectName;
    initialized_ = true;
    calls_.push_back("Init");
    engine::Log::Info("Attribution SDK started: callbacks to " + callbackObjectName + ", " +
                      std::to_string(minTimeBetweenSessions_) + " s between sessions");
}

}  // namespace sdk
