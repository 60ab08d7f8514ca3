#pragma once

#include "engine/Object.h"
#include "framework/NetSingleton.h"

namespace krov {

// The battle-server link, as far as the framework needs it: whether it is
// still joined to the battle server.
class TCPHandler : public engine::Component {
public:
    // Set when the link has joined the battle server, cleared when it has left it.
    bool isConnecting() const { return _isConnecting; }

protected:
    void SetConnecting(bool isConnecting) { _isConnecting = isConnecting; }

private:
    bool _isConnecting = false;
};

// The component of the battle link.
class PVPNetHandler_Clone : public TCPHandler {
public:
    // Joins (true) or leaves (false) the battle server.
    void SetJoined(bool joined) { SetConnecting(joined); }
};

// The battle link, found or created as a network singleton.
class PVPNetHandler : public NetSingleton<PVPNetHandler_Clone> {
public:
    // Lets the loading scene ask whether the link is still up.
    static void InstallFrameworkService();
};

}  // namespace krov
