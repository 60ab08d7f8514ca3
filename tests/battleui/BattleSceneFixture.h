#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BattleUIFixture.h"
#include "engine/Resources.h"
#include "battleui/BattleInterfaceComponents.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "shop/ShopComponents.h"
#include "state/InGameUserData.h"
#include "widgets/CommonWidgets.h"

namespace testsupport {

// A battle whose star tiles, guardians and destroyed placements the test sets.
class ScoredManager : public TimedManager {
public:
    // `count` tiles of the middle line owned by the team.
    void SetTiles(Protocol::TeamDirection team, int count) {
        auto& line = EditTiles()[krov::LineType::Middle];
        line.erase(std::remove(line.begin(), line.end(), team), line.end());
        line.insert(line.end(), static_cast<size_t>(count), team);
    }
    void SetGuardians(int allies, int enemies) {
        _alliesGuardianCount = allies;
        _enemiesGuardianCount = enemies;
    }
    void DestroyPlacement(Protocol::TeamDirection team, krov::LineType line) {
        _placementDestroyedDictionary[team][line] = true;
    }
};

// The shipped battle scenes with the repository's data, two players seated
// (the player on the left) and a battle the test drives by hand.
class BattleSceneFixture : public BattleUIFixture {
protected:
    void SetUp() override {
        BattleUIFixture::SetUp();
        const std::filesystem::path data(KROV_SOURCE_DATA_DIR);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            const std::string relative = std::filesystem::relative(entry.path(), data).string();
            // The sheets are in place already.
            if (!entry.is_regular_file() || relative.rfind("tabledata", 0) == 0) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            dataDir().Write(relative, bytes.str());
        }
        krov::RegisterCommonWidgetComponents();
        krov::RegisterShopComponents();
        krov::RegisterBattleInterfaceComponents();
        krov::BattleController::SingleManagerMaker::Install([this] {
            auto made = krov::BattleManagerBase::Create<ScoredManager>();
            _manager = made.get();
            _scored = made.get();
            return made;
        });
        krov::StorageBattle::instance().BattleDataClear();
    }
    void TearDown() override {
        krov::StorageBattle::instance().BattleDataClear();
        BattleUIFixture::TearDown();
    }

    // The battle's mode and rule, with the player and a rival seated.
    void Seat(krov::BattleModeType mode, int rule = 1) {
        krov::StageManager::instance().InitStage(krov::LadderTier::Prologue, mode, rule);
        auto& storage = krov::StorageBattle::instance();
        storage.SetTeamDirectionData(Protocol::TeamDirection::TEAM_LEFT);
        storage.SetRoomData(
            1, 0,
            {User(1, "me", Protocol::TeamDirection::TEAM_LEFT), User(2, "[b]rival", Protocol::TeamDirection::TEAM_RIGHT)},
            1);
        storage.SetBattleModeAndRule(mode, rule);
    }
    static std::shared_ptr<krov::UserData> User(uint64_t no, const char* nick, Protocol::TeamDirection team) {
        auto user = std::make_shared<krov::UserData>(no, nick, "", 1, 0, krov::LadderTier::NONE, 1234,
                                                     krov::UserData::kNoMaxTier, 0);
        user->SetInGameUserDataLink(std::make_shared<krov::InGameUserData>(Protocol::UserType::PLAYER, team, nullptr));
        return user;
    }
    // A shipped scene's interface ("scenes/<name>"), its battle playing from the first frame.
    engine::GameObject* LoadPlayingScene(const std::string& name, double battleSeconds = 180) {
        StartBattle(battleSeconds);
        engine::GameObject* scene = krov::ResourceLoader::CreatePrefab("scenes/" + name, nullptr, false);
        Step();
        return scene;
    }
    // Rewrites the first text `from` of a shipped layout ("InGameUI/<name>.json") to `to`
    // in the test's data; false when the layout or the text is missing.
    bool RewriteLayout(const std::string& layout, const std::string& from, const std::string& to) {
        std::string text;
        if (!engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + layout, text)) return false;
        const size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        dataDir().Write(layout, text);
        return true;
    }
    template <class T>
    static T* Widget(engine::GameObject* scene, const char* path) {
        engine::GameObject* object = scene ? scene->Find(path) : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }

    ScoredManager* _scored = nullptr;
};

}  // namespace testsupport
