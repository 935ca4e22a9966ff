/*
 * Gives the attribution SDK its key and session interval before Init, which also takes the
 * callback object's name.
 */
#include "game/services/AttributionSingleton.hpp"

#include "sdk/attribution/Attribution.hpp"

void AttributionSingleton::Start() {
    sdk::AttributionSdk& attribution = sdk::Attribution::Instance();
    attribution.SetSdkKey(sdkKey);
    attribution.SetMinTimeBetweenSessions(time_between_sessions);
    attribution.Init(sdkKey, "AttributionSingleton");
}
