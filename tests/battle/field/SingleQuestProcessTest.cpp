/*
 * Feeds battle events such as card spawns, kills, returned mana and the final result into a
 * SingleQuestProcess and checks the quest totals it would send to the server. The fixture writes
 * small unit and card sheets, and Tracker supplies the tile standing that CheckResult uses, so no
 * battle has to run. The mode given to the tracker decides which events count and under which
 * target number. Most tests settle the battle with CheckResult before reading the list, because
 * win, tile and time totals depend on it.
 */
#include <gmock/gmock.h>

#include "battle/field/SingleQuestProcess.h"
#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/EventEnums.h"
#include "framework/enums/GameResult.h"
#include "framework/enums/UnitSummonType.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/indexes/IndexFixture.h"

namespace {

using namespace krov;
using Done = GameInfoNetManager::QuestDoneData;
using QuestType = SingleQuestProcess::QuestType;
using Tiles = SingleQuestProcess::TileStanding;
using testsupport::RowOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAreArray;

// These are row numbers in the unit sheet written below. 99 gets no row on purpose, so that a card
// can point at a unit that cannot be found.
constexpr int kGroundUnit = 1, kFlyingUnit = 2, kReachingTower = 3, kNoReachTower = 4;
constexpr int kUnitCard = 101, kFlyerCard = 102, kBuildingCard = 103, kSpellCard = 104, kWallCard = 105,
              kRowlessTowerCard = 106, kMissingUnit = 99;
// Events in this mode are counted under the story targets: a challenge, for example, arrives as
// 94, the number the story conversion gives.
constexpr auto kStory = static_cast<BattleModeType>(100);

class SingleQuestProcessTest : public testsupport::IndexFixture {
protected:
    // GoogleTest builds a new fixture for each test, so both sheets are written again before every
    // test body and one test's changes to them do not reach the next.
    SingleQuestProcessTest() {
        auto unit = [](int no, FlyingType flying, int reach) {
            return std::move(RowOf<TableUnitData>(no).Set(8, static_cast<int>(flying)).Set(14, reach));
        };
        // The two towers differ in reach alone, 5 against 0, which lets the kill tests tell a
        // building that can strike from one that cannot.
        WriteRows("tabledata/110_Unit", {unit(kGroundUnit, FlyingType::Ground, 3), unit(kFlyingUnit, FlyingType::Flying, 3),
                                         unit(kReachingTower, FlyingType::NONE, 5), unit(kNoReachTower, FlyingType::NONE, 0)});
        auto card = [](int no, UnitSummonType type, CardRarity rarity, int unit) {
            return std::move(RowOf<TableCardData>(no)
                                 .Set(1, 20001)
                                 .Set(2, static_cast<int>(type))
                                 .Set(5, static_cast<int>(rarity))
                                 .Set(17, unit));
        };
        // Each card has its own mix of summon type, rarity and unit, so a total can be traced to
        // the property that raised it. The spell has no unit, given as -1.
        WriteRows("tabledata/51_Card", {card(kUnitCard, UnitSummonType::Unit, CardRarity::Normal, kGroundUnit),
                                        card(kFlyerCard, UnitSummonType::Unit, CardRarity::Legend, kFlyingUnit),
                                        card(kBuildingCard, UnitSummonType::Building, CardRarity::Rare, kReachingTower),
                                        card(kSpellCard, UnitSummonType::Spell, CardRarity::Unique, -1),
                                        card(kWallCard, UnitSummonType::Building, CardRarity::Hero, kNoReachTower),
                                        card(kRowlessTowerCard, UnitSummonType::Building, CardRarity::Hero, kMissingUnit)});
    }
    static const TableCardData* Card(int no) { return TableCard::GetData(no); }
    // A tracker whose battle ends with the given tiles.
    static SingleQuestProcess Tracker(BattleModeType mode, Tiles tiles = {0, 0, 10}) {
        // The lambda holds its own copy of the tiles, so it stays usable after this function
        // returns. The three figures are the player's tiles, the enemy's tiles and the number the
        // player must own for target 97: {10, 0, 10} earns it and {6, 2, 10} does not.
        return SingleQuestProcess(mode, [tiles] { return std::optional<Tiles>(tiles); });
    }
};

// A result of 0 means that the mode does not count the event. The same event can have a different
// number in each mode: kEmoticonUse gives 0 in story, 76 in training and 38 in gold rush. The last
// two rows cast the raw values 0 and 32 and must also end at 0 rather than at some neighbouring
// target.
TEST_F(SingleQuestProcessTest, EachModeTranslatesTheEventsItCounts) {
    struct Case {
        QuestTargetType (*convert)(QuestType);
        QuestType event;
        int target;
    };
    const Case cases[] = {
        {&SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle, QuestType::kNormalCardUse, 114},
        {&SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle, QuestType::kEmoticonUse, 0},
        {&SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle, QuestType::kBuildingUseUnitDestroy, 119},
        {&SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle, QuestType::kBattleChallenge, 94},
        {&SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle, QuestType::kSelectCardUse, 143},
        {&SingleQuestProcess::ConvertQuestTargetTypeByLadderAI, QuestType::kLegendCardUse, 46},
        {&SingleQuestProcess::ConvertQuestTargetTypeByLadderAI, QuestType::kReturnManaAccumulated, 50},
        {&SingleQuestProcess::ConvertQuestTargetTypeByLadderAI, QuestType::kWin, 0},
        {&SingleQuestProcess::ConvertQuestTargetTypeByTraining, QuestType::kWin, 70},
        {&SingleQuestProcess::ConvertQuestTargetTypeByTraining, QuestType::kStarWin, 0},
        {&SingleQuestProcess::ConvertQuestTargetTypeByTraining, QuestType::kEmoticonUse, 76},
        {&SingleQuestProcess::ConvertQuestTargetTypeByTraining, QuestType::kCastleWin, 77},
        {&SingleQuestProcess::ConvertQuestTargetTypeByTraining, QuestType::kPerfectStar, 78},
        {&SingleQuestProcess::ConvertQuestTargetTypeByTraining, QuestType::kReturnManaAccumulated, 79},
        {&SingleQuestProcess::ConvertQuestTargetTypeByTraining, QuestType::kSelectCardUse, 0},
        {&SingleQuestProcess::ConvertQuestTargetTypeByWorldRaid, QuestType::kRareCardUse, 136},
        {&SingleQuestProcess::ConvertQuestTargetTypeByWorldRaid, QuestType::kEmoticonUse, 0},
        {&SingleQuestProcess::ConvertQuestTargetTypeByGoldRush, QuestType::kEmoticonUse, 38},
        {&SingleQuestProcess::ConvertQuestTargetTypeByGoldRush, QuestType::kReturnManaAccumulated, 41},
        {&SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle, static_cast<QuestType>(0), 0},
        {&SingleQuestProcess::ConvertQuestTargetTypeByStoryBattle, static_cast<QuestType>(32), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.convert(c.event)), c.target) << "event " << static_cast<int>(c.event);
}

// The matcher needs the exact set, so the challenge, the timer, the kill and the win must leave no
// entry behind. Two Normal spawns give 42 a count of 2, the Legend card gives 46 a count of 1, and
// the null card adds nothing. Returned mana of 1.5 and 1.0 comes to 2.5 and is reported as the
// whole number 2.
TEST_F(SingleQuestProcessTest, LadderBattleSendsOnlyCardsEmoticonsAndMana) {
    SingleQuestProcess tracker = Tracker(BattleModeType::LadderAI, {10, 0, 10});
    tracker.CheckBattleChallenge();
    tracker.SpawnCard(Card(kUnitCard));
    tracker.SpawnCard(Card(kUnitCard));
    tracker.SpawnCard(Card(kFlyerCard));
    tracker.SpawnCard(nullptr);
    tracker.UseEmoticon();
    tracker.AddReturnMana(1.5f);
    tracker.AddReturnMana(1.0f);
    tracker.CheckTimer(3);
    tracker.UnitDestroy(false, Card(kSpellCard), UnitSummonType::Unit);
    tracker.CheckResult(GameResult::Win, 30, 0, true);
    EXPECT_THAT(tracker.GetSendQuestProcessDataToServerData(),
                UnorderedElementsAreArray({Done{42, 2, 0}, Done{46, 1, 0}, Done{47, 1, 0}, Done{50, 2, 0}}));
}

// In most entries the second field is the total and the third is 0. Target 143 is kept per card
// instead: the second field is the card number and the third its count, beside a base entry of
// zeros. The two unit cards leave 109 at 1 on the win and take 110 and 111 to -2, one off for each
// card of another kind. The time of 12.5 is sent as 12.
TEST_F(SingleQuestProcessTest, StoryWinAfterUnitsOnly) {
    SingleQuestProcess tracker = Tracker(kStory);
    tracker.CheckBattleChallenge();
    tracker.SpawnCard(Card(kUnitCard));
    tracker.SpawnCard(Card(kUnitCard));
    tracker.UseEmoticon();
    tracker.CheckTimer(4);
    tracker.CheckResult(GameResult::Win, 12.5, 0, false);
    EXPECT_THAT(tracker.GetSendQuestProcessDataToServerData(),
                UnorderedElementsAreArray({Done{94, 1, 0}, Done{143, 0, 0}, Done{143, kUnitCard, 2}, Done{105, 2, 0},
                                           Done{106, 2, 0}, Done{114, 2, 0}, Done{109, 1, 0}, Done{110, -2, 0},
                                           Done{111, -2, 0}, Done{112, 1, 0}, Done{113, -2, 0}, Done{95, 1, 0},
                                           Done{100, 12, 0}, Done{141, 2, 0}, Done{142, 12, 0}}));
    // The second argument picks the entry within a target: card 101 was used twice, while 0 finds
    // the base entry.
    EXPECT_EQ(tracker.GetQuestTargetTypeToValue(static_cast<QuestTargetType>(143), kUnitCard), 2);
    EXPECT_EQ(tracker.GetQuestTargetTypeToValue(static_cast<QuestTargetType>(143), 0), 0);
}

// Compares target numbers alone for 109 to 113, so an entry with any value, even a negative one,
// fails the loop. Target 141 is 2 after the win without a fallen guardian in the test above; here
// one guardian falls and no win is added, which leaves -1.
TEST_F(SingleQuestProcessTest, StoryLossDropsOnlyKindWinsButKeepsFallenGuardians) {
    SingleQuestProcess tracker = Tracker(kStory, {10, 0, 10});
    tracker.SpawnCard(Card(kUnitCard));
    tracker.UnitDestroy(true, nullptr, UnitSummonType::Guardian);
    tracker.CheckResult(GameResult::Lose, 13.5, 0, false);
    const auto sent = tracker.GetSendQuestProcessDataToServerData();
    for (int onlyKind : {109, 110, 111, 112, 113})
        for (const auto& done : sent) EXPECT_NE(done.questTargetType, onlyKind);
    EXPECT_THAT(sent, Contains(Done{141, -1, 0}));
    EXPECT_THAT(sent, Contains(Done{142, 14, 0})) << "halves round to even";
    EXPECT_THAT(sent, Contains(Done{97, 1, 0})) << "every free tile owned, even on a loss";
    EXPECT_THAT(sent, Not(Contains(Done{95, 1, 0})));
}

// Three Rare building cards leave 110 at 1 and take 109 and 111 to -3. Of the four unit kills,
// three pass false and one passes true, and 101 stands at 3. Two of them are made by buildings,
// yet 119 counts one, because the wall's unit has no reach. The 6 to 2 tile lead does not earn 98,
// since the result is CastleWin.
TEST_F(SingleQuestProcessTest, StoryBuildingsAndKills) {
    SingleQuestProcess tracker = Tracker(kStory, {6, 2, 10});
    for (int i = 0; i < 3; ++i) tracker.SpawnCard(Card(kBuildingCard));
    tracker.UnitDestroy(false, Card(kBuildingCard), UnitSummonType::Unit);
    tracker.UnitDestroy(false, Card(kWallCard), UnitSummonType::Unit);
    tracker.UnitDestroy(false, Card(kSpellCard), UnitSummonType::Unit);
    tracker.UnitDestroy(true, Card(kSpellCard), UnitSummonType::Unit);
    tracker.UnitDestroy(false, Card(kSpellCard), UnitSummonType::Guardian);
    tracker.UnitDestroy(false, Card(kSpellCard), UnitSummonType::Camp);
    tracker.UnitDestroy(true, Card(kSpellCard), UnitSummonType::Camp);
    tracker.CheckResult(GameResult::CastleWin, 20, 0, true);
    const auto sent = tracker.GetSendQuestProcessDataToServerData();
    for (const Done& expected : {Done{110, 1, 0}, Done{109, -3, 0}, Done{111, -3, 0}, Done{107, 3, 0}, Done{115, 3, 0},
                                 Done{101, 3, 0}, Done{119, 1, 0}, Done{104, 1, 0}, Done{99, 1, 0}, Done{102, 1, 0},
                                 Done{103, 1, 0}, Done{95, 1, 0}, Done{96, 1, 0}, Done{100, 20, 0}})
        EXPECT_THAT(sent, Contains(expected));
    EXPECT_THAT(sent, Not(Contains(Done{98, 1, 0}))) << "a star win needs the result Win";
    EXPECT_THAT(sent, Not(Contains(Done{97, 1, 0})));
}

TEST_F(SingleQuestProcessTest, AKillByABuildingWhoseUnitHasNoRowLogsItAndFails) {
    SingleQuestProcess tracker = Tracker(kStory);
    // The capture has to exist before the kill, because the error is logged on the way to the
    // exception. The card's own row is present; it is the lookup of unit 99 that fails.
    engine::LogCapture log;
    EXPECT_THROW(tracker.UnitDestroy(false, Card(kRowlessTowerCard), UnitSummonType::Unit), TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : " + std::to_string(kMissingUnit)));
}

TEST_F(SingleQuestProcessTest, StarWinNeedsMoreTilesThanTheEnemy) {
    for (auto [own, enemy, counted] : {std::tuple{5, 4, true}, std::tuple{4, 4, false}}) {
        // A new tracker for each pair keeps the first win from counting in the second. 5 against 4
        // earns the star win; 4 against 4 is a tie and does not.
        SingleQuestProcess tracker = Tracker(kStory, {own, enemy, 10});
        tracker.CheckResult(GameResult::Win, 1, 0, true);
        EXPECT_EQ(tracker.GetQuestTargetTypeToValue(static_cast<QuestTargetType>(98), 0), counted ? 1 : 0) << own;
    }
}

// Outside a running battle there are no tiles to count: the result settles
// without the tile quests.
TEST_F(SingleQuestProcessTest, AResultWithoutARunningBattleCountsNoTiles) {
    for (const char* sheet : {"tabledata/240_BattleMode", "tabledata/250_BattleRule", "tabledata/221_StageTileInit",
                              "tabledata/222_StageFixedTIleInit", "tabledata/215_StageDifficulty"})
        WriteRows(sheet, {});
    // Built without a tile function, unlike the trackers above, so the standing has to come from
    // the battle state, which has no rows to work from here. The plain win, 95, must still be
    // counted.
    SingleQuestProcess tracker(kStory);
    tracker.CheckResult(GameResult::Win, 10, 0, true);
    const auto sent = tracker.GetSendQuestProcessDataToServerData();
    EXPECT_THAT(sent, Contains(Done{95, 1, 0}));
    for (const auto& done : sent) {
        EXPECT_NE(done.questTargetType, 97);
        EXPECT_NE(done.questTargetType, 98);
    }
}

// Card, emoticon, challenge and win are all offered, so an empty list shows that the mode itself
// drops them, not that nothing happened.
TEST_F(SingleQuestProcessTest, ModesWithoutTranslationCountNothing) {
    SingleQuestProcess tracker = Tracker(BattleModeType::TutorialBattle);
    tracker.CheckBattleChallenge();
    tracker.SpawnCard(Card(kUnitCard));
    tracker.UseEmoticon();
    tracker.CheckResult(GameResult::Win, 10, 0, true);
    EXPECT_THAT(tracker.GetSendQuestProcessDataToServerData(), IsEmpty());
}

}  // namespace
