#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/BattleController.h"
#include "battle/field/BattleManagerBase.h"
#include "framework/EffectAudioController.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "support/UpperStub.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace testsupport {

// A manager whose clock and play state the test sets.
class TimedManager : public krov::BattleManagerBase {
public:
    void SetBattleData(const std::vector<int>&) override {}
    void SetPlacementUnitList() override {}
    void SetBattleMapEffectSpell() override {}
    bool RequestSummon(krov::LineType, int, ResponseDelegate) override { return false; }
    void UpdateBattle() override {}
    bool IsTileChangeAble(krov::LineType, int, Protocol::TeamDirection) override { return false; }
    void RequestTileChange(uint64_t, krov::LineType, int, Protocol::TeamDirection, int64_t) override {}
    void DestroyUnit(const std::shared_ptr<krov::InGameObjDataBase>&, int64_t) override {}
    void RequestEmoticon(int index) override { emoticonRequests.push_back(index); }
    // An emoticon as the battle hands it to whoever registered for it.
    void ReportEmoticon(uint64_t userNo, int emoticonNo, int emoticonIdx) {
        ASSERT_TRUE(_receiveEmoticonCallback);
        _receiveEmoticonCallback(userNo, emoticonNo, emoticonIdx);
    }
    std::vector<int> emoticonRequests;

    void SetPlayState(krov::PlayState state) { _playState = state; }
    // The result as the battle reports it to whoever registered for it.
    void ReportNormalResult(krov::GameResult result, int gainLadderPoint, int gainAdditionalLadderPoint,
                            int gainShopItemNo, int gainCrystalPoint, int gainGold, int gainAdditionalGold,
                            krov::BattleModeType battleMode) {
        ASSERT_TRUE(_normalGameResultCallBack);
        _normalGameResultCallBack(result, 100.0, gainLadderPoint, gainAdditionalLadderPoint, gainShopItemNo,
                                  gainCrystalPoint, gainGold, gainAdditionalGold, battleMode);
    }
    void ReportGoldRushResult(krov::GameResult result) {
        ASSERT_TRUE(_goldRushResultCallBack);
        _goldRushResultCallBack(krov::BattleModeType::GoldRush, result, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    void ReportWorldRaidResult(uint64_t curBattleScore, int totalBattleScore) {
        ASSERT_TRUE(_worldRaidGameResultCallBack);
        _worldRaidGameResultCallBack(krov::GameResult::Win, curBattleScore, {}, totalBattleScore, 0);
    }
    void SetPlayTime(double seconds) {
        battleTimer().SetPlayTime(static_cast<int64_t>(seconds * krov::BattleTimer::TICKS_PER_SECOND));
    }
};

// The repository's sample tables, a training stage and a battle the test
// drives by hand: its clock, its play state and the player's mana.
class BattleUIFixture : public IndexedTableFixture {
protected:
    void SetUp() override {
        CopyRepositorySheets();
        krov::StageManager::instance().InitStage(krov::LadderTier::Prologue, krov::BattleModeType::Training, 1);
        krov::BattleController::SingleManagerMaker::Install([this] {
            auto made = krov::BattleManagerBase::Create<TimedManager>();
            _manager = made.get();
            return made;
        });
    }

    // Copies a file of the repository's data folder (a layout) into the fixture's.
    void CopyRepositoryFile(const std::string& path) {
        std::string text;
        ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path, text)) << path;
        dataDir().Write(path, text);
    }

    void StartBattle(double totalSeconds) {
        krov::BattleController::instance()->SetBattleManager(krov::PlayMode::SINGLE);
        _manager->battleTimer().SetTimerForSingle(static_cast<int64_t>(totalSeconds * 1000), 0);
        _manager->SetPlayState(krov::PlayState::PLAYING);
    }
    // The signed-in player as the battle's only user, with its mana.
    std::shared_ptr<krov::InGameUserData> SeatPlayer(float mana,
                                                     std::shared_ptr<krov::InGameDeckData> deck = nullptr) {
        auto me = std::make_shared<krov::UserData>(1, "me", "", 1, 0, krov::LadderTier::NONE, 0,
                                                   krov::UserData::kNoMaxTier, 0);
        auto inGame = std::make_shared<krov::InGameUserData>(Protocol::UserType::PLAYER,
                                                             Protocol::TeamDirection::TEAM_LEFT, std::move(deck));
        inGame->SetManaValue(mana);
        me->SetInGameUserDataLink(inGame);
        krov::StorageBattle::instance().SetTeamDirectionData(Protocol::TeamDirection::TEAM_LEFT);
        krov::StorageBattle::instance().SetRoomData(1, 0, {me}, 1);
        return inGame;
    }

    // Copies layouts of the repository's data folder into the fixture's (paths with their extension).
    void CopyRepositoryFiles(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            std::string text;
            ASSERT_TRUE(engine::ReadFile(std::string(KROV_SOURCE_DATA_DIR) + "/" + path, text)) << path;
            dataDir().Write(path, text);
        }
    }

    // Effect sounds play at full volume from here on.
    static void HearEffectSounds() { UpperStub::Get().effectSoundSetting = [] { return 1.0f; }; }
    // The effect-sound slots that hold the clip of that name: each sound asked for holds one.
    static int EffectSoundPlays(const std::string& clipName) {
        int count = 0;
        for (const auto& slot : krov::EffectAudioController::instance()->effectAudioPlayDataList())
            count += slot->audioClipName() == clipName;
        return count;
    }

    TimedManager* _manager = nullptr;
};

}  // namespace testsupport
