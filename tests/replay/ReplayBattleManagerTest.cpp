/*
 * Plays recorded battles through the replay manager and checks that the field, mana, emoticons,
 * tiles, rounds and result follow the recording. A test first edits the fixture's `battle` and
 * `record`, because the start reads them; StartListening then starts a manager and collects its
 * result in `report`, and PlayTo drives the engine and the manager together in 50 ms frames.
 * Recorded times are in milliseconds, while the battle clock counts ticks of which 10,000,000 make
 * a second. The state of users and sides lives in the StorageBattle singleton, so it belongs to
 * the replay started last. A test that starts several replays therefore checks each one before
 * starting the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/objects/InGameObjDataBase.h"
#include "battle/objects/InGamePlacementUnitData.h"
#include "battle/objects/InGameUnitData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/GlobalMobileMessagePopup.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/LineType.h"
#include "framework/enums/PlayMode.h"
#include "framework/enums/UnitState.h"
#include "framework/enums/UnitSummonType.h"
#include "platform/NativeDialogService.h"
#include "replay/ReplayFixture.h"
#include "state/InGameUserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/ErrorTables.h"
#include "state/UserData.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

constexpr int kWaveRule = 2;  // the sample wave battle's rule

// Keeps the last result the manager announced and how often it announced one. `calls` is what
// tells "no result yet" from a result, and tests that watch several replays reset the whole struct
// in between.
struct Report {
    int calls = 0;
    BattleModeType mode = BattleModeType::NONE;
    GameResult result = GameResult::NONE;
    // -1 cannot be mistaken for a reported count, as 0 lanes is a valid result.
    int alliesLanes = -1, enemiesLanes = -1;
};

// Shows what the tests read of the base state.
class TestReplayManager : public ReplayBattleManager {
public:
    const TileTable& tiles() const { return tileList(); }
    uint64_t alliesCampSeqNo() const { return _alliesCampSeqNo; }
    uint64_t enemiesCampSeqNo() const { return _enemiesCampSeqNo; }
};

// Adds the result listener, the frame loop and the lookups that the tests share. The recorded
// owner and opponent, the selection of the replay and the loading come from ReplayFixture.
class ReplayBattleManagerTest : public testsupport::ReplayFixture {
protected:
    // The callback writes into this fixture through `this`, so the manager must not announce a
    // result after the fixture is gone. Registering it after the start loses nothing, since a
    // result that is already known is handed over at registration. A watcher other than 0 names
    // the player whose side is shown as the allied one.
    std::shared_ptr<TestReplayManager> StartListening(uint64_t watcher = 0) {
        auto manager = Start<TestReplayManager>(watcher);
        manager->replayGameResultCallBack([this](BattleModeType mode, GameResult result, uint64_t, uint64_t,
                                                 int alliesLanes, int enemiesLanes) {
            // Counted first, because the next line replaces the whole struct and has to carry the
            // new count over.
            ++report.calls;
            report = {report.calls, mode, result, alliesLanes, enemiesLanes};
        });
        return manager;
    }
    // Frames of 50 ms until the clock reaches `seconds` of play time.
    void PlayTo(ReplayBattleManager& manager, double seconds) {
        // Bounded: a clock that was ended stands still.
        for (int frame = 0; frame < seconds * 20 + 100 && manager.playState() == PlayState::PLAYING &&
                            manager.battleTimer().playTimeSecond() < seconds - 1e-9;
             ++frame) {
            // Step moves the engine clock and UpdateBattle then plays what that clock allows, so
            // both are needed for each frame, in this order. At normal speed `seconds` takes
            // seconds * 20 frames, and the 100 extra leave 5 s to spare. The 1e-9 in the condition
            // stops a sum a hair below the target from costing another frame. Leaving PLAYING ends
            // the loop too, so a target beyond the battle's end stops at the result.
            Step(0.05);
            manager.UpdateBattle();
        }
    }
    // Looks the user up on each call, so after a restart it gives the new replay's user. The user
    // has to take part in the current battle, as the result is dereferenced at once.
    static InGameUserData& User(uint64_t userNo) {
        return *StorageBattle::instance().GetUserData(userNo)->inGameUserData();
    }
    // The field's card objects of a user, by their sequence numbers.
    static std::vector<uint64_t> CardObjects(const ReplayBattleManager& manager, uint64_t userNo) {
        // Camps and guardians are placed by the recording rather than played from a hand, so
        // leaving them out keeps what the spawns made.
        std::vector<uint64_t> seqs;
        for (const auto& [seq, unit] : manager.fieldUnitList())
            if (unit->userNo() == userNo && unit->summonType() != UnitSummonType::Camp &&
                unit->summonType() != UnitSummonType::Guardian)
                seqs.push_back(seq);
        return seqs;
    }

    // A copy of card 101 whose linked unit has no row.
    void AddCardWithoutUnitRow(int tableNo) {
        std::string sheet;
        ASSERT_TRUE(engine::ReadFile(dataDir().path() + "/tabledata/51_Card.txt", sheet));
        // The leading newline and the trailing tab tie the match to the first column; a bare "101"
        // could match inside another number. The +1 steps over the newline to the row itself.
        const size_t start = sheet.find("\n101\t") + 1;
        std::string row = sheet.substr(start, sheet.find('\n', start) - start);
        // Replaces the three characters of "101"; the new number may have another length, which is
        // why the columns are located afterwards.
        row.replace(0, 3, std::to_string(tableNo));
        // Column 18 is the first linked unit.
        size_t at = 0;
        // Each pass moves to just behind the next tab, so after 17 passes `at` is the start of
        // column 18.
        for (int column = 0; column < 17; ++column) at = row.find('\t', at) + 1;
        row.replace(at, row.find('\t', at) - at, "999");
        // Without this newline the new row would be glued to the last one of the sheet.
        if (sheet.back() != '\n') sheet += '\n';
        WriteSheet("tabledata/51_Card", sheet + row + "\n");
    }

    Report report;
};

TEST_F(ReplayBattleManagerTest, TheStartSeatsBlueOnTheAlliedRightWithRecordedManaTilesAndPlacements) {
    // Gives Blue, the owner's team, the first two tiles of the middle lane and nothing else, so
    // the checks below can tell recorded tiles from untouched ones and recorded lanes from absent
    // ones.
    Replay::ReplayLines blue;
    blue.Team = 1;
    Replay::ReplayLine line;
    // Lane indexes of tiles and spawns count from 0, so 1 is Middle. The placements' LineIdx
    // counts from 1, where Middle is 2.
    line.LineIdx = 1;
    line.TileIdxs = {0, 1};
    blue.ScoreLines = {line};
    battle.LinesByTeams = {blue};
    battle.ManasByTeams.front().Manas.pop_back();  // the opponent's mana is missing
    const auto manager = StartListening();

    const StorageBattle& storage = StorageBattle::instance();
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
    // One battle step: 500,000 ticks are 50 ms, the same length as the frames these tests play.
    EXPECT_EQ(manager->frameAsyncTicks(), 500'000);
    EXPECT_EQ(manager->battleTimer().totalTimeTicks(), 183 * 10'000'000LL) << "the rule's 180 s and 3 s";
    EXPECT_EQ(storage.myUserNo(), kOwner);
    EXPECT_EQ(storage.alliesTeamDirection(), TeamDirection::TEAM_RIGHT);
    EXPECT_EQ(User(kOwner).teamDirection(), TeamDirection::TEAM_RIGHT);
    EXPECT_EQ(User(kOpponent).teamDirection(), TeamDirection::TEAM_LEFT);
    EXPECT_FLOAT_EQ(User(kOwner).mana(), 5.0f);
    EXPECT_FLOAT_EQ(User(kOpponent).mana(), 0.0f) << "no recorded mana starts at none";

    // The lane gets its full 11 tiles although just two were recorded; the rest belong to nobody.
    ASSERT_EQ(manager->tiles().at(LineType::Middle).size(), 11u);
    EXPECT_EQ(manager->tiles().at(LineType::Middle)[1], TeamDirection::TEAM_RIGHT);
    EXPECT_EQ(manager->tiles().at(LineType::Middle)[2], TeamDirection::NONE_TD);
    EXPECT_EQ(manager->tiles().count(LineType::Top), 0u) << "only the lanes recorded for the allied side get tiles";

    // Placements by sequence number on lanes 1, 2, 3, whatever their recorded order.
    for (const auto& [seq, lane, type] :
         {std::tuple{1u, LineType::Top, UnitSummonType::Guardian}, {2u, LineType::Middle, UnitSummonType::Camp},
          {3u, LineType::Bottom, UnitSummonType::Guardian}, {5u, LineType::Middle, UnitSummonType::Camp}}) {
        // Placements keep their recorded sequence numbers, which is how the other tests address
        // them: 1 to 3 are the owner's and 4 to 6 the opponent's, with the camps at 2 and 5.
        const auto unit = manager->GetUnit(seq);
        ASSERT_NE(unit, nullptr) << seq;
        EXPECT_EQ(unit->curLine(), lane) << seq;
        EXPECT_EQ(unit->summonType(), type) << seq;
    }
    EXPECT_EQ(manager->alliesCampSeqNo(), 2u);
    EXPECT_EQ(manager->enemiesCampSeqNo(), 5u);
    // The next number the manager itself would hand out. It has to lie above the recorded ones, or
    // a played card would take the number of a unit already on the field.
    EXPECT_EQ(manager->localUnitSeqOnlySingle(), 7u) << "six placements counted";
    EXPECT_EQ(User(kOwner).inGameDeckData()->cardOrderList(), User(kOpponent).inGameDeckData()->cardOrderList())
        << "both decks are shuffled with the one seed";
}

// The server's battles make their pre-placed units at the game start; a
// battle played against the computer made them at its first step, and its
// replay makes them there too.
TEST_F(ReplayBattleManagerTest, PrePlacedUnitsAppearWhereTheRecordedBattleMadeThem) {
    // The mode is written to the record before the start, which decides when the placements are
    // made: at once for Ladder, and in the first step for Training.
    for (const auto& [mode, atOnce] : {std::pair{BattleModeType::Ladder, true}, {BattleModeType::Training, false}}) {
        record.BattleType = static_cast<int>(mode);
        const auto manager = StartListening();
        EXPECT_EQ(manager->fieldUnitList().size(), atOnce ? 6u : 0u) << EnumName(mode);
        // 0.06 s lies beyond the first 50 ms step, so at least one step has run.
        PlayTo(*manager, 0.06);
        EXPECT_EQ(manager->fieldUnitList().size(), 6u) << EnumName(mode);
        EXPECT_NE(manager->GetUnit(2), nullptr) << EnumName(mode);
    }
}

// Watched by its Red player, a replay shows that player as the allied side
// but leaves every side on its recorded seat, so that it is the battle that
// was recorded: the same lanes, tiles and units from the other end.
TEST_F(ReplayBattleManagerTest, ItsRedPlayerWatchesAReplayFromTheLeftWithEverySideOnItsRecordedSeat) {
    // Red, the opponent's team, gets the first middle tile here, and the replay is started with
    // the opponent as the watcher.
    Replay::ReplayLines red;
    red.Team = 2;
    Replay::ReplayLine line;
    line.LineIdx = 1;
    line.TileIdxs = {0};
    red.ScoreLines = {line};
    battle.LinesByTeams = {red};
    const auto manager = StartListening(kOpponent);

    const StorageBattle& storage = StorageBattle::instance();
    EXPECT_EQ(storage.myUserNo(), kOpponent);
    EXPECT_EQ(storage.alliesTeamDirection(), TeamDirection::TEAM_LEFT);
    EXPECT_EQ(User(kOpponent).teamDirection(), TeamDirection::TEAM_LEFT);
    EXPECT_EQ(User(kOwner).teamDirection(), TeamDirection::TEAM_RIGHT);
    // Tile 0 is still tile 0. The indexes are not turned round for the watcher, and neither are
    // the seats: just the meaning of "allied" changes.
    EXPECT_EQ(manager->tiles().at(LineType::Middle).front(), TeamDirection::TEAM_LEFT) << "Red's tile at its own end";
    EXPECT_EQ(manager->GetUnit(5)->userNo(), kOpponent) << "Red's camp stays Red's";
    EXPECT_EQ(manager->GetUnit(5)->teamDirection(), TeamDirection::TEAM_LEFT);
    // The camp with number 5 is the enemy camp when the owner watches and the allied one here.
    EXPECT_EQ(manager->alliesCampSeqNo(), 5u);
}

// A side's pre-placed units stand on their recorded lanes, so a side with
// only its camp keeps it in the middle; recorded lanes that are not each a
// lane of their own leave the units on Top, Middle, Bottom by sequence.
TEST_F(ReplayBattleManagerTest, PlacementsStandOnTheirRecordedLanesWhenEachNamesItsOwn) {
    const struct {
        const char* name;
        // These lanes count from 1: 1 is Top, 2 is Middle and 3 is Bottom. 0 and 4 name no lane.
        std::vector<int> recordedLanes;  // of the owner's units with the sequence numbers 1, 2, ...
        std::vector<LineType> lanes;
    } cases[] = {
        {"a camp alone", {2}, {LineType::Middle}},
        {"a camp and one guardian", {2, 3}, {LineType::Middle, LineType::Bottom}},
        {"lanes recorded out of order", {3, 1, 2}, {LineType::Bottom, LineType::Top, LineType::Middle}},
        {"a lane named twice", {2, 2}, {LineType::Top, LineType::Middle}},
        {"no lane of the field", {0, 4}, {LineType::Top, LineType::Middle}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the owner's side alone; the opponent keeps its placements, which the last check
        // of the loop relies on.
        battle.CampsByTeam.front().Camps.clear();
        for (size_t i = 0; i < c.recordedLanes.size(); ++i) {
            Replay::ReplayCamp camp;
            // Each unit gets the same table numbers, level and summon type, so a difference in
            // lane can come from its sequence number and recorded lane alone.
            camp.TableNo = 16;
            camp.CardTableNo = 116;
            camp.UnitLinkStat = 16;
            camp.Level = 1;
            camp.SummonType = 2;
            camp.UnitSeq = i + 1;
            camp.LineIdx = c.recordedLanes[i];
            battle.CampsByTeam.front().Camps.push_back(camp);
        }
        const auto manager = StartListening();
        // Recorded lanes hold for the side as a whole or not at all. {2, 3} gives Middle and
        // Bottom as recorded. In {2, 2} the lane 2 is taken twice, so both entries are dropped and
        // the units stand on Top and Middle by sequence.
        for (size_t i = 0; i < c.lanes.size(); ++i) {
            const auto unit = manager->GetUnit(i + 1);
            ASSERT_NE(unit, nullptr) << i + 1;
            EXPECT_EQ(unit->curLine(), c.lanes[i]) << i + 1;
        }
        EXPECT_EQ(manager->GetUnit(5)->curLine(), LineType::Middle) << "the other side as recorded";
    }
}

// Each side's battle-map effect unit stands in the middle lane under its
// recorded number; the manager's own numbers for played cards move past it.
TEST_F(ReplayBattleManagerTest, EachSidesBattleMapEffectUnitStandsInTheMiddleLane) {
    // The effects borrow the first linked unit and stat row of card 101, which guarantees that the
    // rows they name exist in the tables.
    const TableCardData& card = *TableCard::GetData(101);
    battle.MapEffectUnitsByTeam.clear();
    for (const auto& [team, seq] : {std::pair{1, 7u}, {2, 8u}}) {
        // `side` refers into the vector and would dangle after the next emplace_back, so it is
        // used within this pass alone.
        Replay::ReplayCamps& side = battle.MapEffectUnitsByTeam.emplace_back();
        side.Team = team;
        Replay::ReplayCamp& effect = side.Camps.emplace_back();
        effect.TableNo = card.unitLinkList().front();
        effect.CardTableNo = -1;
        effect.UnitLinkStat = card.unitLinkStatList().front();
        effect.Level = 1;
        effect.SummonType = static_cast<int>(UnitSummonType::Unit);
        effect.UnitSeq = seq;
    }
    const auto manager = StartListening();
    for (const auto& [seq, userNo] : {std::pair{7u, kOwner}, {8u, kOpponent}}) {
        const auto unit = manager->GetUnit(seq);
        ASSERT_NE(unit, nullptr) << seq;
        EXPECT_EQ(unit->userNo(), userNo) << seq;
        EXPECT_EQ(unit->curLine(), LineType::Middle) << seq;
        ASSERT_NE(unit->tableUnitData(), nullptr) << seq;
        EXPECT_EQ(unit->tableUnitData()->no(), card.unitLinkList().front()) << seq;
    }
    // Numbers 1 to 6 are the placements and 7 and 8 the effects, so the manager's next own number
    // is 9.
    EXPECT_EQ(manager->localUnitSeqOnlySingle(), 9u) << "six placements and two effects counted";
}

TEST_F(ReplayBattleManagerTest, SpawnsAreReleasedAheadOfTheirTimeInRecordedOrderAndPayTheirCost) {
    // Spawns are released 1.2 s before their recorded time, so one recorded at 10.0 s leaves at
    // 8.8 s. The last argument is the recorded sequence: the owner's 9 is added before the
    // opponent's 8, which shows that this number and not the list's order decides.
    AddSpawn(kOwner, 10'000, 0, 103, 9);     // cost 4
    AddSpawn(kOpponent, 10'000, 2, 101, 8);  // cost 3, due in the same step, recorded first
    // Due at 8.82 s and so released at the 8.85 s step, one step after the other two.
    AddSpawn(kOwner, 10'020, 1, 102, 10);
    const auto manager = StartListening();
    // The last step before the release at 8.8 s.
    PlayTo(*manager, 8.75);
    EXPECT_TRUE(CardObjects(*manager, kOwner).empty()) << "not before 8.8 s";
    // Read before the release, so the difference below holds both costs.
    const float ownerMana = User(kOwner).mana();
    PlayTo(*manager, 8.95);
    const auto owner = CardObjects(*manager, kOwner);
    const auto opponent = CardObjects(*manager, kOpponent);
    ASSERT_EQ(opponent.size(), 1u);
    ASSERT_EQ(owner.size(), 2u);
    EXPECT_LT(opponent.front(), owner.front()) << "the lower recorded sequence is made first";
    EXPECT_EQ(manager->GetUnit(opponent.front())->curLine(), LineType::Bottom);
    EXPECT_EQ(manager->GetUnit(owner.front())->curLine(), LineType::Top);
    // Cards 103 and 102 cost 4 and 3. The 0.2 s between the two readings add about 0.1 mana, which
    // the tolerance of 0.15 covers.
    EXPECT_NEAR(User(kOwner).mana(), ownerMana - 4 - 3, 0.15f) << "both costs, a few steps' growth";
    EXPECT_TRUE(User(kOwner).inGameDeckData()->isDeckChanged());
}

TEST_F(ReplayBattleManagerTest, ManaGoesBelowZeroWithoutAFloorAndIsCappedAtTen) {
    // Too little for the card of cost 4 that is played below; a recorded spawn is carried out all
    // the same, as the recording has already decided it.
    battle.ManasByTeams.front().Manas[0].Mana = 1.5f;
    battle.ManasByTeams.front().Manas[1].Mana = 9.99f;
    // Recorded at 1.3 s, so it is released at 0.1 s.
    AddSpawn(kOwner, 1'300, 0, 103, 1);
    const auto manager = StartListening();
    PlayTo(*manager, 0.15);
    // 1.5 - 4 + 0.05 = -2.45. The balance is kept as a debt; raising it to 0 would give the player
    // mana that the recorded battle did not have.
    EXPECT_NEAR(User(kOwner).mana(), 1.5f - 4 + 0.5f * 0.1f, 1e-4f) << "released at the second step";
    // 9.99 plus one step's growth would pass 10, so the cap takes hold almost at once.
    EXPECT_FLOAT_EQ(User(kOpponent).mana(), 10.0f);
}

// Rule 1 grows mana by 0.5 a second, and by 1 once fewer than 60 of its
// 180 + 3 seconds are left. A mana far below zero never meets the cap.
TEST_F(ReplayBattleManagerTest, ManaGrowsAtTheBurningRateOnceTheRulesBurningTimeIsLeft) {
    // From -200 the growth up to 145 s stays far below the cap, so the differences measured are
    // the pure growth rate.
    for (auto& mana : battle.ManasByTeams.front().Manas) mana.Mana = -200;
    const auto manager = StartListening();
    // Measures the mana gained between two play times. The clock only runs forward, so successive
    // calls need rising times.
    const auto growth = [&](double from, double to) {
        PlayTo(*manager, from);
        const float before = User(kOwner).mana();
        PlayTo(*manager, to);
        EXPECT_NEAR(User(kOpponent).mana(), User(kOwner).mana(), 1e-4f) << "both sides alike";
        return User(kOwner).mana() - before;
    };
    // 20 s at 0.5 a second give 10. The faster rate starts after 123 s, when fewer than 60 of the
    // 183 s are left, so this span lies wholly before it.
    EXPECT_NEAR(growth(100, 120), 10.0f, 0.05f) << "120 s: 63 s left, the normal rate";
    // 20 s at 1 a second give 20. The span starts at 125 s, past the change, so the two rates do
    // not mix.
    EXPECT_NEAR(growth(125, 145), 20.0f, 0.05f) << "58 s left and less, the burning rate";
}

// A unit that leaves by returning its mana gives it back above the cap; the
// next step's cap brings it to 10. A unit that dies gives nothing.
TEST_F(ReplayBattleManagerTest, ReturnedManaPassesTheCapUntilTheNextStep) {
    battle.ManasByTeams.front().Manas[0].Mana = 9.5f;
    const auto manager = StartListening();
    class Leaving : public InGameUnitData {
    public:
        // A subclass, because the destroy type is set from within the class. It marks the unit as
        // leaving by return instead of by death.
        void Return() { _destroyType = Protocol::DestroyType::RETURN_MANA; }
    };
    // Makes a unit of the owner directly, without a recorded spawn, so no cost is paid and the
    // owner's mana changes by the return alone. The numbers 900 and 901 lie far from the recorded
    // ones.
    const auto leaving = [&](uint64_t seq, bool returns) {
        auto units = std::make_shared<std::vector<std::shared_ptr<SummonUnit>>>();
        const TableCardData& card = *TableCard::GetData(101);
        units->push_back(std::make_shared<SummonUnit>(seq, card.unitLinkList().front(), 1, UnitSummonType::Unit,
                                                      CardDifferentiateType::NONE, 1.0f, 2.0f,
                                                      card.unitLinkStatList().front()));
        const UnitSpawnData spawn(kOwner, 0, 101, units, 10'000'000, 1, LineType::Middle, 0, "", 0, 3,
                                  UnitSpawnType::None, 0);
        auto unit = InGameSummonDataBase::Create<Leaving>(manager->fieldUnitList(), seq, spawn, 0,
                                                          StageManager::instance().convertTileSize(), 0);
        if (returns) unit->Return();
        return unit;
    };
    // The dying unit goes first: the mana still being 9.5 afterwards shows that leaving the field
    // does not give mana by itself.
    manager->DestroyUnit(leaving(900, false), 0);
    EXPECT_FLOAT_EQ(User(kOwner).mana(), 9.5f);
    manager->DestroyUnit(leaving(901, true), 0);
    // 9.5 + 2 = 11.5. The return does not apply the cap; the growth in the next step does.
    EXPECT_FLOAT_EQ(User(kOwner).mana(), 11.5f);
    EXPECT_TRUE(manager->IsAlliesManaReturnEffectOn()) << "the hand shows the returned mana";
    PlayTo(*manager, 0.1);
    EXPECT_FLOAT_EQ(User(kOwner).mana(), 10.0f);
}

TEST_F(ReplayBattleManagerTest, OneEmoticonOfAUserIsShownPerStep) {
    // The first emoticon is due at the 1.0 s step. The other two fall due at 1.05 s, where the
    // owner's is shown before the opponent's although it was recorded 10 ms later.
    AddEmoticon(kOwner, 1'000, 1);
    AddEmoticon(kOwner, 1'020, 2);
    AddEmoticon(kOpponent, 1'010, 3);
    const auto manager = StartListening();
    // The play time is kept along with the user and the number, so the last check can tell that
    // the owner's two emoticons came in different steps.
    std::vector<std::tuple<int64_t, uint64_t, int>> shown;
    manager->receiveEmoticonCallBack([&](uint64_t userNo, int no, int index) {
        // Packs the number and the index into one value: number 1 with index 2 becomes 12.
        shown.emplace_back(manager->battleTimer().playTimeTicks(), userNo, index + 10 * no);
    });
    PlayTo(*manager, 1.2);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(std::get<1>(shown[0]), kOwner);
    EXPECT_EQ(std::get<2>(shown[0]), 11);
    EXPECT_EQ(std::get<1>(shown[1]), kOwner) << "users in map order";
    EXPECT_EQ(std::get<2>(shown[1]), 12);
    EXPECT_EQ(std::get<1>(shown[2]), kOpponent);
    EXPECT_GT(std::get<0>(shown[1]), std::get<0>(shown[0])) << "the second waits for the next step";
}

TEST_F(ReplayBattleManagerTest, ASpawnOfAnUnknownCardUnitRowOrLaneIsSkippedAndPlaybackGoesOn) {
    // All five spawns are released at 0.8 s, and each bad one fails a different check or value.
    // The good one, card 102 on the middle lane, stands among them and has to be made.
    AddSpawn(kOwner, 2'000, 0, 999, 1);  // no such card in the deck
    AddSpawn(kOwner, 2'000, 6, 101, 2);  // no lane 7
    // The log names lanes counted from 1, so index 6 appears as 7. The largest int cannot be
    // raised by one without overflow and appears as 0.
    AddSpawn(kOwner, 2'000, std::numeric_limits<int>::max(), 103, 5);  // no lane either, and no lane after it
    AddSpawn(kOwner, 2'000, 1, 102, 3);
    // The sheet has to be changed before the start, which reads it. Card 118 is then added to the
    // deck, so its spawn passes the deck check and fails at the missing unit row.
    AddCardWithoutUnitRow(118);
    AddCard(RecordedUser(kOwner), 1099, 118);
    AddSpawn(kOwner, 2'000, 1, 118, 4);
    // Opened before the start, so a message logged while the replay is being set up is caught as
    // well.
    engine::LogCapture log;
    const auto manager = StartListening();
    PlayTo(*manager, 1.0);
    // Card 102 alone; none of the skipped spawns left an object behind.
    EXPECT_EQ(CardObjects(*manager, kOwner).size(), 1u);
    EXPECT_TRUE(log.Contains("names no card of its deck. userNo= 11 , cardTableNo= 999"));
    EXPECT_TRUE(log.Contains("names no lane of the field. userNo= 11 , cardTableNo= 101 , line= 7"));
    EXPECT_TRUE(log.Contains("names no lane of the field. userNo= 11 , cardTableNo= 103 , line= 0"));
    EXPECT_TRUE(log.Contains("card has no unit rows. userNo= 11 , cardTableNo= 118"));
    EXPECT_EQ(manager->playState(), PlayState::PLAYING);
}

// Released 1.2 s ahead, every spawn recorded up to 1.25 s is handed over at
// the first step, at 0.05 s; one recorded before 0.1 s is then due within a
// step, and the replay stops there with the in-battle exception popup.
TEST_F(ReplayBattleManagerTest, ASpawnRecordedBeforeATenthOfASecondStopsTheReplayWithThePopup) {
    AddSpawn(kOpponent, 100, 1, 102, 1);  // made first: the lower recorded sequence
    AddSpawn(kOwner, 50, 1, 102, 2);
    engine::LogCapture log;
    const auto manager = StartListening();
    // The clock is ended long before 0.5 s, so PlayTo returns through its frame bound or the play
    // state, not by reaching the time.
    PlayTo(*manager, 0.5);
    EXPECT_EQ(CardObjects(*manager, kOpponent).size(), 1u) << "due at 0.1 s: made";
    EXPECT_TRUE(CardObjects(*manager, kOwner).empty()) << "due at 0.05 s: refused";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[BattleManagerBase] UpdateUnitSpawnData, "
                                                      "unitSpawnData.spawnTimeTicks lower than curTimeTicks"));
    // The clock is ended without a result being announced, which sets this stop apart from a
    // normal end of the battle.
    EXPECT_EQ(manager->battleTimer().timerState(), BattleTimer::TimerState::End);
    ASSERT_TRUE(GlobalMobileMessagePopup::isInGameExceptionPopupOpen());
    EXPECT_EQ(platform::NativeDialogService::Current().dialogs().back().message,
              TableContentsClientError::GetMessageText(35));
    EXPECT_EQ(report.calls, 0) << "no result";
}

TEST_F(ReplayBattleManagerTest, ARecordedBattlePlaysToItsTimeOutAndShowsTheRecordedWinnerOnce) {
    // Sixteen spawns, one pair each 15 s, up to 112 s. The owner gets the odd sequence numbers and
    // the opponent the even ones, so they are unique and rise with time. Lanes and cards rotate,
    // which puts units on all three lanes.
    for (int i = 0; i < 8; ++i) {
        AddSpawn(kOwner, 5'000 + i * 15'000, i % 3, 101 + i % 4, 2 * i + 1);
        AddSpawn(kOpponent, 7'000 + i * 15'000, (i + 1) % 3, 102 + i % 3, 2 * i + 2);
    }
    const struct {
        TeamColor winner;
        GameResult result;
        int alliesLanes, enemiesLanes;
    } cases[] = {
        {TeamColor::Blue, GameResult::Win, 0, 3},
        {TeamColor::Red, GameResult::Lose, 3, 0},
        {TeamColor::NONE, GameResult::Draw, 0, 0},
    };
    for (const auto& c : cases) {
        // Written before the start. The same spawns are played each time, so the recorded winner
        // alone makes the three results differ.
        record.WinnerTeamColor = static_cast<int>(c.winner);
        // Cleared for each case, as the count would otherwise go on from the previous replay.
        report = {};
        const auto manager = StartListening();
        // At speed 4 a frame of 50 ms covers 0.2 s of play, so 183 s take about 915 frames.
        engine().SetTimeScale(4);
        PlayTo(*manager, 200);
        EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
        // The clock stops exactly at the total of 183 s, even though a fast frame could carry it
        // further.
        EXPECT_EQ(manager->battleTimer().playTimeTicks(), 183 * 10'000'000LL);
        // The end puts the speed back to normal by itself; the test does not reset it.
        EXPECT_EQ(engine().timeScale(), 1.0f);
        EXPECT_EQ(report.calls, 1);
        EXPECT_EQ(report.mode, BattleModeType::Ladder);
        // The watcher is the Blue owner, so a Blue winner is a win with all 3 enemy lanes counted
        // as destroyed, a Red winner the reverse, and no winner a draw with none.
        EXPECT_EQ(report.result, c.result);
        EXPECT_EQ(report.alliesLanes, c.alliesLanes);
        EXPECT_EQ(report.enemiesLanes, c.enemiesLanes);
        EXPECT_TRUE(StorageBattle::instance().isEndDirection());
        // One more frame after the end, to show that the result is not announced a second time.
        Step(0.05);
        manager->UpdateBattle();
        EXPECT_EQ(report.calls, 1);
    }
}

// At the time-out the recorded loser's side falls, camp too, and the other
// side stands idle; without a recorded winner both sides stand idle.
TEST_F(ReplayBattleManagerTest, TheTimeOutFellsTheRecordedLosersSideAndLeavesTheOtherIdle) {
    // One guardian and the camp of each side, by their recorded sequence numbers.
    constexpr uint64_t kAlliedGuardian = 1, kAlliedCamp = 2, kEnemyGuardian = 4, kEnemyCamp = 5;
    const struct {
        TeamColor winner;
        bool alliesFall, enemiesFall;
    } cases[] = {
        {TeamColor::Blue, false, true},
        {TeamColor::Red, true, false},
        {TeamColor::NONE, false, false},
    };
    for (const auto& c : cases) {
        record.WinnerTeamColor = static_cast<int>(c.winner);
        const auto manager = StartListening();
        engine().SetTimeScale(4);
        PlayTo(*manager, 200);
        ASSERT_EQ(manager->playState(), PlayState::GAME_RESULT);
        // A unit that has left the field has no state to read and is reported as None.
        const auto stateOf = [&](uint64_t seq) {
            const auto unit = manager->GetUnit(seq);
            return unit ? unit->state() : UnitState::None;
        };
        // Killed: dead or already on its way off the field.
        const auto fallen = [&](uint64_t seq) { return static_cast<int>(stateOf(seq)) >= static_cast<int>(UnitState::Dead); };
        // Checks one side. A side that does not fall needs an idle guardian; its camp just has to
        // be on the field still, whatever its state.
        const auto standing = [&](uint64_t guardian, uint64_t camp, bool falls) {
            EXPECT_EQ(fallen(guardian), falls) << static_cast<int>(c.winner);
            EXPECT_EQ(fallen(camp), falls) << static_cast<int>(c.winner);
            if (!falls) {
                EXPECT_EQ(stateOf(guardian), UnitState::Idle) << static_cast<int>(c.winner);
                EXPECT_NE(stateOf(camp), UnitState::None) << static_cast<int>(c.winner);
            }
        };
        standing(kAlliedGuardian, kAlliedCamp, c.alliesFall);
        standing(kEnemyGuardian, kEnemyCamp, c.enemiesFall);
    }
}

TEST_F(ReplayBattleManagerTest, ADestroyedCampEndsWithTheRecordedWinnerEvenAgainstTheSimulation) {
    // Red is the opponent's team, so the record names as winner the very side whose camp is
    // destroyed below.
    record.WinnerTeamColor = static_cast<int>(TeamColor::Red);
    const auto manager = StartListening();
    // A second of play, so the battle is under way and both camps stand on the field.
    PlayTo(*manager, 1);
    // The cast is needed because DestroyUnit takes this type, while GetUnit returns a more general
    // one.
    const auto enemyCamp = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(manager->enemiesCampSeqNo()));
    ASSERT_NE(enemyCamp, nullptr);
    manager->DestroyUnit(enemyCamp, manager->battleTimer().playTimeTicks());
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
    EXPECT_EQ(report.calls, 1);
    // The result follows the record and not the field: the watcher is told Lose although the enemy
    // camp fell.
    EXPECT_EQ(report.result, GameResult::Lose);
    // The lane counts follow the field instead, so a result of Lose can come with 3 destroyed
    // enemy lanes.
    EXPECT_EQ(report.enemiesLanes, 3) << "the fallen camp's side";
    EXPECT_EQ(report.alliesLanes, 0);
    EXPECT_TRUE(StorageBattle::instance().isEndDirection())
        << "a camp without a view has no destroy directing to wait for";
    // The fallen camp's side falls with it; then the recorded loser's side falls and the other stands idle.
    const auto stateOf = [&](uint64_t seq) { return manager->GetUnit(seq)->state(); };
    // Killed: dead or already on its way off the field.
    const auto fallen = [&](uint64_t seq) {
        return static_cast<int>(stateOf(seq)) >= static_cast<int>(UnitState::Dead);
    };
    EXPECT_TRUE(fallen(manager->enemiesCampSeqNo()));
    // Units 1 to 3 are the allied guardians and camp. They were not touched by the simulation and
    // fall because the record names their side as the loser.
    for (const uint64_t allied : {1u, 2u, 3u}) EXPECT_TRUE(fallen(allied)) << allied;
    for (const uint64_t enemyGuardian : {4u, 6u}) EXPECT_EQ(stateOf(enemyGuardian), UnitState::Idle) << enemyGuardian;
    // The other camp falling in the same step leaves the first fall's directing to end it.
    StorageBattle::instance().setIsEndDirection(false);
    const auto allyCamp = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(manager->alliesCampSeqNo()));
    ASSERT_NE(allyCamp, nullptr);
    // The flag was cleared just before, so it would be true again if this second fall ended the
    // directing too.
    manager->DestroyUnit(allyCamp, manager->battleTimer().playTimeTicks());
    EXPECT_FALSE(StorageBattle::instance().isEndDirection());
    // Destroying the first camp once more neither fails nor announces a second result.
    manager->DestroyUnit(enemyCamp, manager->battleTimer().playTimeTicks());
    EXPECT_EQ(report.calls, 1);
}

// A fallen guardian opens the warp of its side's lane, marks that lane
// destroyed and lays its side's camp open to attack; the replay plays on.
TEST_F(ReplayBattleManagerTest, AFallenGuardianOpensItsLaneAndItsSidesCamp) {
    // Unit 1 is the owner's guardian on the top lane and unit 6 the opponent's on the bottom lane,
    // so both sides and two different lanes are covered.
    const struct {
        uint64_t seq;
        TeamDirection side, other;
        LineType lane;
        bool alliesCampOpen, enemiesCampOpen;
    } cases[] = {
        {1, TeamDirection::TEAM_RIGHT, TeamDirection::TEAM_LEFT, LineType::Top, true, false},
        {6, TeamDirection::TEAM_LEFT, TeamDirection::TEAM_RIGHT, LineType::Bottom, false, true},
    };
    for (const auto& c : cases) {
        // A new replay for each case, so the counts and open lanes below come from one fallen
        // guardian.
        const auto manager = StartListening();
        PlayTo(*manager, 0.1);
        const auto guardian = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(c.seq));
        ASSERT_NE(guardian, nullptr) << c.seq;
        ASSERT_EQ(guardian->summonType(), UnitSummonType::Guardian) << c.seq;
        manager->DestroyUnit(guardian, manager->battleTimer().playTimeTicks());
        for (const LineType lane : {LineType::Top, LineType::Middle, LineType::Bottom}) {
            // One lane of one side changes: the other two lanes of that side and all three of the
            // other side stay shut.
            EXPECT_EQ(manager->IsWarfPossible(c.side, lane), lane == c.lane) << c.seq;
            EXPECT_FALSE(manager->IsWarfPossible(c.other, lane)) << c.seq;
        }
        EXPECT_EQ(manager->GetPlacementDestroyedCount(c.side), 1) << c.seq;
        EXPECT_EQ(manager->GetPlacementDestroyedCount(c.other), 0) << c.seq;
        EXPECT_EQ(manager->IsAlliesCampAttackPossible(), c.alliesCampOpen) << c.seq;
        EXPECT_EQ(manager->IsEnemiesCampAttackPossible(), c.enemiesCampOpen) << c.seq;
        EXPECT_EQ(manager->playState(), PlayState::PLAYING) << c.seq;
        EXPECT_EQ(report.calls, 0) << c.seq;
    }
}

// A frame played fast holds more steps than the battle ran in one: none
// follows the step in which the camp falls, so the field stays as the battle
// left it, whatever the speed (steps run on would take the losing side's
// objects, forced dead in the camp's step, off a field they stood on).
TEST_F(ReplayBattleManagerTest, NoStepFollowsTheOneInWhichTheCampFallsInAFastFrame) {
    const auto manager = StartListening();
    PlayTo(*manager, 1);
    const auto enemyCamp = std::dynamic_pointer_cast<InGameObjDataBase>(manager->GetUnit(manager->enemiesCampSeqNo()));
    ASSERT_NE(enemyCamp, nullptr);
    // Counts what the enemy side still has on the field; adding the comparison adds 1 for a match
    // and 0 otherwise.
    const auto enemyObjects = [&] {
        size_t count = 0;
        for (const auto& [seq, unit] : manager->fieldUnitList()) count += unit->teamDirection() == enemyCamp->teamDirection();
        return count;
    };
    // The side needs more than its camp, or the final check would have nothing to find.
    ASSERT_GT(enemyObjects(), 1u);
    // Prepared before the frame, so the camp falls in one of the frame's steps instead of through
    // a direct DestroyUnit call.
    enemyCamp->ForceDead();
    // At speed 4 the single frame below holds 0.2 s, which is four steps of 50 ms.
    engine().SetTimeScale(4);
    Step(0.05);
    manager->UpdateBattle();
    engine().SetTimeScale(1);
    EXPECT_EQ(manager->playState(), PlayState::GAME_RESULT);
    EXPECT_EQ(report.calls, 1);
    EXPECT_GT(enemyObjects(), 0u) << "objects forced dead after their turn in the camp's step stay";
}

TEST_F(ReplayBattleManagerTest, AResultCallbackRegisteredAfterTheEndHearsItAtOnce) {
    // Starts without a listener, so the result comes while nobody has registered for it.
    const auto manager = Start();
    // Puts the clock at its end, so that the next frame times out without playing the whole
    // battle.
    manager->battleTimer().SetPlayTime(manager->battleTimer().totalTimeTicks());
    Step(0.05);
    manager->UpdateBattle();
    ASSERT_EQ(manager->playState(), PlayState::GAME_RESULT);
    int calls = 0;
    manager->replayGameResultCallBack([&](BattleModeType, GameResult result, uint64_t, uint64_t, int, int) {
        ++calls;
        // The fixture's record, unchanged here, names the watcher's side as the winner.
        EXPECT_EQ(result, GameResult::Win);
    });
    // The call comes during the registration itself: no further frame is played in between.
    EXPECT_EQ(calls, 1);
}

TEST_F(ReplayBattleManagerTest, PauseStopsTheClockAndDoubleSpeedRunsItTwiceAsFast) {
    const auto manager = StartListening();
    // A speed of 0 is the pause. The manager is still updated each frame, but the frames carry no
    // time.
    engine().SetTimeScale(0);
    for (int i = 0; i < 10; ++i) {
        Step(0.05);
        manager->UpdateBattle();
    }
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), 0);
    engine().SetTimeScale(2);
    for (int i = 0; i < 10; ++i) {
        Step(0.05);
        manager->UpdateBattle();
    }
    // 10 frames of 0.05 s at double speed make 1.0 s.
    EXPECT_NEAR(manager->battleTimer().playTimeSecond(), 1.0, 1e-6);
    // The speed belongs to the engine, not to the manager, so it is put back here.
    engine().SetTimeScale(1);
}

TEST_F(ReplayBattleManagerTest, TilesChangeOneSecondLaterExceptInWaveReplays) {
    const auto manager = StartListening();
    int started = 0;
    // Registers just the callback that announces the start of a tile change; the others are left
    // empty.
    manager->LoadingComplete(nullptr, nullptr, nullptr,
                             [&](LineType, int, TeamDirection) { ++started; }, nullptr, {});
    ASSERT_EQ(manager->playState(), PlayState::PLAYING);
    // Requested at 2,000,000 ticks (0.2 s), so the tile turns at 12,000,000. The two updates below
    // check the last tick before that and the tick itself. The play time is passed in, so the
    // clock does not have to move.
    manager->RequestTileChange(kOwner, LineType::Middle, 5, TeamDirection::TEAM_RIGHT, 2'000'000);
    // The callback comes with the request, a second before the tile itself changes.
    EXPECT_EQ(started, 1);
    manager->UpdateTileChangeCallbackList(11'999'999);
    EXPECT_EQ(manager->tiles().at(LineType::Middle)[5], TeamDirection::NONE_TD);
    manager->UpdateTileChangeCallbackList(12'000'000);
    EXPECT_EQ(manager->tiles().at(LineType::Middle)[5], TeamDirection::TEAM_RIGHT);
    EXPECT_TRUE(manager->RequestSummon(LineType::Top, 0, nullptr)) << "the hand's requests answer yes and do nothing";
    EXPECT_TRUE(manager->spawnList().empty());
}

TEST_F(ReplayBattleManagerTest, AWaveReplayRunsToItsLastRoundAndMakesThePlacementsPassive) {
    record.BattleType = static_cast<int>(BattleModeType::Wave);
    record.BattleRule = kWaveRule;
    // Recorded with round 2 first, to show that the rounds are put in order by number. The second
    // between 60.0 s and 61.0 s belongs to neither round.
    for (const auto& [no, start, end] : {std::tuple{2, 61'000, 185'500}, {1, 0, 60'000}}) {
        Replay::ReplayBattleRound round;
        round.RoundNo = no;
        round.StartTime = start;
        round.EndTime = end;
        battle.BattleRounds.push_back(round);
    }
    const auto manager = StartListening();
    // The last round ends at 185.5 s. The half second is dropped, and the total comes from the
    // rounds rather than from the rule's time.
    EXPECT_EQ(manager->battleTimer().totalTimeTicks(), 185 * 10'000'000LL) << "whole seconds of the last end";
    ASSERT_TRUE(manager->battleRoundInfoList());
    EXPECT_EQ(manager->battleRoundInfoList()->front().no(), 1);
    PlayTo(*manager, 0.1);
    ASSERT_TRUE(manager->placementUnitDataList());
    EXPECT_EQ(manager->placementUnitDataList()->size(), 6u);
    // Indexes count from 0, so 0 is round 1.
    EXPECT_EQ(manager->currentRoundIndex(), 0);
    PlayTo(*manager, 60.5);
    EXPECT_EQ(manager->currentRoundIndex(), 1) << "between rounds the next one is named";
    // Two seconds pass between the request and the update, well beyond the one-second delay of
    // other modes, and the tile still stays as it was.
    manager->RequestTileChange(kOwner, LineType::Middle, 5, TeamDirection::TEAM_RIGHT, 0);
    manager->UpdateTileChangeCallbackList(20'000'000);
    EXPECT_EQ(manager->tiles().at(LineType::Middle)[5], TeamDirection::NONE_TD);
    PlayTo(*manager, 190);
    // 190 s were asked for, but the clock stops at the total of 185 s.
    EXPECT_EQ(manager->battleTimer().playTimeTicks(), 185 * 10'000'000LL);
    EXPECT_EQ(manager->currentRoundIndex(), 1);
    EXPECT_EQ(report.calls, 1);
    EXPECT_EQ(manager->GetTeamBattleScore(TeamDirection::TEAM_RIGHT), 0u) << "nobody attacked";
}

// The damage landed on the other side's camp and guardians, weighted by the
// wave row; a negative percentage in the sheet counts as none, as in the live
// battle, rather than wrapping into an enormous unsigned score.
TEST_F(ReplayBattleManagerTest, AWaveReplayScoresTheDamageOnTheOtherSidesCampAndGuardians) {
    // The percentages are written into the sheet before the start, in the row of the rule that the
    // record names.
    EditSheetCell("tabledata/241_Wave", kWaveRule, "castleDamagePercentage", "150");
    EditSheetCell("tabledata/241_Wave", kWaveRule, "guardianDamagePercentage", "-20");
    record.BattleType = static_cast<int>(BattleModeType::Wave);
    record.BattleRule = kWaveRule;
    Replay::ReplayBattleRound round;
    round.RoundNo = 1;
    round.EndTime = 60'000;
    battle.BattleRounds.push_back(round);
    const auto manager = StartListening();
    PlayTo(*manager, 0.1);
    // Lands damage directly on a placement. The attacker is given as the owner's each time, even
    // on the owner's own camp, because the score goes by the side that was hit and not by who
    // attacked.
    auto hit = [&](uint64_t seq, int damage, uint64_t attackerUnitNo) {
        const auto placement = std::dynamic_pointer_cast<InGamePlacementUnitData>(manager->GetUnit(seq));
        ASSERT_NE(placement, nullptr) << seq;
        placement->UpdateHp(0, 0, damage, kOwner, 99, attackerUnitNo, 0, std::nullopt);
    };
    hit(5, 25'001, 101);  // the opponent's camp
    hit(5, 9'999, 102);
    hit(4, 10'000, 101);  // a guardian of the opponent's
    hit(2, 10'000, 103);  // the owner's own camp, scored for the opponent
    // The camp took 25,001 + 9,999 = 35,000, and 35,000 * 150 / 10,000 = 525. The guardian's
    // 10,000 counts for nothing because its percentage is negative.
    EXPECT_EQ(manager->GetTeamBattleScore(TeamDirection::TEAM_RIGHT), 525u) << "each object's whole damage is weighted once";
    // Each unit's share is rounded down on its own: 25,001 gives 375 and 9,999 gives 149. Their
    // sum of 524 is one less than the team's score, so the score must not be derived from the
    // shares.
    EXPECT_EQ(manager->GetTeamBattleScoreByUnitNoDictionary(TeamDirection::TEAM_RIGHT),
              (std::map<uint64_t, uint64_t>{{101, 375}, {102, 149}}));
    // 10,000 * 150 / 10,000 = 150, credited to the opponent's side for the damage on the owner's
    // camp.
    EXPECT_EQ(manager->GetTeamBattleScore(TeamDirection::TEAM_LEFT), 150u);
}

TEST_F(ReplayBattleManagerTest, AWaveReplayWithAnEmptyRoundListEndsAtItsFirstStep) {
    record.BattleType = static_cast<int>(BattleModeType::Wave);
    record.BattleRule = kWaveRule;
    engine::LogCapture log;
    const auto manager = StartListening();
    // The clock ends in the first step, as no round can be named for the play time.
    PlayTo(*manager, 0.2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ReplayBattleManager] UpdateBattleData, tempRoundIndex lower than 0."));
    EXPECT_EQ(manager->battleTimer().timerState(), BattleTimer::TimerState::End);
}

// A replay scene whose record has no playback data (its download failed, or
// nothing was selected) reports it and never starts: nothing plays, nothing
// is placed and the frames do nothing.
TEST_F(ReplayBattleManagerTest, AReplayWithoutPlaybackDataIsReportedAndNeverStarts) {
    for (const bool recordOnly : {true, false}) {
        // Selects the full replay first; the branches then replace it with one that has a record
        // but no battle, or take the selection away.
        Select();
        if (recordOnly) {
            auto replay = std::make_shared<ReplayData>();
            replay->SetRecordData(RecordData(record));
            StorageReplay::instance().SetPlayReplayData(replay);
        } else {
            StorageReplay::instance().ResetPlayBattleReplayData();
        }
        engine::LogCapture log;
        const auto manager = BattleManagerBase::Create<TestReplayManager>();
        // The queries hold a plain pointer to the manager. It is taken back at the end of each
        // pass, before the manager is destroyed there.
        BattleFieldQueries::SetCurrent(manager.get());
        // The error is reported on the way through initializing and loading, so the log capture
        // has to be open before this point.
        manager->InitializeBattleManager();
        Load(*manager);
        PlayTo(*manager, 1.0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[ReplayBattleManager] SetBattleData, no replay with playback data is selected."))
            << "record only: " << recordOnly;
        // WAIT is the state before the start; no later call in this pass moves it on.
        EXPECT_EQ(manager->playState(), PlayState::WAIT);
        EXPECT_TRUE(manager->spawnList().empty() && manager->fieldUnitList().empty());
        EXPECT_EQ(report.calls, 0);
        BattleFieldQueries::SetCurrent(nullptr);
    }
}

TEST_F(ReplayBattleManagerTest, WatchingAgainReplaysTheFullRecordingThroughTheController) {
    // Recorded at 2 s and so released at 0.8 s, within the one second that each watch plays.
    AddSpawn(kOwner, 2'000, 1, 102, 1);
    // Makes the replay manager known to the controller, which creates it below for
    // PlayMode::REPLAY.
    RegisterReplayBattleManager();
    for (int watch = 0; watch < 2; ++watch) {
        // The selection is made anew for each watch, before the controller creates the manager
        // that reads it.
        Select();
        BattleController* controller = BattleController::instance();
        controller->SetBattleManager(PlayMode::REPLAY);
        // The controller owns this manager, so the pointer is good until the next SetBattleManager
        // or the release.
        auto* manager = dynamic_cast<ReplayBattleManager*>(controller->battleManager());
        ASSERT_NE(manager, nullptr);
        Load(*manager);
        // UpdateBattle is not called here as in PlayTo, because the controller already does it in
        // each frame.
        for (int i = 0; i < 20; ++i) Step(0.05);  // the controller steps the manager each frame
        // One object in the second watch as well: playing the spawn the first time did not use it
        // up in the stored recording.
        EXPECT_EQ(CardObjects(*manager, kOwner).size(), 1u) << "watch " << watch;
    }
    // The controller is a singleton and would otherwise keep the last manager beyond this test.
    BattleController::instance()->ReleaseBattleManager();
}

}  // namespace
