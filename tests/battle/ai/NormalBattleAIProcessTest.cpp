#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "battle/ai/NormalBattleAIProcess.h"
#include "battle/field/BattleController.h"
#include "battle/field/SingleBattleManager.h"
#include "battle/field/records/StageManager.h"
#include "engine/Log.h"
#include "framework/enums/MatchEnums.h"
#include "state/CardRecords.h"
#include "state/StorageBattle.h"
#include "tables/core/TableFixture.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

constexpr int kRule = 1;         // sample rule: lanes of 9, 11, 9 tiles, 0.5 mana a second
constexpr int kThreeLaneAI = 2;  // sample script: (lane, s, card) 2,1,104 2,4,105 1,7,106 3,9,107 2,12,108
constexpr int64_t kSecond = 10'000'000;

class TestSingleManager : public SingleBattleManager {
public:
    void SetTiles(LineType line, std::vector<TeamDirection> owners) { _tileList[line] = std::move(owners); }
};

struct Summon {
    LineType line;
    int tileNo;
    int cardTableNo;
    int64_t requestedAtTicks;
};

// A battle against the scripted opponent on the sample tables; every summon
// the opponent requests is recorded before the manager takes it.
class NormalBattleAITest : public testsupport::TableFixture {
protected:
    void SetUp() override {
        TableCustomDataManager::ClearTableCustomDataList();
        CopyRepositorySheets();
        BattleController::ClearBattleManagerFactories();
        BattleAIProcess::InstallNormalMaker([this](const BattleAIProcess::Setup& given) {
            BattleAIProcess::Setup setup = given;
            setup.requestSummon = [this, forward = given.requestSummon](uint64_t userNo, LineType line, int tile,
                                                                        const CardData* card, int64_t at) {
                if (refuseCount > 0) {
                    --refuseCount;
                    return false;
                }
                summons.push_back({line, tile, card->tableNo(), at - 1'000'000});
                return forward(userNo, line, tile, card, at);
            };
            auto made = std::make_unique<NormalBattleAIProcess>(setup);
            process = made.get();
            return made;
        });
    }
    void TearDown() override {
        BattleAIProcess::InstallNormalMaker(nullptr);
        BattleController::ClearBattleManagerFactories();
    }

    void Start(int aiTableNo) {
        StorageBattle& battle = StorageBattle::instance();
        battle.SetBattleModeAndRule(BattleModeType::LadderAI, kRule);
        battle.SetAIData(aiTableNo, "battle-token", false);
        battle.SetPlayMode(PlayMode::SINGLE);
        StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::LadderAI, kRule);
        manager = BattleManagerBase::Create<TestSingleManager>();
        manager->InitializeBattleManager();
        manager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, {101, 102, 103, 101});
        manager->SetBattleMana(0.5f, 1.0f);
        manager->SetPlacementUnitList();
        manager->SetBattleMapEffectSpell();
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            Step(0.1);
            // The opponent's units take tiles as they walk; the tests hold the owners they set.
            for (const auto& [line, owners] : heldTiles) manager->SetTiles(line, owners);
            manager->UpdateBattle();
        }
    }
    // Lane owners: the local player's end (index 0) up to `split`, the opponent's from there.
    static std::vector<TeamDirection> Split(int count, int split) {
        std::vector<TeamDirection> owners(static_cast<size_t>(count), TeamDirection::TEAM_LEFT);
        for (int i = split; i < count; ++i) owners[static_cast<size_t>(i)] = TeamDirection::TEAM_RIGHT;
        return owners;
    }

    std::map<LineType, std::vector<TeamDirection>> heldTiles;
    std::shared_ptr<TestSingleManager> manager;
    NormalBattleAIProcess* process = nullptr;
    std::vector<Summon> summons;
    int refuseCount = 0;
};

TEST_F(NormalBattleAITest, PlaysTheScriptOnItsLanesAtTheFrontOfItsOwnTiles) {
    Start(kThreeLaneAI);
    ASSERT_NE(process, nullptr);
    heldTiles = {{LineType::Top, Split(9, 5)}, {LineType::Middle, Split(11, 7)}, {LineType::Bottom, Split(9, 3)}};
    RunSeconds(24);
    ASSERT_GE(summons.size(), 5u);

    struct Expected {
        LineType line;
        int tileNo;
        int cardTableNo;
        int64_t dueTicks;
    };
    const Expected script[] = {{LineType::Middle, 7, 104, 1 * kSecond},
                               {LineType::Middle, 7, 105, 4 * kSecond},
                               {LineType::Top, 5, 106, 7 * kSecond},
                               {LineType::Bottom, 3, 107, 9 * kSecond},
                               {LineType::Middle, 7, 108, 12 * kSecond}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(summons[i].line, script[i].line);
        EXPECT_EQ(summons[i].tileNo, script[i].tileNo) << "the inner tile nearest the player that it owns";
        EXPECT_EQ(summons[i].cardTableNo, script[i].cardTableNo);
        EXPECT_GT(summons[i].requestedAtTicks, script[i].dueTicks + 2) << "due only after its time";
        EXPECT_LE(summons[i].requestedAtTicks, script[i].dueTicks + kSecond / 10 + 3) << "in the first step after it";
    }
    // The cycle starts again after the time the opponent needs for 5 mana (10 s) plus the first time.
    ASSERT_GE(summons.size(), 6u);
    EXPECT_EQ(summons[5].cardTableNo, 104);
    EXPECT_GT(summons[5].requestedAtTicks, 23 * kSecond);
    EXPECT_LE(summons[5].requestedAtTicks, 23 * kSecond + kSecond / 10 + 3);
    EXPECT_EQ(process->spawnOrder(), static_cast<int>(summons.size()));
}

TEST_F(NormalBattleAITest, KeepsItsManaAsBookkeepingOnly) {
    Start(kThreeLaneAI);
    RunSeconds(4.5);
    ASSERT_EQ(summons.size(), 2u) << "the manager takes the opponent's cards whatever its balance";
    EXPECT_FLOAT_EQ(process->useMana(), 3.0f + 5.0f);
    // 5 to start, +0.5 a second: 5.5 - 3 at 1 s, then 4 - 5 at 4 s overdraws by 1.
    EXPECT_NEAR(process->insufficientMana(), -1.0f, 0.06f);
    EXPECT_NEAR(process->dummyCurrentMana(), 0.25f, 0.06f) << "an overdraft leaves 0, then the balance grows again";
}

TEST_F(NormalBattleAITest, ARefusedSummonIsRetriedWithoutMovingTheScript) {
    Start(kThreeLaneAI);
    refuseCount = 3;
    engine::LogCapture log;
    RunSeconds(1.5);
    EXPECT_TRUE(log.Contains("[NormalBattleAIProcess] UpdateAIData, RequestSpawn failed."));
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].cardTableNo, 104) << "the refused card itself, tried again on later steps";
    EXPECT_GT(summons[0].requestedAtTicks, kSecond + kSecond / 10) << "three steps after it was first due";
}

TEST_F(NormalBattleAITest, ALaneWithoutAnOwnedInnerTilePassesTheCardOver) {
    Start(kThreeLaneAI);
    // Only the end tile of the middle lane is the opponent's: no inner tile to summon on.
    heldTiles = {{LineType::Top, Split(9, 5)}, {LineType::Middle, Split(11, 10)}};
    RunSeconds(7.5);
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].cardTableNo, 106);
    EXPECT_EQ(process->spawnOrder(), 3) << "both middle cards were passed over";
}

TEST_F(NormalBattleAITest, ABuildingWaitsForFourFurtherSummonsBeforeItsNextTurn) {
    Start(kThreeLaneAI);
    // The middle lane has no inner tile of the opponent's: only 106 (Top) and
    // the building 107 (Bottom) find a place.
    heldTiles = {{LineType::Top, Split(9, 5)}, {LineType::Middle, Split(11, 10)}, {LineType::Bottom, Split(9, 3)}};
    RunSeconds(32);  // the second cycle starts at 23 s: 106 is due at 29 s, 107 at 31 s
    std::vector<int> played;
    for (const Summon& summon : summons) played.push_back(summon.cardTableNo);
    EXPECT_EQ(played, (std::vector<int>{106, 107, 106})) << "one summon since the building is not enough";
    EXPECT_EQ(process->spawnOrder(), 9);
}

TEST_F(NormalBattleAITest, AnOpponentWithoutItsRowStaysUnsetAndSilent) {
    Start(kThreeLaneAI);
    engine::LogCapture log;
    BattleAIProcess::Setup setup{StorageBattle::instance().GetUserData(1), 99, nullptr, nullptr,
                                 [this](uint64_t, LineType, int, const CardData*, int64_t) {
                                     summons.push_back({});
                                     return true;
                                 }};
    NormalBattleAIProcess orphan(setup);
    EXPECT_TRUE(log.Contains("[NormalBattleAIProcess] no opponent row, rule or user. aiTableNo= 99"));
    orphan.SetInGameBattleInfoData();
    EXPECT_FALSE(orphan.isAISetting());
    orphan.UpdateAIData(kSecond, 100 * kSecond, 1.0f, false);
    EXPECT_TRUE(summons.empty());
}

}  // namespace
