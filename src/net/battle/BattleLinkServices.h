#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Protocol {
struct User;
struct Kingdom;
}  // namespace Protocol

namespace krov {

enum class BattleModeType : int;
enum class PlayMode : int;
class UserData;

// What the battle link asks of the areas above it (the battle field and
// managers, the socket.io servers). Those areas sit higher in the link order,
// so each registers its own entries when it starts; an entry left empty does
// nothing (or answers no users). Main thread only.
struct BattleLinkServices {
    using UserList = std::vector<std::shared_ptr<UserData>>;

    // Creates and initialises the battle manager of a play mode (MULTI or
    // WAVE_BATTLE); its initialisation sets the link's delegates.
    std::function<void(PlayMode playMode)> setBattleManager;
    // The battle users of a matching answer, in list order.
    std::function<UserList(const std::vector<Protocol::User>& users, const std::vector<Protocol::Kingdom>& kingdoms,
                           BattleModeType battleMode)>
        makeInGameUserDataList;
    // Replaces the local player's in-battle mana.
    std::function<void(float mana)> setMyMana;
    // Stops the running battle's timer unless it has ended.
    std::function<void()> stopBattleTimer;
    // Applies the server's pause total to the battle timer and, unless it has
    // ended, restarts it.
    std::function<void(int64_t totalAdjustMillisecond)> applyPauseTime;
    // Clears the battle: field views, in-battle pools, the manager, the battle store.
    std::function<void()> resetInGameData;
    // Closes the message-server and matchmaking-server connections for good.
    std::function<void()> disconnectSocketServers;

    static BattleLinkServices& Get();
    // Empties every entry (a fresh start of the client, or the next test).
    static void Reset();
};

}  // namespace krov
