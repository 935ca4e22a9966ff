/*
 * Walks the system's interface list and stops at the first non-loopback one that is up with an IP
 * address. No traffic is sent, so true does not prove that a remote host answers.
 */
#include "engine/platform/desktop/DesktopReachability.hpp"

#if defined(__linux__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine {

#if defined(__linux__) || defined(__APPLE__)

bool AnyNetworkInterfaceUp(const ifaddrs* interfaces) {
    for (const ifaddrs* entry = interfaces; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, and reading its family would
        // dereference null.
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
        int family = entry->ifa_addr->sa_family;
        if (up && (family == AF_INET || family == AF_INET6)) {
            return true;
        }
    }
    return false;
}

bool DesktopReachable() {
    ifaddrs* interfaces = nullptr;
    // A failed query counts as unreachable, and there is no list to free.
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool reachable = AnyNetworkInterfaceUp(interfaces);
    freeifaddrs(interfaces);
    return reachable;
}

#else

bool DesktopReachable() {
    return false;
}

#endif

}  // namespace engine
