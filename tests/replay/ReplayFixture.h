/*
 * Builds a recorded battle in memory and starts it for playback in the tests. The set-up fills
 * `record` with users and their cards, and `battle` with mana, lanes and placements; a test then
 * adds spawns or emoticons before it selects the replay. Selecting hands both to the shared
 * storages and prepares the stage, and loading then drives a manager through its starting calls.
 * `Start` does all of this with a manager of its own, while a test that gets its manager elsewhere
 * calls `Select` and `Load` itself.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/field/BattleController.h"
#include "battle/objects/BattleFieldQueries.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/PlayMode.h"
#include "replay/ReplayBattleManager.h"
#include "state/StorageBattle.h"
#include "state/StorageReplay.h"
#include "state/StorageUser.h"
#include "state/StorageUserHooks.h"
#include "state/records/battlefield/StageManager.h"
#include "state/records/replay/ReplayData.h"
#include "tables/indexes/IndexedTableFixture.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace testsupport {

// A recorded battle on the sample data (rule 1: 180 s, lanes of 9, 11 and 9
// tiles) between the owner on Blue and an opponent on Red, each with a
// guardian, a camp and a guardian and the same eight cards.
class ReplayFixture : public IndexedTableFixture {
protected:
    static constexpr uint64_t kOwner = 11, kOpponent = 22;
    static constexpr int kRule = 1;
    static constexpr uint64_t kSeed = 77;

    void SetUp() override {
        CopyRepositorySheets();
        krov::SignedInAccount::Install(std::make_shared<krov::AccountOfStorageUser>());
        record.BattleType = static_cast<int>(krov::BattleModeType::Ladder);
        record.BattleRule = kRule;
        record.WinnerTeamColor = static_cast<int>(krov::TeamColor::Blue);
        record.RoomToken = "room-1";
        AddUser(kOwner, krov::TeamColor::Blue, 1000);
        AddUser(kOpponent, krov::TeamColor::Red, 2000);
        battle.SuffleSeedID = kSeed;
        battle.StageNo = 1;
        battle.RoomToken = "room-1";
        // One entry of team 1 holds the mana of both users, unlike the lanes and placements below,
        // which have an entry for each side.
        Replay::ReplayManas manas;
        manas.Team = 1;
        for (const uint64_t user : {kOwner, kOpponent}) {
            Replay::ReplayMana mana;
            mana.UserNo = user;
            mana.Mana = 5;
            manas.Manas.push_back(mana);
        }
        battle.ManasByTeams = {manas};
        // As a recording lists them: every lane for each side, here without tiles.
        battle.LinesByTeams = {Lines(1), Lines(2)};
        // The blue side gets unit numbers 1 to 3 and the red side 4 to 6, so spawns added by a
        // test stay distinct from 7 on.
        battle.CampsByTeam = {Placements(1, 1), Placements(2, 4)};
        // The list has one entry, but that entry places nothing.
        Replay::ReplayCamps noEffects;
        battle.MapEffectUnitsByTeam = {noEffects};
    }
    void TearDown() override {
        // `Start` registers a raw pointer that owns nothing, and a manager held by the test body
        // is gone by now, so the pointer must not outlive the test.
        krov::BattleFieldQueries::SetCurrent(nullptr);
        krov::StorageReplay::instance().ResetPlayBattleReplayData();
        TableFixture::TearDown();
    }

    void AddUser(uint64_t userNo, krov::TeamColor color, uint64_t firstCardNo) {
        Replay::ReplayUser& user = record.Users.emplace_back();
        user.UserNo = userNo;
        user.TeamColor = static_cast<int>(color);
        user.Nick = "user" + std::to_string(userNo);
        uint64_t cardNo = firstCardNo;
        // The number is raised before use: a first number of 1000 gives cards 1001 to 1008.
        for (const int table : {101, 102, 103, 104, 105, 106, 107, 109}) AddCard(user, ++cardNo, table);
    }
    static void AddCard(Replay::ReplayUser& user, uint64_t cardNo, int tableNo) {
        Replay::ReplayCard& card = user.Cards.emplace_back();
        card.CardNo = cardNo;
        card.TableNo = tableNo;
        card.Level = 1;
        card.Rank = 1;
    }
    // Throws for an unknown number, so a mistyped user stops the test instead of yielding a null.
    // Fetch the reference again after `AddUser`, which grows the list.
    Replay::ReplayUser& RecordedUser(uint64_t userNo) {
        for (Replay::ReplayUser& user : record.Users)
            if (user.UserNo == userNo) return user;
        throw std::out_of_range("no recorded user " + std::to_string(userNo));
    }
    static Replay::ReplayLines Lines(int team) {
        Replay::ReplayLines lines;
        lines.Team = team;
        // Lanes count from 0 here, while the placements below count theirs from 1.
        for (const int lineIdx : {0, 1, 2}) lines.ScoreLines.emplace_back().LineIdx = lineIdx;
        return lines;
    }
    // Guardian, camp, guardian with the sequence numbers first..first+2, recorded out of order.
    static Replay::ReplayCamps Placements(int team, uint64_t first) {
        Replay::ReplayCamps camps;
        camps.Team = team;
        // With `first` 4 the list reads unit 6 on lane 3, unit 4 on lane 1, then unit 5, the camp,
        // on lane 2. Playback therefore can't lean on the order of the list.
        for (const uint64_t offset : {2u, 0u, 1u}) {
            Replay::ReplayCamp camp;
            const bool isCamp = offset == 1;
            camp.TableNo = isCamp ? 16 : 15;
            camp.CardTableNo = isCamp ? 116 : 115;
            camp.UnitLinkStat = camp.TableNo;
            camp.Level = 1;
            camp.SummonType = isCamp ? 2 : 3;
            camp.UnitSeq = first + offset;
            camp.LineIdx = static_cast<int>(offset) + 1;
            camps.Camps.push_back(camp);
        }
        return camps;
    }
    // A card played: recorded lanes count from 0.
    void AddSpawn(uint64_t userNo, int64_t timeMs, int lineIdx, int cardTableNo, uint64_t unitSeq, int tile = 2) {
        Replay::ReplayUnit unit;
        unit.UserNo = userNo;
        unit.SpawnTime = timeMs;
        unit.LineIdx = lineIdx;
        unit.TileIdx = tile;
        unit.TableNo = cardTableNo;
        unit.UnitSeq = unitSeq;
        // Spawns of both users share this one group of team 1, and `UserNo` tells them apart. It
        // is made on first use, so a battle without spawns keeps an empty list.
        if (battle.UnitsByTeam.empty()) battle.UnitsByTeam.emplace_back().Team = 1;
        battle.UnitsByTeam.front().Units.push_back(unit);
    }
    void AddEmoticon(uint64_t userNo, int64_t timeMs, int index) {
        Replay::ReplayEmoticon emoticon;
        emoticon.UserNo = userNo;
        emoticon.UseTime = timeMs;
        emoticon.EmoticonIdx = index;
        emoticon.EmoticonTableNo = 1;
        // Grouped like the spawns: one entry for both users, made with the first emoticon.
        if (battle.EmoticonsByTeam.empty()) battle.EmoticonsByTeam.emplace_back().Team = 1;
        battle.EmoticonsByTeam.front().Emoticons.push_back(emoticon);
    }

    // Selects the replay as the record room does, for the signed-in `watcher` (0: nobody).
    void Select(uint64_t watcher = 0) {
        // Set on every call, 0 included, so no watcher from an earlier selection remains.
        krov::StorageUser::instance().SetUserNo(watcher);
        auto replay = std::make_shared<krov::ReplayData>();
        replay->SetRecordData(krov::RecordData(record));
        replay->SetBattleData(battle);
        krov::StorageReplay::instance().SetPlayReplayData(replay);
        // Mode and rule are read back from the converted record, so the storage and the stage
        // below get the same values. The reference stays good because `replay` lives to the end of
        // this function.
        const krov::RecordData& selected = replay->recordData();
        krov::StorageBattle& storage = krov::StorageBattle::instance();
        storage.SetBattleModeAndRule(selected.battleMode(), selected.battleRuleTableNo());
        storage.SetPlayMode(krov::PlayMode::REPLAY);
        storage.setIsEndDirection(false);
        krov::StageManager::instance().InitStage(krov::LadderTier::Prologue, selected.battleMode(),
                                                 selected.battleRuleTableNo());
    }
    // Starts the selected replay as the replay field root does.
    static void Load(krov::ReplayBattleManager& manager) {
        // The manager must already be initialized. It gets no field objects here, only nulls and
        // an empty list, and loading completes before mana, placements and map effects are set.
        manager.LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, {});
        manager.SetBattleMana(0.5f, 1.0f);
        manager.SetPlacementUnitList();
        manager.SetBattleMapEffectSpell();
    }
    // A test may name its own manager type to reach more of it; `Load` requires that it derive
    // from `ReplayBattleManager`.
    template <class Manager = krov::ReplayBattleManager>
    std::shared_ptr<Manager> Start(uint64_t watcher = 0) {
        Select(watcher);
        auto manager = krov::BattleManagerBase::Create<Manager>();
        // The battle its objects ask, as the battle controller makes its manager.
        krov::BattleFieldQueries::SetCurrent(manager.get());
        // Runs after the registration above, so objects that ask for the current battle during
        // initialization find this one.
        manager->InitializeBattleManager();
        Load(*manager);
        return manager;
    }

    // Both start empty for each test, since GoogleTest makes a new fixture object every time.
    // Change them before `Select` or `Start`, which pass them on.
    Replay::ReplayRecord record;
    Replay::ReplayBattle battle;
};

}  // namespace testsupport
