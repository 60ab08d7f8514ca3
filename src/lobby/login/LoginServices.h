#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tables/core/LocalizingNations.h"
#include "tables/indexes/SettingsIndexes.h"

namespace krov {

// The system browser: headless it only records the pages it was asked to open.
class SystemBrowser {
public:
    static void Open(const std::string& url);
    // The language's web page of that kind, through the settings index.
    static void OpenPage(TableCustomDataManager::SettingLanguageData::PAGE_LINK_TYPE kind);
    static const std::vector<std::string>& openedUrls();
    static void Clear();
};

// A battle to resume, as the start-up scene hands it to the matchmaking manager.
struct PVPReconnectRequest {
    struct Host {
        std::string host;
        int port = 0;
        int addressFamily = 0;
    };
    std::vector<Host> hosts;
    uint64_t roomIndex = 0;
    std::string battleToken;
    int battleModeType = 0;
    int battleRuleTableNo = 0;
};

// What the login and start-up scenes ask of areas built above the lobby
// (the battle link, the story's tutorial and speech, the matchmaking
// manager). The application fills them at start; an empty entry does nothing.
struct LoginSceneLinks {
    // Ends every connection of an earlier sign-in (battle, matchmaking, message).
    std::function<void()> tearDownConnections;
    // Clears the dialogue system and the tutorial's state before "get_user".
    std::function<void()> clearStoryState;
    // Applies the tutorial part of the "get_user" reply; `completedTutorial`
    // is set only when the reply carries it.
    std::function<void(const int* completedTutorial)> restoreTutorial;
    // Empties the kingdom, season and buff pools before the user is loaded again.
    std::function<void()> clearDataPools;
    // Starts the message-server and matchmaking-server connections.
    std::function<void(const std::string& messageServer, const std::string& matchmakingServer)> startServerConnections;
    // Resumes a battle still running on the server; `leaveToLobby` runs when
    // the battle server refuses the resume.
    std::function<void(const struct PVPReconnectRequest& request, std::function<void()> leaveToLobby)> resumeBattle;
    // Tells the synopsis view which scene follows it (a SceneList value).
    std::function<void(int nextScene)> setSynopsisNextScene;
    static LoginSceneLinks& Get();
};

}  // namespace krov
