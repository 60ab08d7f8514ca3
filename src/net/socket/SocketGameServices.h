#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/GSingleton.h"

namespace krov {

enum class BattleModeType : int;

// What the socket.io handlers and managers ask of the areas built above
// them: the battle in progress, the battle rules, the lobby's views and
// banners and the kingdom cache.
// Each area fills its hook when it starts; an empty hook does nothing and
// answers the neutral value.
class SocketGameServices : public GSingleton<SocketGameServices> {
public:
    // Ends the battle timer of the running battle manager; false without one.
    std::function<bool()> endBattleTimer;
    // The battle-rule table number valid now for the mode, 0 when none (fresh rules are then requested).
    std::function<int(BattleModeType mode)> battleRuleTableNo;
    std::function<int(BattleModeType mode, int leagueTier)> waveBattleRuleTableNo;
    // Queues a top banner (times in milliseconds since 1970).
    std::function<void(uint64_t sequence, int64_t startTime, int64_t endTime, int showCount, const std::string& title,
                       const std::string& message)>
        topNotification;
    std::function<void(const std::string& title, const std::string& message)> plainTopNotification;
    // Expires the cached record of a kingdom; false when none is cached.
    std::function<bool(uint64_t kingdomNo)> expireKingdomData;
    // Redraws the chat view.
    std::function<void()> refreshChatView;

    bool EndBattleTimer() const { return endBattleTimer && endBattleTimer(); }
    void RefreshChatView() const {
        if (refreshChatView) refreshChatView();
    }
};

}  // namespace krov
