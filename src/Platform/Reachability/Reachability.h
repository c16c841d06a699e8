// The platform's network reachability. Reads the machine's interfaces (any non-loopback
// interface that is up counts as a local network); `--offline` and the console force it.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};
const char* ToString(NetworkReachability reachability);

class Reachability {
public:
    /// Forced state when set, else what the interfaces said at most a second ago.
    static NetworkReachability InternetReachability();
    /// true forces online, false forces offline, nullopt returns to the real state.
    static void Force(std::optional<bool> online);
    static std::optional<bool> Forced();
    /// What the machine's interfaces say, ignoring any forced state.
    static bool HasNetworkInterfaceUp();
};

}  // namespace platform
