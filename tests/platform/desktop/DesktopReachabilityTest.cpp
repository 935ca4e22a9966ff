/*
 * Feeds hand-built interface lists to AnyNetworkInterfaceUp and checks its answer, so the result
 * does not depend on the machine's own network. InterfaceList links its entries as getifaddrs
 * does, and each case describes one list by flags and address family.
 */
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/core/World.hpp"
#include "engine/platform/desktop/DesktopReachability.hpp"

namespace {

// Builds an interface list like the one getifaddrs returns.
class InterfaceList {
public:
    void Add(unsigned flags, int family) {
        // Each entry has its own allocation because the nodes point at one another; entries stored
        // directly in the vector would move when it grows and leave those pointers dangling.
        auto& entry = entries_.emplace_back(std::make_unique<Entry>());
        // Zeroing leaves ifa_next null, so the newest entry ends the list until another is added.
        std::memset(entry.get(), 0, sizeof(Entry));
        entry->address.ss_family = static_cast<sa_family_t>(family);
        entry->node.ifa_flags = flags;
        // A null address is legal in a getifaddrs list, so the code under test must check for it
        // before reading the family.
        entry->node.ifa_addr = family < 0 ? nullptr : reinterpret_cast<sockaddr*>(&entry->address);
        if (entries_.size() > 1) {
            entries_[entries_.size() - 2]->node.ifa_next = &entry->node;
        }
    }
    const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_.front()->node; }

private:
    struct Entry {
        ifaddrs node;
        sockaddr_storage address;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
};

TEST(DesktopReachability, CountsOnlyUpNonLoopbackInterfacesWithAnInternetAddress) {
    engine::World world;
    struct Interface {
        unsigned flags;
        int family;  // negative: no address
    };
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        bool reachable;
    };
    const Case cases[] = {
        {"no interfaces", {}, false},
        {"loopback only",
         {{IFF_UP | IFF_LOOPBACK, AF_INET}, {IFF_UP | IFF_LOOPBACK, AF_INET6}},
         false},
        {"network down", {{0, AF_INET}}, false},
        {"up without an internet address", {{IFF_UP, AF_UNIX}, {IFF_UP, -1}}, false},
        {"IPv4 up behind loopback", {{IFF_UP | IFF_LOOPBACK, AF_INET}, {IFF_UP, AF_INET}}, true},
        {"IPv6 up", {{IFF_UP | IFF_RUNNING, AF_INET6}}, true},
    };
    for (const Case& c : cases) {
        InterfaceList list;
        for (const Interface& interface : c.interfaces) {
            list.Add(interface.flags, interface.family);
        }
        EXPECT_EQ(engine::AnyNetworkInterfaceUp(list.head()), c.reachable) << c.name;
    }
}

}  // namespace
