/*
 * Registers the component types of the login, lobby, record room and kingdom replay chat first,
 * then hands the engine each row of one scene table, with a callback that builds the battle field
 * where the row names one.
 */
#include "Scenes.h"

#include "battle/field/roots/BattleFieldComponents.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "home/LobbyHomeComponents.h"
#include "lobby/login/LoginComponents.h"
#include "replay/KingdomReplayChatItems.h"
#include "replay/RecordRoomComponents.h"

namespace krov {

namespace {
struct SceneEntry {
    int index;
    const char* name;
    // Null leaves the scene without a build callback.
    const char* field = nullptr;  // the battle scenes' field: "scenes/<field>Field"
};
constexpr SceneEntry kScenes[] = {
    {0, "Logo"},
    {1, "Login"},
    {2, "Lobby"},
    {3, "MultiInGame", "MultiInGame"},
    {4, "Loading"},
    {5, "StartUp"},
    {6, "SingleInGame", "SingleInGame"},
    {7, "ReplayInGame", "ReplayInGame"},
    {8, "Synopsis"},
    {9, "WorldRaidInGame", "WorldRaidInGame"},
    {10, "WaveInGame", "WaveInGame"},
    {kTestBattleSceneIndex, "TestInGame", "SingleInGame"},
};
}  // namespace

void RegisterScenes(engine::Engine& engine) {
    RegisterLoginComponents();
    RegisterLobbyHomeComponents();
    RegisterRecordRoomComponents();
    RegisterKingdomReplayChatComponents();
    for (auto& s : kScenes) {
        std::function<void(engine::Scene&)> build;
        // The name picks the field apart from the scene's own name: index 11 registers TestInGame
        // but builds the SingleInGame field, as index 6 does.
        if (s.field) build = [field = std::string(s.field)](engine::Scene&) { BuildBattleFieldRoot(field); };
        engine.RegisterScene({s.index, s.name, {}, std::move(build)});
    }
}

}  // namespace krov
