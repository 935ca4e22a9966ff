#pragma once

#if defined(__linux__) || defined(__APPLE__)
struct ifaddrs;
#endif

namespace engine {

// The desktop's network reachability probe for Application::SetReachability: true while
// any network interface other than loopback is up with an IPv4 or IPv6 address. Always false
// where the platform offers no interface list.
bool DesktopReachable();

#if defined(__linux__) || defined(__APPLE__)
// The rule behind DesktopReachable, applied to a list as getifaddrs returns it.
bool AnyNetworkInterfaceUp(const ifaddrs* interfaces);
#endif

}  // namespace engine
