/*
 * Holds the reachability in one atomic, so threads can set and read it without a lock.
 */
#include "engine/Network.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ViaLocalAreaNetwork};
}

NetworkReachability Network::reachability() { return g_reachability.load(); }

void Network::SetReachability(NetworkReachability reachability) { g_reachability.store(reachability); }

}  // namespace engine
