#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/GSingleton.h"

namespace krov {

// What the socket.io handlers and managers ask of the areas built above
// them: the battle in progress and the lobby's banners and chat view.
// Each area fills its hook when it starts; an empty hook does nothing and
// answers the neutral value.
class SocketGameServices : public GSingleton<SocketGameServices> {
public:
    // Ends the battle timer of the running battle manager; false without one.
    std::function<bool()> endBattleTimer;
    // Queues a top banner (times in milliseconds since 1970).
    std::function<void(uint64_t sequence, int64_t startTime, int64_t endTime, int showCount, const std::string& title,
                       const std::string& message)>
        topNotification;
    std::function<void(const std::string& title, const std::string& message)> plainTopNotification;
    // Redraws the chat view.
    std::function<void()> refreshChatView;

    bool EndBattleTimer() const { return endBattleTimer && endBattleTimer(); }
    void RefreshChatView() const {
        if (refreshChatView) refreshChatView();
    }
};

}  // namespace krov
