#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <tuple>

#include "AIBattleFixture.h"
#include "battle/ai/BattleAIRecords.h"
#include "battle/field/WorldRaidBattleManager.h"
#include "battle/objects/InGameUnitData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/UnitTables.h"
#include "tables/indexes/TableCustomDataManager.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "state/records/battleobjects/UnitStatData.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

class NormalBattleAITest : public testsupport::AIBattleFixture {};

TEST_F(NormalBattleAITest, ScriptTimesAddUpInTicksAfterTheirWholeSeconds) {
    // A script of three cards.
    EditRow("tabledata/703_TutorialAI", kThreeLaneAI,
            {{"summonTime1", "5"}, {"summonTime2", "8"}, {"summonTime3", "14"}, {"unitNoLink4", "-1"},
             {"unitNoLink5", "-1"}});
    Start(kThreeLaneAI);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->nextSpawnTimeTicks(), 5 * kSecond + 3);
    EXPECT_EQ(process->aiAdjustingStartManaTimeTicks(), 10 * kSecond) << "the time 0.5 mana a second takes for 5";
    const int64_t due[] = {8 * kSecond + 3, 14 * kSecond + 3, 14 * kSecond + 3 + 10 * kSecond + 5 * kSecond};
    for (int64_t expected : due) {
        process->SetNextSpawnTimeWithNormally(false);
        EXPECT_EQ(process->nextSpawnTimeTicks(), expected);
    }
}

TEST_F(NormalBattleAITest, SpeedAndTheBurningPhaseDivideTheIntervalsInTicks) {
    struct Case {
        const char* speed;
        bool burning;
        int64_t interval;
    };
    // One second of script: 10,000,000 ticks divided in single precision;
    // a speed of 0 or below plays the script at its own pace.
    const Case cases[] = {{"1", false, kSecond},        {"2", false, kSecond / 2},  {"2", true, kSecond / 4},
                          {"3", false, 3'333'333},      {"1.5", false, 6'666'666},  {"0", false, kSecond},
                          {"-2", false, kSecond}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + (c.burning ? " burning" : ""));
        Reset();
        CopyRepositorySheet("tabledata/703_TutorialAI");
        EditRow("tabledata/703_TutorialAI", kThreeLaneAI,
                {{"aICostSpeed", c.speed}, {"summonTime1", "0"}, {"summonTime2", "1"}});
        Start(kThreeLaneAI);
        ASSERT_NE(process, nullptr);
        const int64_t before = process->nextSpawnTimeTicks();
        process->SetNextSpawnTimeWithNormally(c.burning);
        EXPECT_EQ(process->nextSpawnTimeTicks() - before, c.interval);
    }
}

// A rule without a mana gain would make infinite times of ticks: the cycle
// then never starts again, a burning phase without its rate (or with one
// below 0, which would run the script backwards) keeps the script's pace,
// and returned mana brings nothing forward. A burning phase
// that gains mana where the normal one gains none is infinitely faster.
TEST_F(NormalBattleAITest, ARuleWithoutAManaRateNeverTurnsAnInfiniteTimeIntoTicks) {
    struct Case {
        const char* increaseMana;
        const char* burningIncreaseMana;
        bool burning;
        bool cycleRestarts;
        int64_t interval;  // of one second of script
    };
    const Case cases[] = {{"0", "1", false, false, kSecond}, {"0", "1", true, false, 0},
                          {"0.5", "0", true, true, kSecond}, {"0", "0", true, false, kSecond},
                          {"0.5", "-1", true, true, kSecond}};
    class Returning : public InGameUnitData {
    public:
        void Return() { _destroyType = Protocol::DestroyType::RETURN_MANA; }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.increaseMana) + " / " + c.burningIncreaseMana + (c.burning ? " burning" : ""));
        Reset();
        // The battle rules are read through the stage index, which keeps what it read.
        TableCustomDataManager::ClearTableCustomDataList();
        CopyRepositorySheets();
        SetFunction(1, AIFunctionType::ManaReturn, true);
        EditRow("tabledata/250_BattleRule", kRule,
                {{"increaseMana", c.increaseMana}, {"burningIncreaseMana", c.burningIncreaseMana}});
        EditRow("tabledata/703_TutorialAI", kThreeLaneAI, {{"summonTime1", "0"}, {"summonTime2", "1"}});
        Start(kThreeLaneAI);
        ASSERT_NE(process, nullptr);
        RunSeconds(0.1);  // binds the sides
        EXPECT_EQ(process->aiAdjustingStartManaTimeTicks() == std::numeric_limits<int64_t>::max(), !c.cycleRestarts);
        const int64_t before = process->nextSpawnTimeTicks();
        process->SetNextSpawnTimeWithNormally(c.burning);
        EXPECT_EQ(process->nextSpawnTimeTicks() - before, c.interval);

        const UnitSpawnData spawn = UnitSpawn(OpponentNo(), 900, 104, LineType::Middle, 8, kSecond);
        auto unit = InGameSummonDataBase::Create<Returning>(manager->fieldUnitList(), 900, spawn, 0,
                                                             StageManager::instance().convertTileSize(), 0);
        unit->Return();
        const int64_t due = process->nextSpawnTimeTicks();
        const float mana = process->dummyCurrentMana();
        process->DestroyUnit(*unit, c.burning);
        if (std::string(c.burning ? c.burningIncreaseMana : c.increaseMana) == "0") {
            EXPECT_EQ(process->nextSpawnTimeTicks(), due) << "no rate: nothing comes forward";
        }
        EXPECT_FLOAT_EQ(process->dummyCurrentMana(), mana + 2) << "the mana still comes back";
    }
}

TEST_F(NormalBattleAITest, TheFirstSummonWaitsUntilHalfASecondHasPassed) {
    EditRow("tabledata/703_TutorialAI", kThreeLaneAI, {{"summonTime1", "0"}});
    Start(kThreeLaneAI);
    heldTiles = {{LineType::Middle, Split(11, 7)}};
    EXPECT_FALSE(process->IsMinimumSpawnCoolTimeOver(5'000'000)) << "strictly more than 0.5 s";
    EXPECT_TRUE(process->IsMinimumSpawnCoolTimeOver(5'000'001));
    RunSeconds(1);
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_GT(summons[0].requestedAtTicks, 5'000'000);
    EXPECT_LE(summons[0].requestedAtTicks, 5'500'000);
}

TEST_F(NormalBattleAITest, UnitsStandOnTheTilesTheirLaneAllows) {
    Start(kThreeLaneAI);
    heldTiles = {{LineType::Top, Split(9, 5)}, {LineType::Middle, Split(11, 7)}, {LineType::Bottom, Split(9, 3)}};
    RunSeconds(13);
    std::set<int> middleTiles;
    for (const Summon& summon : summons) {
        SCOPED_TRACE(summon.cardTableNo);
        if (summon.cardTableNo == 108) {
            // Its footprint 7 to 10 runs past the bottom lane's 9 tiles: the
            // opponent's middle tiles and bottom tiles 7 and 8 carry it.
            EXPECT_EQ(summon.line, LineType::Middle);
            EXPECT_EQ(summon.tileNo, 8);
            continue;
        }
        if (summon.line == LineType::Middle) {
            // The player holds more inner tiles of the middle (1-6) than the
            // opponent (7-9): the back half of its tiles.
            EXPECT_TRUE(summon.tileNo == 8 || summon.tileNo == 9) << summon.tileNo;
            middleTiles.insert(summon.tileNo);
        }
        if (summon.line == LineType::Top) {
            EXPECT_EQ(summon.tileNo, 5) << "an even top leads to the front";
        }
    }
    // 107 finds no ground (it is proposed on lane 3); 108's pair (Middle
    // and Bottom) has one footprint, where the bottom lane has ended.
    EXPECT_EQ(OpponentCards(), (std::vector<int>{104, 105, 106, 108}));
    EXPECT_EQ(process->spawnOrder(), 5);
}

TEST_F(NormalBattleAITest, AGivenUpCardMovesTheNextDueTimeByTheDifferenceAndIsKept) {
    SetFunction(1, AIFunctionType::SummonGiveUp, true);
    Start(kThreeLaneAI);
    // No inner middle tile is the opponent's: both middle cards have no place.
    heldTiles = {{LineType::Top, Split(9, 5)}, {LineType::Middle, Split(11, 10)}};
    RunSeconds(3.5);
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].cardTableNo, 106);
    EXPECT_GT(summons[0].requestedAtTicks, 3 * kSecond) << "1 s, then +(3 - 1) for 104, +(3 - 3) for 105";
    EXPECT_LE(summons[0].requestedAtTicks, 3 * kSecond + kSecond / 10);
    ASSERT_EQ(process->spellKeepingDictionary().size(), 2u);
    EXPECT_EQ(process->spellKeepingDictionary()[0].second, 1 * kSecond) << "104 owes its own interval";
    EXPECT_EQ(process->spellKeepingDictionary()[1].second, 3 * kSecond);
}

// The trace tells in whole seconds how far the next due time moved: by
// 3 - 1 s for 104, by 3 - 3 s for 105.
TEST_F(NormalBattleAITest, AGivenUpCardTracesHowFarTheNextDueTimeMoved) {
    SetFunction(1, AIFunctionType::SummonGiveUp, true);
    Start(kThreeLaneAI);
    heldTiles = {{LineType::Top, Split(9, 5)}, {LineType::Middle, Split(11, 10)}};
    engine::LogCapture log;
    RunSeconds(3.5);
    const std::string line =
        "[NormalBattleAIProcess] UpdateAIData, Can't find summon able place. Reduce next summon time tick. "
        "deltaTime(Sec)= ";
    std::vector<std::string> traced;
    for (const engine::LogLine& logged : log.Lines())
        if (logged.text.rfind(line, 0) == 0) traced.push_back(logged.text);
    EXPECT_EQ(traced, (std::vector<std::string>{line + "2", line + "0"}));
}

TEST_F(NormalBattleAITest, WithoutGiveUpACardWithoutAPlaceIsPassedOver) {
    SetFunction(1, AIFunctionType::SummonGiveUp, false);
    Start(kThreeLaneAI);
    heldTiles = {{LineType::Top, Split(9, 5)}, {LineType::Middle, Split(11, 10)}};
    RunSeconds(7.5);
    EXPECT_EQ(OpponentCards(), (std::vector<int>{106}));
    EXPECT_EQ(process->spawnOrder(), 3);
    EXPECT_TRUE(process->spellKeepingDictionary().empty());
}

TEST_F(NormalBattleAITest, AFunctionIsOnExactlyWhereItsRowSwitchesItOnWhateverItsNumber) {
    // Three slots of row 1 name types past the known ones, switched on and off like any.
    EditRow("tabledata/705_AIFunction", 1,
            {{"aIFunctionType22", "70"}, {"aIFunctionActivateType22", "1"}, {"aIFunctionType23", "100"},
             {"aIFunctionActivateType23", "0"}, {"aIFunctionType24", "63"}, {"aIFunctionActivateType24", "1"}});
    Start(kThreeLaneAI);
    ASSERT_NE(process, nullptr);
    const struct {
        int type;
        bool on;
    } cases[] = {{1, true},  {13, true},   {14, false}, {17, false}, {28, true}, {0, false},
                 {63, true}, {64, false}, {70, true},  {100, false}, {99, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(process->IsAIFunctionActivate(static_cast<AIFunctionType>(c.type)), c.on) << c.type;
}

TEST_F(NormalBattleAITest, ARefusedSummonIsLoggedAndRetriedWithoutMovingTheScript) {
    Start(kThreeLaneAI);
    heldTiles = {{LineType::Middle, Split(11, 7)}};
    refuseCount = 3;
    engine::LogCapture log;
    RunSeconds(1.5);
    EXPECT_TRUE(log.Contains("[NormalBattleAIProcess] UpdateAIData, RequestSpawn failed."));
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].cardTableNo, 104) << "the refused card itself, tried again on later steps";
    EXPECT_GT(summons[0].requestedAtTicks, kSecond + kSecond / 10);
    EXPECT_EQ(process->spawnOrder(), 1);
}

TEST_F(NormalBattleAITest, KeepsItsManaAsBookkeepingOnly) {
    Start(kThreeLaneAI);
    heldTiles = {{LineType::Middle, Split(11, 7)}};
    RunSeconds(4.5);
    ASSERT_EQ(summons.size(), 2u) << "the manager takes the opponent's cards whatever its balance";
    EXPECT_FLOAT_EQ(process->useMana(), 3.0f + 5.0f);
    EXPECT_NEAR(process->insufficientMana(), -1.0f, 0.06f);
    EXPECT_NEAR(process->dummyCurrentMana(), 0.25f, 0.06f) << "an overdraft leaves 0, then the balance grows again";
}

TEST_F(NormalBattleAITest, BuildingsAndSpellsWaitForFourFurtherSummons) {
    Start(kThreeLaneAI);
    InGameDeckData& deck = *process->aiUserData()->inGameUserData()->inGameDeckData();
    const auto building = deck.GetCard(107);
    const auto unit = deck.GetCard(104);
    ASSERT_TRUE(building && unit);
    ASSERT_TRUE(process->RequestSpawn(OpponentNo(), 0, LineType::Top, 3, *building, kSecond, true));
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(process->IsCardSpawnAble(*building)) << k;
        ASSERT_TRUE(process->RequestSpawn(OpponentNo(), 0, LineType::Top, 3, *unit, kSecond, true));
    }
    EXPECT_FALSE(process->IsCardSpawnAble(*building));
    ASSERT_TRUE(process->RequestSpawn(OpponentNo(), 0, LineType::Top, 3, *unit, kSecond, true));
    EXPECT_TRUE(process->IsCardSpawnAble(*building));
}

TEST_F(NormalBattleAITest, APauseSuspendsSummonsAndMakesTheNextCardDueWhenItRunsOut) {
    Start(kThreeLaneAI);
    heldTiles = {{LineType::Middle, Split(11, 7)}};
    process->SetAddSpawnPauseTime(3.0f);
    EXPECT_EQ(process->spawnPauseTimeTicks(), 3 * kSecond);
    RunSeconds(2.9);
    EXPECT_TRUE(summons.empty());
    RunSeconds(0.3);
    EXPECT_EQ(process->spawnPauseTimeTicks(), 0);
    ASSERT_EQ(summons.size(), 1u) << "due at once after the pause";
    EXPECT_LE(summons[0].requestedAtTicks, 3 * kSecond + kSecond / 10 + 1);
}

TEST_F(NormalBattleAITest, AReturnedUnitBringsTheNextSummonForwardByItsManaOverTheRate) {
    SetFunction(1, AIFunctionType::ManaReturn, true);
    Start(kThreeLaneAI);
    heldTiles = {{LineType::Middle, Split(11, 7)}};
    RunSeconds(1.2);
    ASSERT_EQ(summons.size(), 1u);
    // The opponent's own unit leaves the field by returning its mana (2).
    class Returning : public InGameUnitData {
    public:
        void Return() { _destroyType = Protocol::DestroyType::RETURN_MANA; }
    };
    const UnitSpawnData spawn = UnitSpawn(OpponentNo(), 900, 104, LineType::Middle, 8, kSecond);
    auto unit = InGameSummonDataBase::Create<Returning>(manager->fieldUnitList(), 900, spawn, 0,
                                                         StageManager::instance().convertTileSize(), 0);
    unit->Return();
    const int64_t before = process->nextSpawnTimeTicks();
    process->DestroyUnit(*unit, false);
    EXPECT_EQ(before - process->nextSpawnTimeTicks(), 4 * kSecond);
    EXPECT_EQ(process->aiInGameBattleInfoData()->GetWarfUnitCount(LineType::Middle), 1);
}

// Four player units leave the Top and Bottom lanes between two comparisons:
// one emoticon goes out, for Top, unless they left by returning their mana,
// which the warf counts make up for; any other way of leaving counts as lost.
TEST_F(NormalBattleAITest, AShrinkingLaneSendsOneEmoticonUnlessItsUnitsReturnedTheirMana) {
    struct Case {
        Protocol::DestroyType destroyType;
        std::vector<int> sent;
    };
    const Case cases[] = {{Protocol::DestroyType::NONE_DT, {4}},
                          {Protocol::DestroyType::FUSION_TARGET, {4}},
                          {Protocol::DestroyType::RETURN_MANA, {}}};
    class Leaving : public InGameUnitData {
    public:
        void Leave(Protocol::DestroyType type) { _destroyType = type; }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.destroyType));
        Reset();
        CopyRepositorySheet("tabledata/705_AIFunction");
        for (AIFunctionType type : {AIFunctionType::RandomEmoji, AIFunctionType::ReservationStartEmoji,
                                    AIFunctionType::ReservationEndEmoji, AIFunctionType::SituationAIDestroyEmoji,
                                    AIFunctionType::SituationUserDestroyEmoji})
            SetFunction(1, type, false);
        SetFunction(1, AIFunctionType::SituationUnitDiminishEmoji, true);
        EditRow("tabledata/705_AIFunction", 1,
                {{"situationUnitDestroyUpdateTime", "1"}, {"situationUnitDestroyPercentage", "0.3"},
                 {"userUnitDiminishEmojiData", "4"}, {"aIUnitDiminishEmojiData", "5"}});
        Start(kThreeLaneAI);
        RunSeconds(0.1);
        const uint64_t me = StorageBattle::instance().myUserNo();
        std::vector<uint64_t> added;
        for (LineType line : {LineType::Top, LineType::Bottom})
            for (int k = 0; k < 4; ++k) {
                const uint64_t seq = 900 + added.size();
                ASSERT_TRUE(manager->AddUnit(UnitSpawn(me, seq, 101, line, 1, 0)));
                added.push_back(seq);
            }
        std::vector<int> sent;
        manager->receiveEmoticonCallBack([&](uint64_t, int, int index) { sent.push_back(index); });
        ASSERT_TRUE(process->BattleAIProcess::UpdateAIData(500'000, 20 * kSecond, 0, false));
        ASSERT_EQ(process->userInGameBattleInfoData()->GetPreviousUnitCount(LineType::Top), 5);
        ASSERT_TRUE(sent.empty()) << "the lanes grew";
        for (uint64_t seq : added) {
            const LineType line = seq < 904 ? LineType::Top : LineType::Bottom;
            auto gone = InGameSummonDataBase::Create<Leaving>(manager->fieldUnitList(), seq,
                                                              UnitSpawn(me, seq, 101, line, 1, 0), 0,
                                                              StageManager::instance().convertTileSize(), 0);
            gone->Leave(c.destroyType);
            manager->RemoveObject(seq);
            process->DestroyUnit(*gone, false);
        }
        const int warf = c.destroyType == Protocol::DestroyType::RETURN_MANA ? 4 : 0;
        EXPECT_EQ(process->userInGameBattleInfoData()->GetWarfUnitCount(LineType::Top), warf);
        EXPECT_EQ(process->userInGameBattleInfoData()->GetWarfUnitCount(LineType::Bottom), warf);
        ASSERT_TRUE(process->BattleAIProcess::UpdateAIData(500'000, 22 * kSecond, 0, false));
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(process->userInGameBattleInfoData()->GetWarfUnitCount(LineType::Top), 0)
            << "each comparison starts the warf counts again";
        EXPECT_EQ(process->userInGameBattleInfoData()->GetPreviousUnitCount(LineType::Top), 1);
    }
}

TEST_F(NormalBattleAITest, MissingRowsAreReportedAndLeaveTheOpponentInert) {
    Start(kThreeLaneAI);
    engine::LogCapture log;
    BattleAIPlayer::Setup setup{process->aiUserData(), 99, nullptr, nullptr,
                                [this](uint64_t, LineType, int, const CardData*, int64_t) {
                                    summons.push_back({});
                                    return true;
                                },
                                manager.get()};
    NormalBattleAIProcess noRow(setup);
    EXPECT_TRUE(log.Contains("[BattleAIProcess] BattleAIProcess, _aiTableData is null. TableNo= 99"));
    // Made without the side it plays: it has no field to read.
    BattleAIPlayer::Setup unwired = setup;
    unwired.aiTableNo = kThreeLaneAI;
    unwired.battleUser = nullptr;
    NormalBattleAIProcess noUser(unwired);
    EXPECT_TRUE(log.Contains("[BattleAIProcess] BattleAIProcess, no battle user, tiles or manager. TableNo= 2"));

    EditRow("tabledata/703_TutorialAI", kThreeLaneAI, {{"aIFunctionData", "77"}});
    Reset();
    setup.aiTableNo = kThreeLaneAI;
    NormalBattleAIProcess noFunction(setup);
    EXPECT_TRUE(log.Contains("[BattleAIProcess] BattleAIProcess, _aiFunctionTableData is null. TableNo= 77"));
    for (NormalBattleAIProcess* orphan : {&noRow, &noFunction, &noUser}) {
        // The manager asks an unbound process to bind at every step: one
        // that never made its sides' records asks for none of them.
        for (int step = 0; step < 3; ++step) orphan->SetInGameBattleInfoData();
        EXPECT_FALSE(orphan->isAISetting());
        EXPECT_FALSE(orphan->UpdateAIData(kSecond, 100 * kSecond, 1.0f, false));
    }
    EXPECT_FALSE(log.Contains("_inGameBattleInfoDataDictionary not contain key"));
    EXPECT_TRUE(summons.empty());
}

// Made, the opponent holds the battle's mode and rule rows as the stage index gave them.
TEST_F(NormalBattleAITest, TheOpponentHoldsTheBattlesModeAndRuleRows) {
    Start(kThreeLaneAI);
    ASSERT_NE(process, nullptr);
    ASSERT_NE(process->currentBattleRuleTableData(), nullptr);
    EXPECT_EQ(process->currentBattleRuleTableData(), StageManager::instance().curBattleRuleTableData());
    EXPECT_EQ(process->currentBattleRuleTableData()->no(), kRule);
    ASSERT_NE(process->currentBattleModeData(), nullptr);
    EXPECT_EQ(process->currentBattleModeData(), StageManager::instance().curBattleModeData());
}

// The unit and the building finders answer no place where the opponent has
// nothing to place by: before its first step binds its sides it has no lane
// records to read, even where every tile is unowned and so free to a side not
// yet known; and a card whose first unit names no row of the unit table has no reach.
TEST_F(NormalBattleAITest, WithNothingToPlaceByTheFindersAnswerNoPlace) {
    for (const bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "a card without its unit row" : "not yet bound");
        Reset();
        CopyRepositorySheets();
        if (bound)
            for (int card : {104, 107}) EditRow("tabledata/51_Card", card, {{"unitLink1", "9999"}});
        Start(kThreeLaneAI);
        if (bound) RunSeconds(0.1);
        ASSERT_EQ(process->isAISetting(), bound);
        for (LineType lane : kLanes)
            manager->SetTiles(lane, std::vector<TeamDirection>(lane == LineType::Middle ? 11 : 9, TeamDirection::NONE_TD));
        const CardData unit(9000, 104, 1, 1, 0, 0, 0, 0);
        const CardData building(9001, 107, 1, 1, 0, 0, 0, 0);
        ASSERT_NE(unit.cardTableData(), nullptr);
        ASSERT_NE(building.cardTableData(), nullptr);
        const TableUnitData* row = TableUnit::GetData(unit.cardTableData()->unitLinkList().front());
        ASSERT_EQ(row == nullptr, bound);
        bool priority = true;
        LineType line = LineType::Top;
        int tile = 5;
        process->GetUnitSummonPosition(unit, LineType::NONE, false, priority, line, tile);
        EXPECT_EQ(std::make_tuple(line, tile, priority), std::make_tuple(LineType::NONE, 0, false)) << "a unit";
        line = LineType::Top;
        tile = 5;
        process->GetBuildingSummonPosition(building, LineType::NONE, false, line, tile);
        EXPECT_EQ(std::make_tuple(line, tile), std::make_tuple(LineType::NONE, 0)) << "a building";
        if (row) {
            EXPECT_EQ(process->GetSummonLineByCheckLineCondition(LineType::Middle, *unit.cardTableData(), *row, 0, 0.5f),
                      0);
        }
    }
}

TEST_F(NormalBattleAITest, ScriptListsOfDifferentLengthsPlayOnlyWhatTheyShare) {
    // Skipped cells: four times and lanes for five cards.
    EditRow("tabledata/703_TutorialAI", kThreeLaneAI, {{"summonTime5", "-1"}, {"summonLine5", "-1"}});
    engine::LogCapture log;
    Start(kThreeLaneAI);
    EXPECT_TRUE(log.Contains("the script lists differ in length"));
    heldTiles = {{LineType::Top, Split(9, 5)}, {LineType::Middle, Split(11, 7)}};
    RunSeconds(21);
    EXPECT_EQ(OpponentCards(), (std::vector<int>{104, 105, 106, 104}))
        << "a cycle of the four shared entries (the building on lane 3 finds no place), 108 never";
}

TEST_F(NormalBattleAITest, AClosedLaneCountsAsFallenForBothSidesWithoutAnEmoticon) {
    EditRow("tabledata/703_TutorialAI", kThreeLaneAI, {{"topLine", "0"}});
    SetFunction(1, AIFunctionType::SituationUserDestroyEmoji, true);
    SetFunction(1, AIFunctionType::SituationAIDestroyEmoji, true);
    SetFunction(1, AIFunctionType::RandomEmoji, false);
    SetFunction(1, AIFunctionType::ReservationStartEmoji, false);
    Start(kThreeLaneAI);
    int emoticons = 0;
    manager->receiveEmoticonCallBack([&](uint64_t, int, int) { ++emoticons; });
    RunSeconds(0.2);
    EXPECT_TRUE(process->aiInGameBattleInfoData()->IsPlacementDestoryed(LineType::Top));
    EXPECT_TRUE(process->userInGameBattleInfoData()->IsPlacementDestoryed(LineType::Top));
    EXPECT_FALSE(process->userInGameBattleInfoData()->IsPlacementDestoryed(LineType::Bottom));
    EXPECT_EQ(emoticons, 0);
}

TEST_F(NormalBattleAITest, EmoticonsGoOutAsTheirReservationsAndTheRandomListSay) {
    SetFunction(1, AIFunctionType::ReservationStartEmoji, true);
    SetFunction(1, AIFunctionType::ReservationEndEmoji, false);
    SetFunction(1, AIFunctionType::SituationUnitDiminishEmoji, false);
    SetFunction(1, AIFunctionType::RandomEmoji, true);
    EditRow("tabledata/705_AIFunction", 1,
            {{"reservationStartTime", "1"}, {"reservationStartEmojiData", "2"}, {"randomEmojiData1", "8"},
             {"randomEmojiData2", "8"}, {"randomEmojiData3", "8"}, {"randomEmojiData4", "8"}, {"randomEmojiData5", "8"}});
    Start(kThreeLaneAI);
    std::vector<int> sent;
    manager->receiveEmoticonCallBack([&](uint64_t userNo, int, int index) {
        EXPECT_EQ(userNo, OpponentNo());
        sent.push_back(index);
    });
    RunSeconds(30);
    EXPECT_EQ(sent, (std::vector<int>{2})) << "the start reservation once; a random list of only 8 sends nothing";
}

// The raid's boss side plays the same opponent but never talks: neither its
// reservations nor its random emoticons reach the battle, while the
// single-battle opponent of the same row sends both.
TEST_F(NormalBattleAITest, TheRaidsOpponentSendsNoEmoticon) {
    SetFunction(1, AIFunctionType::ReservationStartEmoji, true);
    SetFunction(1, AIFunctionType::RandomEmoji, true);
    EditRow("tabledata/705_AIFunction", 1,
            {{"reservationStartTime", "1"}, {"reservationStartEmojiData", "2"}, {"randomEmojiActivateTime", "3"},
             {"randomEmojiData1", "4"}});
    for (const bool raid : {false, true}) {
        SCOPED_TRACE(raid ? "world raid" : "single battle");
        std::vector<int> sent;
        const auto hear = [&](uint64_t, int, int index) { sent.push_back(index); };
        if (!raid) {
            Start(kThreeLaneAI);
            manager->receiveEmoticonCallBack(hear);
            RunSeconds(10);
            EXPECT_FALSE(sent.empty());
            continue;
        }
        constexpr int kRaidRule = 3;
        StorageBattle& battle = StorageBattle::instance();
        battle.SetBattleModeAndRule(BattleModeType::WorldRaid, kRaidRule);
        battle.SetAIData(1, "raid-token", false);
        battle.SetPlayMode(PlayMode::WORLD_RAID);
        StageManager::instance().InitStage(LadderTier::Prologue, BattleModeType::WorldRaid, kRaidRule);
        process = nullptr;
        const auto raidManager = BattleManagerBase::Create<WorldRaidBattleManager>();
        BattleFieldQueries::SetCurrent(raidManager.get());
        raidManager->InitializeBattleManager();
        raidManager->LoadingComplete(nullptr, nullptr, nullptr, nullptr, nullptr, {101, 102});
        ASSERT_NE(process, nullptr) << "the raid has its opponent";
        raidManager->receiveEmoticonCallBack(hear);
        for (int tenth = 0; tenth < 100; ++tenth) {
            Step(0.1);
            raidManager->UpdateBattle();
        }
        EXPECT_TRUE(process->isAISetting()) << "the opponent played the raid";
        EXPECT_TRUE(sent.empty());
        BattleFieldQueries::SetCurrent(nullptr);
    }
}

// A battle of 180 s: the end reservation falls due 180 s less its time.
TEST_F(NormalBattleAITest, ReservationsGoOutWhenDueInTimeOrderAndTogetherInListOrder) {
    struct Case {
        const char* startTime;
        const char* endTime;
        std::vector<std::pair<int, double>> sent;  // emoticon, due second
    };
    const Case cases[] = {{"1", "170", {{2, 1}, {3, 10}}},
                          {"12", "175", {{3, 5}, {2, 12}}},
                          {"4", "176", {{2, 4}, {3, 4}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startTime) + " / " + c.endTime);
        Reset();
        CopyRepositorySheet("tabledata/705_AIFunction");
        for (AIFunctionType type : {AIFunctionType::ReservationStartEmoji, AIFunctionType::ReservationEndEmoji})
            SetFunction(1, type, true);
        for (AIFunctionType type : {AIFunctionType::RandomEmoji, AIFunctionType::SituationUnitDiminishEmoji,
                                    AIFunctionType::SituationAIDestroyEmoji, AIFunctionType::SituationUserDestroyEmoji})
            SetFunction(1, type, false);
        EditRow("tabledata/705_AIFunction", 1,
                {{"reservationStartTime", c.startTime}, {"reservationStartEmojiData", "2"},
                 {"reservationEndTime", c.endTime}, {"reservationEndEmojiData", "3"}});
        Start(kThreeLaneAI);
        std::vector<std::pair<int, int>> sent;  // emoticon, tenth of a second it went out in
        int tenth = 0;
        manager->receiveEmoticonCallBack([&](uint64_t, int, int index) { sent.emplace_back(index, tenth); });
        for (; tenth < 150; ++tenth) RunSeconds(0.1);
        ASSERT_EQ(sent.size(), c.sent.size());
        for (size_t k = 0; k < sent.size(); ++k) {
            EXPECT_EQ(sent[k].first, c.sent[k].first) << k;
            EXPECT_NEAR(sent[k].second, c.sent[k].second * 10, 1.5) << k;
        }
    }
}

// Each side's record holds that side's guardians on the outer lanes and its camp on the middle one.
TEST_F(NormalBattleAITest, EachRecordHoldsItsSidesPlacementOfEachLaneAndNoneElsewhere) {
    Start(kThreeLaneAI);
    RunSeconds(0.1);
    struct Lane {
        LineType line;
        UnitSummonType kind;
    };
    const Lane lanes[] = {{LineType::Top, UnitSummonType::Guardian},
                          {LineType::Middle, UnitSummonType::Camp},
                          {LineType::Bottom, UnitSummonType::Guardian}};
    for (auto* record : {process->aiInGameBattleInfoData(), process->userInGameBattleInfoData()}) {
        SCOPED_TRACE(EnumName(record->teamDirection()));
        for (const Lane& lane : lanes) {
            const auto* placement = record->GetPlacementInGameObjDataBase(lane.line);
            ASSERT_NE(placement, nullptr) << EnumName(lane.line);
            EXPECT_EQ(placement->summonType(), lane.kind);
            EXPECT_EQ(placement->curLine(), lane.line);
            EXPECT_EQ(placement->teamDirection(), record->teamDirection());
        }
        for (LineType other : {LineType::NONE, LineType::Count})
            EXPECT_EQ(record->GetPlacementInGameObjDataBase(other), nullptr) << EnumName(other);
    }
}

// An opposing unit held at the opponent's camp, then gone.
TEST_F(NormalBattleAITest, TheScanGivesRunningAggroPointsAndForgetsTheUnseen) {
    Start(kThreeLaneAI);
    RunSeconds(0.1);
    const auto unit = manager->AddUnit(UnitSpawn(StorageBattle::instance().myUserNo(), 900, 104, LineType::Middle, 1, 0));
    ASSERT_TRUE(unit);
    const uint64_t seq = unit->objSeqNo();
    auto* camp = process->aiInGameBattleInfoData()->GetPlacementInGameObjDataBase(LineType::Middle);
    ASSERT_NE(camp, nullptr);
    unit->SetPositionX(camp->curPositionX());
    std::vector<int> points;
    for (int scan = 0; scan < 3; ++scan) {
        ASSERT_TRUE(process->BattleAIProcess::UpdateAIData(5'000'000, (20 + scan) * kSecond, 0, false));
        points.push_back(process->GetUnitAggroPoint(seq));
    }
    EXPECT_EQ(points, (std::vector<int>{25, 50, 75})) << "inside the camp's reach: 25 a scan, as a running total";
    EXPECT_EQ(process->GetLineAggroPoint(LineType::Middle), 75);
    EXPECT_EQ(process->GetLineNearUnitSeqList(LineType::Middle), (std::vector<uint64_t>{seq}));
    manager->RemoveObject(seq);
    ASSERT_TRUE(process->BattleAIProcess::UpdateAIData(5'000'000, 23 * kSecond, 0, false));
    EXPECT_EQ(process->GetUnitAggroPoint(seq), 0) << "an unseen unit's entry is removed";
    EXPECT_EQ(process->GetLineAggroPoint(LineType::Middle), 0);
}

// Opposing units around the opponent's Top guardian (reach 6): inside its
// reach 25 points and near; at exactly its reach what their own reach gives,
// 50 (and near) from a reach of 6.5, else 1. A lane whose opponent placement
// has fallen gathers no points and no near units.
TEST_F(NormalBattleAITest, TheScanScoresByReachWithTheExactReachOutsideAndSkipsFallenLanes) {
    Start(kThreeLaneAI);
    RunSeconds(0.1);
    const uint64_t me = StorageBattle::instance().myUserNo();
    const int tile = StageManager::instance().convertTileSize();
    const auto* guardian = process->aiInGameBattleInfoData()->GetPlacementInGameObjDataBase(LineType::Top);
    ASSERT_NE(guardian, nullptr);
    ASSERT_FLOAT_EQ(guardian->tableUnitData()->attackReach(), 6.0f);
    struct Placed {
        uint64_t seq;
        int cardTableNo;  // 101: reach 0.8; 105: reach 6.5
        int distance;
        int points;
        bool near;
    };
    const Placed placed[] = {{900, 101, 6 * tile - 1, 25, true},
                             {901, 101, 6 * tile, 1, false},
                             {902, 105, 6 * tile, 50, true},
                             {903, 105, 7 * tile, 1, false}};
    std::vector<uint64_t> near;
    for (const Placed& p : placed) {
        const auto unit = manager->AddUnit(UnitSpawn(me, p.seq, p.cardTableNo, LineType::Top, 1, 0));
        ASSERT_TRUE(unit);
        unit->SetPositionX(guardian->curPositionX() - p.distance);
        if (p.near) near.push_back(p.seq);
    }
    const auto* fallen = process->aiInGameBattleInfoData()->GetPlacementInGameObjDataBase(LineType::Bottom);
    ASSERT_NE(fallen, nullptr);
    const auto inReach = manager->AddUnit(UnitSpawn(me, 910, 105, LineType::Bottom, 1, 0));
    ASSERT_TRUE(inReach);
    inReach->SetPositionX(fallen->curPositionX());
    manager->OpenWarf(process->aiTeamDirection(), LineType::Bottom);

    ASSERT_TRUE(process->BattleAIProcess::UpdateAIData(5'000'000, 20 * kSecond, 0, false));
    int lane = 0;
    for (const Placed& p : placed) {
        EXPECT_EQ(process->GetUnitAggroPoint(p.seq), p.points) << p.seq;
        lane += p.points;
    }
    EXPECT_EQ(process->GetLineAggroPoint(LineType::Top), lane);
    EXPECT_EQ(process->GetLineNearUnitSeqList(LineType::Top), near);
    ASSERT_TRUE(process->aiInGameBattleInfoData()->IsPlacementDestoryed(LineType::Bottom));
    EXPECT_EQ(process->GetUnitAggroPoint(910), 0) << "the fallen lane is skipped";
    EXPECT_EQ(process->GetLineAggroPoint(LineType::Bottom), 0);
    EXPECT_TRUE(process->GetLineNearUnitSeqList(LineType::Bottom).empty());
}

// The opponent's own units earn surviving points only on a lane where both
// placements stand: none where its own placement fell (the lane is skipped)
// or where the player's did.
TEST_F(NormalBattleAITest, SurvivingPointsNeedBothPlacementsOfTheLaneStanding) {
    Start(kThreeLaneAI);
    RunSeconds(0.1);
    struct Lane {
        uint64_t seq;
        LineType line;
        bool aiFallen;
        bool userFallen;
        int points;
    };
    const Lane lanes[] = {{920, LineType::Top, false, false, 1},
                          {921, LineType::Middle, false, true, 0},
                          {922, LineType::Bottom, true, false, 0}};
    for (const Lane& lane : lanes) {
        ASSERT_TRUE(manager->AddUnit(UnitSpawn(OpponentNo(), lane.seq, 104, lane.line, 1, 0)));
        if (lane.aiFallen) manager->OpenWarf(process->aiTeamDirection(), lane.line);
        if (lane.userFallen) manager->OpenWarf(process->userTeamDirection(), lane.line);
    }
    ASSERT_TRUE(process->BattleAIProcess::UpdateAIData(5'000'000, 20 * kSecond, 0, false));
    for (const Lane& lane : lanes) {
        SCOPED_TRACE(EnumName(lane.line));
        EXPECT_EQ(process->GetUnitSurvivingPoint(lane.seq), lane.points);
        EXPECT_EQ(process->GetLineSurvivingPoint(lane.line), lane.points);
    }
}

// Units whose numbers do not follow the lanes' order keep their own running points.
TEST_F(NormalBattleAITest, TheScanKeepsEachUnitsPointsWhateverTheLanesOrderOfNumbers) {
    Start(kThreeLaneAI);
    RunSeconds(0.1);
    const uint64_t me = StorageBattle::instance().myUserNo();
    struct Placed {
        uint64_t seq;
        uint64_t userNo;
        LineType line;
    };
    const Placed placed[] = {{903, me, LineType::Top},           {901, me, LineType::Middle},
                             {902, me, LineType::Bottom},        {906, OpponentNo(), LineType::Top},
                             {904, OpponentNo(), LineType::Middle}, {905, OpponentNo(), LineType::Bottom}};
    for (const Placed& unit : placed) {
        const auto object = manager->AddUnit(UnitSpawn(unit.userNo, unit.seq, 104, unit.line, 1, 0));
        ASSERT_TRUE(object);
        // The opposing units stand at the opponent's placement of their lane, inside its reach.
        if (unit.userNo == me)
            object->SetPositionX(
                process->aiInGameBattleInfoData()->GetPlacementInGameObjDataBase(unit.line)->curPositionX());
    }
    for (int scan = 1; scan <= 3; ++scan) {
        ASSERT_TRUE(process->BattleAIProcess::UpdateAIData(5'000'000, (20 + scan) * kSecond, 0, false));
        for (const Placed& unit : placed) {
            SCOPED_TRACE("scan " + std::to_string(scan) + " unit " + std::to_string(unit.seq));
            if (unit.userNo == me)
                EXPECT_EQ(process->GetUnitAggroPoint(unit.seq), 25 * scan);
            else
                EXPECT_EQ(process->GetUnitSurvivingPoint(unit.seq), scan);
        }
    }
    for (LineType line : {LineType::Top, LineType::Middle, LineType::Bottom}) {
        EXPECT_EQ(process->GetLineAggroPoint(line), 75) << EnumName(line);
        EXPECT_EQ(process->GetLineSurvivingPoint(line), 3) << EnumName(line);
    }
}

}  // namespace

namespace {

// The lane decision and the spell finder on a quiet field of the sample battle.
class AIPositionTest : public NormalBattleAITest {
protected:
    // `spellsByCount`: attack spells go by their count of victims instead of their mana.
    void StartQuiet(bool spellsByCount = false) {
        for (AIFunctionType type : {AIFunctionType::UnitMiddleSummonNormal, AIFunctionType::UnitMiddleSummonRange,
                                    AIFunctionType::UnitTileScramble, AIFunctionType::UnitMiddleSummonSpecial})
            SetFunction(1, type, false);
        for (AIFunctionType type : {AIFunctionType::UnitLineWeight, AIFunctionType::SpellCampGuardianAttack})
            SetFunction(1, type, true);
        SetFunction(1, AIFunctionType::SpellMana, !spellsByCount);
        SetFunction(1, AIFunctionType::SpellUnitAttackCount, spellsByCount);
        // The opponent's fifth card becomes the attack spell 109 (strike range 2.5 tiles, cost 4).
        EditRow("tabledata/703_TutorialAI", kThreeLaneAI, {{"unitNoLink5", "109"}});
        Start(kThreeLaneAI);
        RunSeconds(0.1);
    }
    void Refresh(int64_t at = 30 * kSecond) { process->BattleAIProcess::UpdateAIData(500'000, at, 0, false); }
    LineType UnitLane(LineType proposal) {
        bool priority = false;
        LineType line = LineType::NONE;
        int tile = 0;
        process->GetUnitSummonPosition(*Card(104), proposal, false, priority, line, tile);
        return line;
    }
    std::shared_ptr<CardData> Card(int tableNo) {
        return process->aiUserData()->inGameUserData()->inGameDeckData()->GetCard(tableNo);
    }
    // The pairs building card 107, which both pairs could take, goes to over
    // a run of seeds, with two opposing units on `opposing` and every tile the AI's.
    std::set<LineType> PairsOverSeeds(LineType opposing) {
        const uint64_t me = StorageBattle::instance().myUserNo();
        for (uint64_t seq : {900u, 901u}) EXPECT_TRUE(manager->AddUnit(UnitSpawn(me, seq, 101, opposing, 1, 0)));
        manager->SetTiles(LineType::Top, Split(9, 0));
        manager->SetTiles(LineType::Middle, Split(11, 0));
        manager->SetTiles(LineType::Bottom, Split(9, 0));
        scannedAt += 10 * kSecond;  // a scan of its own
        Refresh(scannedAt);
        std::set<LineType> chosen;
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            engine().random().Seed(seed);
            LineType line = LineType::NONE;
            int tile = 0;
            process->GetBuildingSummonPosition(*Card(107), LineType::NONE, false, line, tile);
            chosen.insert(line);
        }
        for (uint64_t seq : {900u, 901u}) manager->RemoveObject(seq);
        return chosen;
    }
    int64_t scannedAt = 30 * kSecond;
    // A player's object left with `left` hit points once its pending hit lands.
    static void AlmostDead(InGameSummonDataBase& object, int left = 1) {
        auto& obj = dynamic_cast<InGameObjDataBase&>(object);
        obj.UpdateHp(0, 0, obj.curHP() - left, 1, 1, 1, 100 * kSecond, std::nullopt);
    }
};

TEST_F(AIPositionTest, LaneWeightsFollowTheOpposingObjectsWithTopBeforeBottomOnATie) {
    StartQuiet();
    Refresh();
    EXPECT_EQ(UnitLane(LineType::NONE), LineType::Top) << "Top 11, Middle 0 (a weak middle), Bottom 11";
    for (uint64_t seq : {900u, 901u})
        ASSERT_TRUE(manager->AddUnit(UnitSpawn(StorageBattle::instance().myUserNo(), seq, 104, LineType::Bottom, 1, 0)));
    Refresh();
    EXPECT_EQ(UnitLane(LineType::NONE), LineType::Bottom);
}

TEST_F(AIPositionTest, AProposedLaneStandsOnlyWhileItsOpposingPlacementDoes) {
    StartQuiet();
    Refresh();
    EXPECT_EQ(UnitLane(LineType::Bottom), LineType::Bottom);
    manager->OpenWarf(Protocol::TeamDirection::TEAM_LEFT, LineType::Bottom);
    Refresh();
    ASSERT_TRUE(process->userInGameBattleInfoData()->IsPlacementDestoryed(LineType::Bottom));
    EXPECT_EQ(UnitLane(LineType::Bottom), LineType::Top) << "falls through to the weights (Bottom lost its 10)";
}

TEST_F(AIPositionTest, AFallenPlacementSendsItsEmoticonOnceOnTheTransition) {
    SetFunction(1, AIFunctionType::SituationUserDestroyEmoji, true);
    for (AIFunctionType type : {AIFunctionType::RandomEmoji, AIFunctionType::ReservationStartEmoji,
                                AIFunctionType::ReservationEndEmoji, AIFunctionType::SituationUnitDiminishEmoji})
        SetFunction(1, type, false);
    EditRow("tabledata/705_AIFunction", 1, {{"situationUserDestroyEmojiData", "5"}});
    StartQuiet();
    std::vector<int> sent;
    manager->receiveEmoticonCallBack([&](uint64_t, int, int index) { sent.push_back(index); });
    Refresh(30 * kSecond);
    manager->OpenWarf(Protocol::TeamDirection::TEAM_LEFT, LineType::Top);
    for (int k = 1; k <= 3; ++k) Refresh((30 + k) * kSecond);
    EXPECT_EQ(sent, (std::vector<int>{5}));
}

TEST_F(AIPositionTest, AnAttackSpellLandsOnTheVictimsAndAPlacementStrikeNeedsTheBurningPhase) {
    StartQuiet();
    // Two victims: a single one this weak would not be worth the spell.
    std::shared_ptr<InGameSummonDataBase> unit;
    for (uint64_t seq : {900u, 901u}) {
        unit = manager->AddUnit(UnitSpawn(StorageBattle::instance().myUserNo(), seq, 104, LineType::Middle, 5, 0, 5.0f));
        ASSERT_TRUE(unit);
        unit->ChangeState(UnitState::Idle);  // out of its summoning
        AlmostDead(*unit);
    }
    Refresh();
    LineType line = LineType::NONE;
    int tile = 0;
    engine::LogCapture log;
    process->GetSpellSummonPosition(manager->fieldUnitList(), true, 30 * kSecond, *Card(109), LineType::NONE, false,
                                    line, tile);
    EXPECT_EQ(line, LineType::Middle);
    EXPECT_LE(std::abs(tile - unit->curTileNo()), 1) << "a tile whose strike covers the unit";
    EXPECT_TRUE(log.Contains("[BattleAIProcess] GetSpellSummonPosition, Final summon position: line=Middle"
                             "\tsummonAbleTileNo= " + std::to_string(tile)));

    manager->RemoveObject(900);
    manager->RemoveObject(901);
    InGameSummonDataBase* guardian = nullptr;
    for (const auto& [seq, object] : manager->fieldUnitList())
        if (object->summonType() == UnitSummonType::Guardian && object->curLine() == LineType::Top &&
            object->teamDirection() == Protocol::TeamDirection::TEAM_LEFT)
            guardian = object.get();
    ASSERT_NE(guardian, nullptr);
    AlmostDead(*guardian);
    Refresh();
    process->GetSpellSummonPosition(manager->fieldUnitList(), true, 30 * kSecond, *Card(109), LineType::NONE, false,
                                    line, tile);
    EXPECT_EQ(line, LineType::NONE) << "outside the burning phase no placement is struck";
    process->GetSpellSummonPosition(manager->fieldUnitList(), true, 30 * kSecond, *Card(109), LineType::NONE, true,
                                    line, tile);
    EXPECT_EQ(line, LineType::Top);
    EXPECT_EQ(tile, guardian->curTileNo());
    EXPECT_TRUE(log.Contains("GetSpellSummonPosition, Spell can destroy User placement!!!!! Let's GO!!!!! :)"));
}

// Card level L takes the stat link at position L - 1: a spell level past the 14 links of the shipped cards,
// or below 1, fails the opponent's stat lookup rather than reading as a spell without stats.
TEST_F(AIPositionTest, ASpellLevelPastItsStatLinksFailsTheOpponentsStatLookup) {
    StartQuiet();
    ASSERT_EQ(TableUnitStatControl::GetStatTableLinkList(TableCardInfoControl::GetData(TableCard::GetData(109)->unitInfo())
                                                             ->baseStat())
                  .size(),
              14u);
    auto aim = [&](int level) {
        const CardData spell(9000, 109, level, 1, 0, 0, 0, 0);
        LineType line = LineType::NONE;
        int tile = 0;
        process->GetSpellSummonPosition(manager->fieldUnitList(), true, 30 * kSecond, spell, LineType::NONE, true,
                                        line, tile);
    };
    EXPECT_NO_THROW(aim(14)) << "the last link";
    for (int level : {15, 0}) {
        SCOPED_TRACE(level);
        EXPECT_THROW(aim(level), TableOrderError);
    }
}

// An attack spell is aimless only while all the opposing mana on the field
// meets neither the cost (4 for 109) nor the mana a count of victims needs,
// and no opposing object may spawn more that returns mana; an aimless spell
// is aimed nowhere on the field either.
TEST_F(AIPositionTest, AnAttackSpellIsAimlessOnlyWhileNoVictimsCouldBeWorthIt) {
    enum class Spawner { None, Victim, Own };
    struct Case {
        const char* name;
        float manaEach;
        bool byCountOnly;
        Spawner spawner;
        const char* minionMana;
        bool minionFuses;
        bool aimless;
    };
    const Case cases[] = {
        {"two victims worth the cost", 5.0f, false, Spawner::None, "0", false, false},
        {"two victims worth less than the cost", 1.0f, false, Spawner::None, "0", false, true},
        {"the same victims, but one may spawn more that return mana", 1.0f, false, Spawner::Victim, "3", false,
         false},
        {"the same victims, and one spawns more that return none", 1.0f, false, Spawner::Victim, "0", false, true},
        {"the same victims, and one spawns a unit that may fuse", 1.0f, false, Spawner::Victim, "0", true, false},
        {"a spawner of the AI's own side brings no victims", 1.0f, false, Spawner::Own, "3", false, true},
        {"a count of victims needs less mana", 1.0f, true, Spawner::None, "0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        CopyRepositorySheets();
        // Unit row 2 (card 102's) as a kind that spawns card 101's unit, row 1.
        if (c.spawner != Spawner::None) {
            EditRow("tabledata/110_Unit", 2, {{"createType", "9"}, {"minionNo", "101"}});
            EditRow("tabledata/51_Card", 101, {{"returnMana1", c.minionMana}});
            if (c.minionFuses) EditRow("tabledata/110_Unit", 1, {{"createType", "54"}});
        }
        if (c.byCountOnly)
            EditRow("tabledata/705_AIFunction", 1, {{"spellTotalManaCondition", "2"}, {"spellUnitAttackCount", "1"}});
        StartQuiet(c.byCountOnly);
        const uint64_t me = StorageBattle::instance().myUserNo();
        for (uint64_t seq : {900u, 901u}) {
            const auto unit = manager->AddUnit(
                UnitSpawn(me, seq, c.spawner == Spawner::Victim && seq == 901u ? 102 : 104, LineType::Middle, 5, 0,
                          c.manaEach));
            ASSERT_TRUE(unit);
            unit->ChangeState(UnitState::Idle);
            AlmostDead(*unit);
        }
        if (c.spawner == Spawner::Own) {
            ASSERT_TRUE(manager->AddUnit(UnitSpawn(OpponentNo(), 902, 102, LineType::Middle, 8, 0, 5.0f)));
        }
        Refresh();
        EXPECT_EQ(process->IsAttackSpellAimless(manager->fieldUnitList(), *Card(109)), c.aimless);
        if (!c.aimless) continue;
        LineType line = LineType::Top;
        int tile = 0;
        process->GetSpellSummonPosition(manager->fieldUnitList(), true, 30 * kSecond, *Card(109), LineType::NONE,
                                        false, line, tile);
        EXPECT_EQ(line, LineType::NONE);
    }
}

}  // namespace

namespace {

TEST_F(AIPositionTest, AKeptSpellIsCastOnceItHasVictimsThenCoolsDown) {
    SetFunction(1, AIFunctionType::SummonGiveUp, true);
    SetFunction(1, AIFunctionType::SpellWait, true);
    SetFunction(1, AIFunctionType::SpellSimulationAttack, false);
    StartQuiet();
    RunSeconds(12.5);
    ASSERT_FALSE(process->spellKeepingDictionary().empty());
    EXPECT_EQ(process->spellKeepingDictionary().back().first, Card(109)->cardNo()) << "no victims yet: kept";
    for (uint64_t seq : {900u, 901u}) {
        const auto unit =
            manager->AddUnit(UnitSpawn(StorageBattle::instance().myUserNo(), seq, 104, LineType::Bottom, 4, 0, 5.0f));
        ASSERT_TRUE(unit);
        unit->ChangeState(UnitState::Idle);
        // Within the spell's 30,000 even after a few hits of the opponent's guardian.
        AlmostDead(*unit, 29'000);
    }
    const int64_t dueBefore = process->nextSpawnTimeTicks();
    const size_t before = summons.size();
    RunSeconds(2);
    ASSERT_EQ(summons.size(), before + 1);
    EXPECT_EQ(summons.back().cardTableNo, 109);
    EXPECT_EQ(summons.back().line, LineType::Bottom) << "the lane the opponent's units left alone";
    for (const auto& [cardNo, owed] : process->spellKeepingDictionary()) EXPECT_NE(cardNo, Card(109)->cardNo());
    EXPECT_EQ(process->nextSpawnTimeTicks() - dueBefore, 3 * kSecond) << "the spell's own interval (12 - 9 s) is paid";
    EXPECT_FALSE(process->IsCardSpawnAble(*Card(109))) << "and it waits four summons";
}

// One walk of the field fills both sides' lane lists: whichever side is read
// first, each holds its own team's objects of this step.
TEST_F(AIPositionTest, BothSidesListTheirOwnObjectsOfThisStepWhicheverIsReadFirst) {
    StartQuiet();
    const uint64_t me = StorageBattle::instance().myUserNo();
    const uint64_t ai = process->aiUserData()->userNo();
    uint64_t seq = 900;
    for (const bool aiFirst : {true, false}) {
        SCOPED_TRACE(aiFirst ? "the AI's side read first" : "the player's side read first");
        const auto counts = [&] {
            BattleAIProcess::InGameBattleInfoData& own = *process->aiInGameBattleInfoData();
            BattleAIProcess::InGameBattleInfoData& opposing = *process->userInGameBattleInfoData();
            const int first = (aiFirst ? own : opposing).GetUnitCount(LineType::Bottom);
            const int second = (aiFirst ? opposing : own).GetUnitCount(LineType::Bottom);
            return aiFirst ? std::pair{first, second} : std::pair{second, first};
        };
        Refresh();
        const auto [ownBefore, opposingBefore] = counts();
        for (uint64_t owner : {me, me, ai})
            ASSERT_TRUE(manager->AddUnit(UnitSpawn(owner, seq++, 101, LineType::Bottom, 1, 0)));
        Refresh();
        EXPECT_EQ(counts(), std::pair(ownBefore + 1, opposingBefore + 2));
    }
}

// Each step refreshes the tile counts from the manager's owners.
TEST_F(AIPositionTest, EachStepRefreshesTheTileCountsFromTheManagersOwners) {
    StartQuiet();
    BattleAIProcess::InGameBattleInfoData& own = *process->aiInGameBattleInfoData();
    const auto owned = [&](int split) {
        const auto owners = Split(11, split);
        return static_cast<int>(std::count(owners.begin(), owners.end(), own.teamDirection()));
    };
    for (const int split : {4, 8}) {
        SCOPED_TRACE(split);
        manager->SetTiles(LineType::Middle, Split(11, split));
        Refresh();
        EXPECT_EQ(own.GetTileCount(LineType::Middle), owned(split));
    }
    // The counts are those of the step's refresh: an owner changed after it is counted at the next one.
    manager->SetTiles(LineType::Middle, Split(11, 4));
    EXPECT_EQ(own.GetTileCount(LineType::Middle), owned(8));
    Refresh();
    EXPECT_EQ(own.GetTileCount(LineType::Middle), owned(4));
    EXPECT_EQ(own.GetTileCount(LineType::NONE), 0);
}

// A record of its own counts its team's tiles of each lane when told to, as
// the manager has them then; without a manager it keeps its counts of 0.
TEST_F(AIPositionTest, ARecordCountsItsTeamsTilesOfEachLaneWhenUpdated) {
    StartQuiet();
    const std::map<LineType, int> splits = {{LineType::Top, 2}, {LineType::Middle, 7}, {LineType::Bottom, 9}};
    for (const auto& [line, split] : splits) manager->SetTiles(line, Split(line == LineType::Middle ? 11 : 9, split));
    for (const TeamDirection team : {TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT}) {
        SCOPED_TRACE(EnumName(team));
        BattleAIProcess::InGameBattleInfoData record(team);
        record.UpdateTileCount();
        for (LineType line : kLanes) EXPECT_EQ(record.GetTileCount(line), 0) << "no manager, " << EnumName(line);
        record.CountTilesOf(*manager);
        record.UpdateTileCount();
        for (const auto& [line, split] : splits) {
            const int length = line == LineType::Middle ? 11 : 9;
            EXPECT_EQ(record.GetTileCount(line), team == TeamDirection::TEAM_LEFT ? split : length - split)
                << EnumName(line);
        }
    }
}

// A record's lane lists: the objects added to it on their own lanes, counted
// by tile, until cleared.
TEST_F(AIPositionTest, AddedObjectsAreListedOnTheirLanesAndCountedByTileUntilCleared) {
    StartQuiet();
    const uint64_t me = StorageBattle::instance().myUserNo();
    std::vector<std::shared_ptr<InGameSummonDataBase>> units;
    for (const auto& [seq, line, tile] : {std::tuple{900u, LineType::Bottom, 3}, std::tuple{901u, LineType::Bottom, 3},
                                          std::tuple{902u, LineType::Bottom, 5}, std::tuple{903u, LineType::Top, 3}})
        units.push_back(manager->AddUnit(UnitSpawn(me, seq, 101, line, tile, 0)));
    BattleAIProcess::InGameBattleInfoData record(TeamDirection::TEAM_LEFT);
    for (const auto& unit : units) {
        ASSERT_NE(unit, nullptr);
        record.AddUnitData(ObjDataOf(unit.get()));
    }
    const int tileOfPair = ObjDataOf(units[0].get())->curTileNo();
    ASSERT_EQ(ObjDataOf(units[1].get())->curTileNo(), tileOfPair);
    ASSERT_NE(ObjDataOf(units[2].get())->curTileNo(), tileOfPair);
    EXPECT_EQ(record.GetUnitCount(LineType::Bottom), 3);
    EXPECT_EQ(record.GetUnitCount(LineType::Top), 1);
    EXPECT_EQ(record.GetUnitCount(LineType::Middle), 0);
    EXPECT_EQ(record.GetUnitCountInTile(LineType::Bottom, tileOfPair), 2);
    EXPECT_EQ(record.GetUnitCountInTile(LineType::Bottom, ObjDataOf(units[2].get())->curTileNo()), 1);
    EXPECT_EQ(record.GetUnitCountInTile(LineType::Middle, tileOfPair), 0);
    EXPECT_EQ(record.GetLineUnitLinkedListNode(LineType::Bottom).front(), ObjDataOf(units[0].get()));
    // An object off the three lanes is listed on none of them, and a count
    // or flag of no lane changes none of theirs: the side's records, read
    // with such an object on the field, keep their placements and flags.
    const auto offLane = manager->AddUnit(UnitSpawn(me, 904, 101, LineType::NONE, 1, 0));
    ASSERT_NE(offLane, nullptr);
    ASSERT_EQ(offLane->curLine(), LineType::NONE);
    BattleAIProcess::InGameBattleInfoData& side = *process->userInGameBattleInfoData();
    std::vector<const InGameObjDataBase*> placements;
    for (LineType line : kLanes) placements.push_back(side.GetPlacementInGameObjDataBase(line));
    Refresh();
    EXPECT_EQ(side.GetUnitCount(LineType::Bottom), 4) << "the guardian and three units";
    side.AddWarfUnitCount(LineType::NONE);
    side.SetPlacementDestroyed(LineType::NONE, true);
    for (size_t lane = 0; lane < std::size(kLanes); ++lane) {
        SCOPED_TRACE(EnumName(kLanes[lane]));
        EXPECT_EQ(side.GetPlacementInGameObjDataBase(kLanes[lane]), placements[lane]);
        EXPECT_FALSE(side.IsPlacementDestoryed(kLanes[lane]));
        EXPECT_EQ(side.GetWarfUnitCount(kLanes[lane]), 0);
    }
    record.ClearUnitList();
    for (LineType line : kLanes) EXPECT_EQ(record.GetUnitCount(line), 0) << EnumName(line);
}

}  // namespace

namespace {

// The record's counting queries at the edges of their bounds, on a record of
// the player's side filled by hand.
TEST_F(AIPositionTest, TheLaneRecordsCountQueriesHoldAtTheirBounds) {
    StartQuiet();
    const uint64_t me = StorageBattle::instance().myUserNo();
    const int tile = StageManager::instance().convertTileSize();
    uint64_t seq = 900;
    std::vector<std::shared_ptr<InGameSummonDataBase>> keep;
    const auto add = [&](BattleAIProcess::InGameBattleInfoData& record, int cardTableNo, LineType line,
                         UnitSpawnType spawnType = UnitSpawnType::None) {
        UnitSpawnData spawn = UnitSpawn(me, seq, cardTableNo, line, 1, 0);
        if (spawnType != UnitSpawnType::None)
            spawn = UnitSpawnData(me, 0, cardTableNo, spawn.summonUnitList(), 0, 1, line, 0, "", 0, 1, spawnType, 0);
        auto object = manager->AddUnit(spawn);
        EXPECT_TRUE(object);
        ++seq;
        record.AddUnitData(ObjDataOf(object.get()));
        keep.push_back(object);
        return ObjDataOf(object.get());
    };

    // Middle: two ground units (card 101) and three flying ones (card 104),
    // one of them a clone; the ground-only unit row 1 can attack the first two.
    BattleAIProcess::InGameBattleInfoData record(TeamDirection::TEAM_LEFT);
    for (int k = 0; k < 2; ++k) add(record, 101, LineType::Middle);
    for (int k = 0; k < 2; ++k) add(record, 104, LineType::Middle);
    ASSERT_TRUE(add(record, 104, LineType::Middle, UnitSpawnType::Clone)->isClone());
    EXPECT_EQ(record.GetUnitCount(LineType::Middle), 5) << "every object, the clone included";
    EXPECT_EQ(record.GetUnitCount(LineType::Middle, {UnitSummonType::Unit}), 4) << "no clone";
    EXPECT_EQ(record.GetUnitCount(LineType::Middle, {UnitSummonType::Camp}), 0);
    const TableUnitData& groundOnly = *TableUnit::GetData(1);
    const TableCardData& card = *TableCard::GetData(101);
    struct Targetable {
        LineType line;
        float percent;
        bool answer;
    };
    const Targetable targetable[] = {{LineType::Middle, 0.5f, true},  // bound truncate(2.5) = 2
                                     {LineType::Middle, 0.6f, false},  // bound 3
                                     {LineType::Top, 1.0f, true},      // an empty lane
                                     {LineType::NONE, 0.0f, false}};
    for (const Targetable& t : targetable)
        EXPECT_EQ(record.HasTargetableUnitOverPercent(t.line, card, groundOnly, t.percent), t.answer)
            << EnumName(t.line) << " " << t.percent;

    // Previous count 10, 30%: lost when the current and warf counts together fall below 7.
    struct Shrink {
        int previous;
        int now;
        int warf;
        bool lost;
    };
    const Shrink shrinks[] = {{10, 6, 0, true}, {10, 7, 0, false}, {10, 5, 1, true},
                              {10, 5, 2, false}, {0, 0, 0, false}};
    for (const Shrink& s : shrinks) {
        SCOPED_TRACE(std::to_string(s.previous) + " -> " + std::to_string(s.now) + " + " + std::to_string(s.warf));
        BattleAIProcess::InGameBattleInfoData shrinking(TeamDirection::TEAM_LEFT);
        for (int k = 0; k < s.previous; ++k) add(shrinking, 101, LineType::Bottom);
        shrinking.SetPreviousUnitCount();
        shrinking.ClearUnitList();
        for (int k = 0; k < s.now; ++k) add(shrinking, 101, LineType::Bottom);
        for (int k = 0; k < s.warf; ++k) shrinking.AddWarfUnitCount(LineType::Bottom);
        EXPECT_EQ(shrinking.GetPreviousUnitCount(LineType::Bottom), s.previous);
        EXPECT_EQ(shrinking.IsReduceUnitPercentOver(LineType::Bottom, 0.3f), s.lost);
    }

    // A unit of reach 1 (card 103) against archers of reach 5 (card 102): an
    // archer counts only past the unit's reach and within its own.
    BattleAIProcess::InGameBattleInfoData archers(TeamDirection::TEAM_LEFT);
    InGameObjDataBase* input = add(archers, 103, LineType::Top);
    archers.ClearUnitList();
    const int x = input->curPositionX();
    struct Archer {
        int offset;
        bool counted;
    };
    const Archer placed[] = {{tile, false}, {tile + 1, true}, {-(tile + 1), true}, {5 * tile - 1, true}, {5 * tile, false}};
    int expected = 0;
    for (const Archer& a : placed) {
        add(archers, 102, LineType::Top)->SetPositionX(x + a.offset);
        expected += a.counted ? 1 : 0;
    }
    EXPECT_EQ(archers.GetInputUnitCanNotTargetUnit(LineType::Top, input), expected);
    EXPECT_EQ(archers.GetInputUnitCanNotTargetUnit(LineType::Top, nullptr), 0);
}

// The mean damage per second of the team's objects: an object that never
// attacks (attack interval 0) deals none rather than an infinite share, and
// a record without objects means 0.
TEST_F(AIPositionTest, TheMeanDamagePerSecondCountsAnObjectThatNeverAttacksAsNone) {
    EditRow("tabledata/110_Unit", 3, {{"attackSpeed", "0"}});
    StartQuiet();
    const uint64_t me = StorageBattle::instance().myUserNo();
    BattleAIProcess::InGameBattleInfoData record(TeamDirection::TEAM_LEFT);
    EXPECT_EQ(record.GetFieldUnitAverageDPS(), 0.0);
    std::vector<std::shared_ptr<InGameSummonDataBase>> keep;
    for (const auto& [seq, card, line] : {std::tuple{900u, 101, LineType::Top}, std::tuple{901u, 103, LineType::Bottom}}) {
        keep.push_back(manager->AddUnit(UnitSpawn(me, seq, card, line, 1, 0)));
        ASSERT_NE(keep.back(), nullptr);
        record.AddUnitData(ObjDataOf(keep.back().get()));
    }
    const InGameObjDataBase& footman = *ObjDataOf(keep.front().get());
    const double footmanDPS = static_cast<double>(footman.unitStatData()->attack()) /
                              static_cast<double>(footman.tableUnitData()->attackSpeed());
    EXPECT_DOUBLE_EQ(record.GetFieldUnitAverageDPS(), footmanDPS / 2);
}

// A lane's score: 1000 when an opposing unit hits the AI's placement from
// outside its reach, else the opposing count when it exceeds the given
// count and enough of it are targets, else 0.
TEST_F(AIPositionTest, TheLineConditionScoresALane) {
    EditRow("tabledata/110_Unit", 2, {{"attackReach", "9"}});  // the archer outranges the guardian's 6 tiles
    StartQuiet();
    const uint64_t me = StorageBattle::instance().myUserNo();
    ASSERT_TRUE(manager->AddUnit(UnitSpawn(me, 900, 102, LineType::Top, 1, 0)));
    for (uint64_t seq : {901u, 902u}) ASSERT_TRUE(manager->AddUnit(UnitSpawn(me, seq, 101, LineType::Bottom, 1, 0)));
    Refresh();
    ASSERT_EQ(process->userInGameBattleInfoData()->GetUnitCount(LineType::Bottom), 3) << "two footmen and the guardian";
    struct Case {
        LineType line;
        int card;
        int unitCount;
        float targetPercent;
        int score;
    };
    const Case cases[] = {
        {LineType::Top, 104, 5, 0, 1000},
        {LineType::Bottom, 104, 0, 1, 3},    // everything is a target of an all-round unit
        {LineType::Bottom, 104, 3, 0, 0},    // not more of them than the count given
        {LineType::Bottom, 105, 0, 0.6f, 3}, // the structure breaker targets the guardian alone: 1 of truncate(1.8)
        {LineType::Bottom, 105, 0, 0.7f, 0}, // but not 1 of truncate(2.1)
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const TableCardData& card = *TableCard::GetData(c.card);
        const TableUnitData& unit = *TableUnit::GetData(card.unitLinkList().front());
        EXPECT_EQ(process->GetSummonLineByCheckLineCondition(c.line, card, unit, c.unitCount, c.targetPercent), c.score)
            << EnumName(c.line) << " " << c.card << " " << c.unitCount << " " << c.targetPercent;
        if (c.score == 1000) {
            EXPECT_TRUE(log.Contains("GetSummonLineByCheckLineCondition, Long ranged unit on the Top"));
        } else if (c.score > 0) {
            EXPECT_TRUE(log.Contains("GetSummonLineByCheckLineCondition, Summon unit can target. Go to Bottom"));
        }
    }
}

TEST_F(AIPositionTest, AnAddedSpawnTimeIsScaledAsAScriptInterval) {
    struct Case {
        const char* speed;
        bool burning;
        int64_t added;
    };
    const Case cases[] = {{"1", false, 10 * kSecond}, {"2", false, 5 * kSecond}, {"2", true, 25 * kSecond / 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + (c.burning ? " burning" : ""));
        Reset();
        CopyRepositorySheet("tabledata/703_TutorialAI");
        EditRow("tabledata/703_TutorialAI", kThreeLaneAI, {{"aICostSpeed", c.speed}});
        Start(kThreeLaneAI);
        ASSERT_NE(process, nullptr);
        const int64_t before = process->nextSpawnTimeTicks();
        process->AddNextSpawnTimeTicks(10 * kSecond, c.burning);
        EXPECT_EQ(process->nextSpawnTimeTicks() - before, c.added);
    }
}

// An object that never attacks deals no damage a second but is one of the
// objects the mean is taken over; a team without objects averages 0.
TEST_F(AIPositionTest, TheAverageDamageASecondCountsObjectsThatNeverAttackAsNone) {
    EditRow("tabledata/110_Unit", 6, {{"attackSpeed", "0"}});
    StartQuiet();
    Refresh();
    BattleAIProcess::InGameBattleInfoData& side = *process->userInGameBattleInfoData();
    const double before = side.GetFieldUnitAverageDPS();
    int objects = 0;
    for (LineType line : kLanes) objects += side.GetUnitCount(line);
    ASSERT_GT(before, 0);
    ASSERT_TRUE(manager->AddUnit(UnitSpawn(StorageBattle::instance().myUserNo(), 900, 106, LineType::Top, 1, 0)));
    Refresh();
    EXPECT_DOUBLE_EQ(side.GetFieldUnitAverageDPS(), before * objects / (objects + 1));
    EXPECT_EQ(BattleAIProcess::InGameBattleInfoData(TeamDirection::TEAM_LEFT).GetFieldUnitAverageDPS(), 0);
}

// Past the end of the shorter lane of a pair (middle 11 tiles, bottom 9) a
// building needs only its own lane's ground; the tiles the lanes share must
// still be the AI's. A footprint tile the bottom lane does not have holds
// nothing, so no owner there can bar the building: reading the bottom
// lane's owners at every footprint tile would read past the end of its list.
// The shipped training opponent puts its barracks there (tile 8 of the
// middle pair, footprint 7 to 10).
TEST_F(AIPositionTest, ABuildingOverTheEndOfTheShorterLaneNeedsOnlyItsOwnLane) {
    StartQuiet();
    manager->SetTiles(LineType::Middle, Split(11, 0));
    manager->SetTiles(LineType::Bottom, Split(9, 0));
    for (int tile : {6, 7, 8}) EXPECT_FALSE(process->CheckBuildingSummonUnable(LineType::Middle, tile)) << tile;
    EXPECT_TRUE(process->CheckBuildingSummonUnable(LineType::Middle, 9)) << "one tile toward the opponent is needed";
    manager->SetTiles(LineType::Bottom, Split(9, 9));
    for (int tile : {6, 7, 8}) EXPECT_TRUE(process->CheckBuildingSummonUnable(LineType::Middle, tile)) << tile;
}

// A building's footprint must lie on the field: one that would start
// before the lane's first tile, or a pair whose lower lane the field lacks
// (the bottom lane has none below it), bars the building, where reading
// those owners would read outside the lists.
TEST_F(AIPositionTest, AFootprintOffTheFieldBarsTheBuilding) {
    StartQuiet();
    for (LineType lane : kLanes) manager->SetTiles(lane, Split(lane == LineType::Middle ? 11 : 9, 0));
    EXPECT_FALSE(process->CheckBuildingSummonUnable(LineType::Top, 1)) << "the footprint 0 to 3 is the AI's";
    EXPECT_TRUE(process->CheckBuildingSummonUnable(LineType::Top, 0)) << "a footprint from tile -1";
    for (int tile : {1, 3, 5}) EXPECT_TRUE(process->CheckBuildingSummonUnable(LineType::Bottom, tile)) << tile;
}

// The cards a spawner's kind brings, followed through their own units: each
// question follows them afresh, whatever an earlier one met, and a loop of
// spawns ends where it comes back to a card already followed.
TEST_F(AIPositionTest, EverySpawnCardFollowsTheSpawnsAfreshForEachQuestion) {
    // Unit row 2 spawns card 101, whose unit (row 1) spawns card 102, whose unit is row 2 again.
    EditRow("tabledata/110_Unit", 2, {{"createType", "9"}, {"minionNo", "101"}});
    EditRow("tabledata/110_Unit", 1, {{"createType", "9"}, {"minionNo", "102"}});
    StartQuiet();
    const TableUnitData* spawner = TableUnit::GetData(2);
    ASSERT_NE(spawner, nullptr);
    const auto any = [](const TableCardData&) { return true; };
    const auto not101 = [](const TableCardData& card) { return card.no() != 101; };
    const auto not102 = [](const TableCardData& card) { return card.no() != 102; };
    struct Question {
        const char* name;
        bool (*test)(const TableCardData&);
        bool every;
    };
    const Question questions[] = {
        {"all pass, the loop ends", any, true},
        {"the first card fails", not101, false},
        {"a card met through the loop fails", not102, false},
        {"all pass again", any, true},
        {"the card the last question followed first fails now", not101, false},
    };
    for (const Question& q : questions) EXPECT_EQ(EverySpawnCard(spawner, q.test), q.every) << q.name;
    EXPECT_FALSE(EverySpawnCard(nullptr, any)) << "a unit without a row";
}

// A building standing on the upper lane of a pair keeps tiles near it free
// of another: those of its own side from 3 behind to 4 ahead, those of the
// other side from 2 behind to 4 ahead. The finder offers exactly the tiles
// that neither they nor the pair's ground nor the card's reach rule out.
TEST_F(AIPositionTest, TheBuildingFinderOffersTheTilesNoStandingBuildingKeeps) {
    SetFunction(1, AIFunctionType::Building, true);
    StartQuiet();
    const uint64_t own = OpponentNo();
    const uint64_t other = StorageBattle::instance().myUserNo();
    // A building of `userNo` standing on field tile `tileNo` of `line`.
    struct Standing {
        uint64_t userNo;
        LineType line;
        int tileNo;
    };
    struct Case {
        const char* name;
        std::vector<Standing> buildings;
        std::vector<int> top;
        std::vector<int> middle;
    };
    // The card reaches 5 tiles: no pair offers a tile below 5, nor one of its last two.
    const std::vector<Case> cases = {
        {"no building", {}, {5, 6}, {5, 6, 7, 8}},
        {"its own on the top, behind", {{own, LineType::Top, 1}}, {6}, {5, 6, 7, 8}},
        {"its own on the middle, ahead", {{own, LineType::Middle, 8}}, {5, 6}, {}},
        {"the other side's on the top, behind", {{other, LineType::Top, 1}}, {6}, {5, 6, 7, 8}},
        {"the other side's on the middle, ahead", {{other, LineType::Middle, 8}}, {5, 6}, {5}},
        {"one of each on the top", {{own, LineType::Top, 1}, {other, LineType::Top, 8}}, {}, {5, 6, 7, 8}},
        {"a building on the bottom counts for no pair", {{other, LineType::Bottom, 4}}, {5, 6}, {5, 6, 7, 8}},
    };
    const TableCardData* card = TableCard::GetData(107);
    const int least = static_cast<int>(TableUnit::GetData(card->unitLinkList().front())->attackReach());
    const auto offered = [](const engine::LogCapture& log, LineType pair) {
        std::vector<int> tiles;
        const std::string head =
            "[BattleAIProcess] GetBuildingSummonPosition, summonAbleLine=" + EnumName(pair) + "\tsummonAbleTileNo= ";
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind(head, 0) == 0) tiles.push_back(std::stoi(line.text.substr(head.size())));
        return tiles;
    };
    uint64_t seq = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint64_t> placed;
        for (const Standing& building : c.buildings) {
            // Each side counts its tiles from its own end.
            const int lastTile = StageManager::instance().GetTileCount(building.line) - 1;
            auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
            units->push_back(std::make_shared<SummonUnit>(seq, card->unitLinkList().front(), 1,
                                                          UnitSummonType::Building, CardDifferentiateType::NONE, 1.0f,
                                                          2.0f, card->unitLinkStatList().front()));
            const auto object = manager->AddUnit(
                UnitSpawnData(building.userNo, 0, 107, units, 0, 1, building.line, 0, "", 0,
                              building.userNo == own ? lastTile - building.tileNo : building.tileNo,
                              UnitSpawnType::None, 0));
            ASSERT_NE(object, nullptr);
            ASSERT_EQ(object->summonType(), UnitSummonType::Building);
            ASSERT_EQ(object->curTileNo(), building.tileNo);
            placed.push_back(seq++);
        }
        manager->SetTiles(LineType::Top, Split(9, 0));
        manager->SetTiles(LineType::Middle, Split(11, 0));
        manager->SetTiles(LineType::Bottom, Split(9, 0));
        Refresh();
        LineType line = LineType::NONE;
        int tile = 0;
        engine::LogCapture log;
        process->GetBuildingSummonPosition(*Card(107), LineType::NONE, false, line, tile);
        EXPECT_EQ(offered(log, LineType::Top), c.top);
        EXPECT_EQ(offered(log, LineType::Middle), c.middle);
        // The finder and the check of one tile agree.
        for (LineType pair : {LineType::Top, LineType::Middle}) {
            const std::vector<int> tiles = offered(log, pair);
            for (int at = 1; at < 11; ++at)
                EXPECT_EQ(std::find(tiles.begin(), tiles.end(), at) != tiles.end(),
                          at >= least && !process->CheckBuildingSummonUnable(pair, at))
                    << EnumName(pair) << " " << at;
        }
        for (uint64_t placedSeq : placed) manager->RemoveObject(placedSeq);
    }
}

// The positions (front to back) or tiles of the lane's candidates that the
// unit finder traced under `head`, and the tile it chose.
struct TracedChoice {
    std::vector<int> candidates;
    int chosen = -1;
};
TracedChoice Traced(const engine::LogCapture& log, const std::string& head, const std::string& finalHead) {
    TracedChoice traced;
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text.rfind(head, 0) == 0) traced.candidates.push_back(std::stoi(line.text.substr(head.size())));
        if (line.text.rfind(finalHead, 0) == 0) {
            const std::string tail = "summonAbleTileNo= ";
            traced.chosen = std::stoi(line.text.substr(line.text.rfind(tail) + tail.size()));
        }
    }
    return traced;
}

// With no opposing unit near the AI's placement, a unit skips ceil(reach) - 1
// positions from the front, and further by the deepest opposing object or
// the AI's frontmost own one, the nearer the front of the two, capped at the
// last position; a Tanker skips by its reach alone. On the top lane (9 tiles,
// the AI on the right) position k is inner tile k + 1.
TEST_F(AIPositionTest, AUnitSkipsToTheDeepestOpposingOrFrontmostOwnObjectUnlessATanker) {
    EditRow("tabledata/703_TutorialAI", kThreeLaneAI, {{"unitNoLink4", "103"}});  // card 103: a Tanker, reach 1
    // The placements reach no one: no unit placed below is near them.
    for (int placement : {15, 16}) EditRow("tabledata/110_Unit", placement, {{"attackReach", "0.5"}});
    StartQuiet();
    manager->SetTiles(LineType::Top, Split(9, 0));
    struct Case {
        const char* name;
        int card;
        std::vector<int> opposing;  // positions of the player's units
        std::vector<int> own;       // positions of the AI's units
        int skip;
    };
    // Card 104 reaches 1.2 tiles: skip 1 before the objects; the lane has 7 positions.
    const Case cases[] = {
        {"nothing on the lane", 104, {}, {}, 1},
        {"opposing, the deepest at 3", 104, {1, 3}, {}, 4},
        {"own, the frontmost at 5", 104, {}, {5, 6}, 6},
        {"both, the nearer front", 104, {3}, {5}, 4},
        {"capped at the last position", 104, {6}, {}, 6},
        {"a Tanker ignores both", 103, {3}, {5}, 0},
    };
    const uint64_t me = StorageBattle::instance().myUserNo();
    uint64_t seq = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint64_t> placed;
        for (const auto& [userNo, positions] : {std::pair{me, c.opposing}, std::pair{OpponentNo(), c.own}})
            for (const int position : positions) {
                // Each side counts its tiles from its own end.
                const int tile = position + 1;
                const auto unit = manager->AddUnit(UnitSpawn(userNo, seq, 101, LineType::Top, userNo == me ? tile : 8 - tile, 0));
                ASSERT_NE(unit, nullptr);
                ASSERT_EQ(unit->curTileNo(), tile);
                placed.push_back(seq++);
            }
        Refresh();
        ASSERT_TRUE(process->GetLineNearUnitSeqList(LineType::Top).empty());
        engine::LogCapture log;
        bool priority = false;
        LineType line = LineType::NONE;
        int tile = 0;
        process->GetUnitSummonPosition(*Card(c.card), LineType::Top, false, priority, line, tile);
        ASSERT_EQ(line, LineType::Top);
        const TracedChoice traced = Traced(log, "[BattleAIProcess] GetUnitSummonPosition, Line=Top\tsummonAbleTileNo= ",
                                           "[BattleAIProcess] GetUnitSummonPosition, Final summon position:");
        ASSERT_FALSE(traced.candidates.empty());
        EXPECT_EQ(traced.candidates.front(), c.skip);
        EXPECT_EQ(traced.candidates.back(), 6);
        for (uint64_t placedSeq : placed) manager->RemoveObject(placedSeq);
    }
}

// With an opposing unit near the AI's placement, a unit stands on the AI's
// permanent ground (here the top lane's inner tiles 5 to 7): from reach 2.0
// in its back half (6 and 7), below it anywhere in it.
TEST_F(AIPositionTest, NearAnOpposingUnitTheReachDecidesTheHalfOfThePermanentGround) {
    EditRow("tabledata/222_StageFixedTIleInit", 1, {{"team2FixedTileNo3", "2"}, {"team2FixedTileNo4", "3"}});
    EditRow("tabledata/110_Unit", 4, {{"attackReach", "2"}});    // card 104
    EditRow("tabledata/110_Unit", 5, {{"attackReach", "1.9"}});  // card 105
    StartQuiet();
    ASSERT_TRUE(manager->AddUnit(UnitSpawn(StorageBattle::instance().myUserNo(), 900, 101, LineType::Top, 6, 0)));
    Refresh();
    ASSERT_FALSE(process->GetLineNearUnitSeqList(LineType::Top).empty());
    for (const auto& [card, tiles] : {std::pair{104, std::set<int>{6, 7}}, std::pair{105, std::set<int>{5, 6, 7}}}) {
        std::set<int> chosen;
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            engine().random().Seed(seed);
            engine::LogCapture log;
            bool priority = false;
            LineType line = LineType::NONE;
            int tile = 0;
            process->GetUnitSummonPosition(*Card(card), LineType::Top, false, priority, line, tile);
            const TracedChoice traced =
                Traced(log, "[BattleAIProcess] GetUnitSummonPosition, by AggroUnit: Line=Top\tsummonAbleTileNo= ",
                       "[BattleAIProcess] GetUnitSummonPosition, Final summon position by AggroUnit: Line =Top");
            EXPECT_EQ(traced.candidates, (std::vector<int>{5, 6, 7})) << card;
            EXPECT_EQ(traced.chosen, tile) << card;
            chosen.insert(tile);
        }
        EXPECT_EQ(chosen, tiles) << card;
    }
}

// A building both pairs could take goes, with the line priority on, where
// the opposing objects and their aggro weigh: a lane holding them all draws
// its pair every time, the middle lane counting for both.
TEST_F(AIPositionTest, TheLinePriorityChoosesThePairWhereTheOpposingObjectsWeigh) {
    SetFunction(1, AIFunctionType::Building, true);
    SetFunction(1, AIFunctionType::BuildingPriorityLine, true);
    StartQuiet();
    for (const auto& [opposing, pairs] : {std::pair{LineType::Top, std::set<LineType>{LineType::Top}},
                                          std::pair{LineType::Bottom, std::set<LineType>{LineType::Middle}},
                                          std::pair{LineType::Middle, std::set<LineType>{LineType::Top, LineType::Middle}}})
        EXPECT_EQ(PairsOverSeeds(opposing), pairs) << EnumName(opposing);
}

// With the line priority off, either pair by a fair draw, wherever the opposing objects are.
TEST_F(AIPositionTest, WithoutTheLinePriorityEitherPairIsDrawn) {
    SetFunction(1, AIFunctionType::Building, true);
    SetFunction(1, AIFunctionType::BuildingPriorityLine, false);
    StartQuiet();
    EXPECT_EQ(PairsOverSeeds(LineType::Top),
              (std::set<LineType>{LineType::Top, LineType::Middle}));
}

// The finders' trace lines: where a unit, a building and a spell go.
TEST_F(AIPositionTest, TheFindersTraceTheirCandidatesAndChoices) {
    SetFunction(1, AIFunctionType::Building, true);
    StartQuiet();
    manager->SetTiles(LineType::Top, Split(9, 3));
    manager->SetTiles(LineType::Middle, Split(11, 3));
    Refresh();
    engine::LogCapture log;
    bool priority = false;
    LineType line = LineType::NONE;
    int tile = 0;
    process->GetUnitSummonPosition(*Card(104), LineType::Top, false, priority, line, tile);
    ASSERT_EQ(line, LineType::Top);
    EXPECT_TRUE(log.Contains("[BattleAIProcess] GetUnitSummonPosition, Line=Top\tsummonAbleTileNo= "));
    EXPECT_TRUE(log.Contains("[BattleAIProcess] GetUnitSummonPosition, Final summon position: isLeadToBack=") &&
                log.Contains("\tline =Top\tsummonAbleTileNo= " + std::to_string(tile)));
    process->GetBuildingSummonPosition(*Card(107), LineType::Top, false, line, tile);
    ASSERT_EQ(line, LineType::Top);
    EXPECT_TRUE(log.Contains("[BattleAIProcess] GetBuildingSummonPosition, summonAbleLine=Top\tsummonAbleTileNo= "));
    EXPECT_TRUE(log.Contains("[BattleAIProcess] GetBuildingSummonPosition, Final summon position: line=Top"
                             "\tsummonAbleTileNo= " + std::to_string(tile)));
    process->GetBuildingSummonPosition(*Card(107), LineType::Bottom, false, line, tile);
    EXPECT_TRUE(log.Contains("[BattleAIProcess] GetBuildingSummonPosition, Can't find summonAblePosition"));
}

}  // namespace
