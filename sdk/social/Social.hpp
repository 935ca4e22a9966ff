#pragma once
#include "sdk/core/ServiceLocator.hpp"
#include "sdk/social/SimulatedSocialSdk.hpp"
#include "sdk/social/SocialSdk.hpp"

namespace sdk {

// The social SDK the game starts: Social::Instance().
using Social = ServiceLocator<SocialSdk, SimulatedSocialSdk>;

}  // namespace sdk
