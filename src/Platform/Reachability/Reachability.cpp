#include "Platform/Reachability/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {
namespace {
// -1: not forced, 0: offline, 1: online. Atomic: the console may run off the main thread.
std::atomic<int> g_forced{-1};
}  // namespace

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "?";
}

bool Reachability::HasNetworkInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up;
}

namespace {
// Reading the interfaces costs a netlink round trip; the game asks every frame, and a
// network that comes or goes is noticed soon enough within a second.
constexpr auto kInterfacesFreshFor = std::chrono::seconds(1);

bool InterfacesUpCached() {
    static std::mutex mutex;
    static std::chrono::steady_clock::time_point readAt{};
    static bool up = false;
    std::lock_guard lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    if (readAt == std::chrono::steady_clock::time_point{} || now - readAt >= kInterfacesFreshFor) {
        up = Reachability::HasNetworkInterfaceUp();
        readAt = now;
    }
    return up;
}
}  // namespace

NetworkReachability Reachability::InternetReachability() {
    const int forced = g_forced.load();
    bool online = forced < 0 ? InterfacesUpCached() : forced == 1;
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::Force(std::optional<bool> online) {
    g_forced = online ? (*online ? 1 : 0) : -1;
}

std::optional<bool> Reachability::Forced() {
    const int forced = g_forced.load();
    if (forced < 0) return std::nullopt;
    return forced == 1;
}

}  // namespace platform
