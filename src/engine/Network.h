#pragma once

namespace engine {

// Whether the device can reach any network, as the platform reports it.
// Headless, it is whatever was last set (reachable by default); safe from
// any thread.
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability reachability();
    static void SetReachability(NetworkReachability reachability);
    static bool IsReachable() { return reachability() != NetworkReachability::NotReachable; }
};

}  // namespace engine
