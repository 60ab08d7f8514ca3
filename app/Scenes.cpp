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
};
constexpr SceneEntry kScenes[] = {
    {0, "Logo"},        {1, "Login"},          {2, "Lobby"},        {3, "MultiInGame"},
    {4, "Loading"},     {5, "StartUp"},        {6, "SingleInGame"}, {7, "ReplayInGame"},
    {8, "Synopsis"},    {9, "WorldRaidInGame"}, {10, "WaveInGame"},
};
bool IsBattleScene(int index) { return index == 3 || index == 6 || index == 7 || index == 9 || index == 10; }
}  // namespace

void RegisterScenes(engine::Engine& engine) {
    RegisterLoginComponents();
    RegisterLobbyHomeComponents();
    RegisterRecordRoomComponents();
    RegisterKingdomReplayChatComponents();
    for (auto& s : kScenes) {
        std::function<void(engine::Scene&)> build;
        if (IsBattleScene(s.index)) build = [name = std::string(s.name)](engine::Scene&) { BuildBattleFieldRoot(name); };
        engine.RegisterScene({s.index, s.name, {}, std::move(build)});
    }
}

}  // namespace krov
