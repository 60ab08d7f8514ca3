/*
 * Checks how a recorded battle message turns into the data a replay is shown from. One fixed
 * battle is converted with a map naming the user who owns each side and a flag that exchanges the
 * sides, and the tests read back per-user lists, allied and enemy lanes, map effects and rounds.
 * Several tests share that battle, so changing a number in it moves expectations in more than one
 * place. ReplayData joins the steps: its record has to be set first, because it decides whether
 * the battle set afterwards is turned. Deck cards and slots are checked apart, for equal values
 * from each source.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <type_traits>
#include <vector>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/LineType.h"
#include "state/records/replay/ReplayBattleData.h"
#include "state/records/replay/ReplayCardRecords.h"
#include "state/records/replay/ReplayData.h"
#include "support/PlatformGameStub.h"
#include "wire/http/HTTPResponse.h"
#include "wire/protocol/MessageRecords.h"
#include "wire/protocol/ReplayBattleRecords.h"
#include "wire/protocol/ReplayRecords.h"

namespace {

using namespace krov;

// User numbers differ from the team numbers 1 and 2, so a list keyed by team instead of by user
// would not be found under them.
constexpr uint64_t kBlueOwner = 11;
constexpr uint64_t kRedOwner = 22;

// The sequence number is derived from the table number, so a unit of table 101 carries sequence
// 1001. Time is in milliseconds and the lane index counts from zero, both as recorded.
Replay::ReplayUnit Spawn(uint64_t userNo, int64_t timeMs, int lineIdx, int tileIdx, int tableNo) {
    Replay::ReplayUnit unit;
    unit.UserNo = userNo;
    unit.SpawnTime = timeMs;
    unit.LineIdx = lineIdx;
    unit.TileIdx = tileIdx;
    unit.TableNo = tableNo;
    unit.UnitSeq = 900 + tableNo;
    return unit;
}

// Derives the identifying numbers from one argument: Camp(1) has card table 1001 and sequence 10.
// The fixed fields all hold different values, so two of them read in the wrong order would show up
// in the expectations.
Replay::ReplayCamp Camp(int tableNo) {
    Replay::ReplayCamp camp;
    camp.TableNo = tableNo;
    camp.CardTableNo = tableNo + 1000;
    camp.LineIdx = 1;
    camp.Level = 4;
    camp.UnitLinkStat = 7;
    camp.SummonType = 2;
    camp.UnitSeq = tableNo * 10;
    return camp;
}

Replay::ReplayCamps Camps(int team, std::vector<Replay::ReplayCamp> camps) {
    Replay::ReplayCamps entry;
    entry.Team = team;
    entry.Camps = std::move(camps);
    return entry;
}

Replay::ReplayLine Line(int lineIdx, std::vector<int> tiles) {
    Replay::ReplayLine line;
    line.LineIdx = lineIdx;
    line.TileIdxs = std::move(tiles);
    return line;
}

// A battle of a Blue and a Red player with lines, camps and map effects on both sides.
Replay::ReplayBattle Battle() {
    // The expectations take team 1 as Blue and team 2 as Red. Teams 0 and 3 are neither, and are
    // here to show that their entries are left out.
    Replay::ReplayBattle battle;
    // This seed needs 45 bits, so a conversion that passed it through a 32-bit integer would fail
    // the comparison.
    battle.SuffleSeedID = 0x1234'5678'9abcull;
    battle.StageNo = 31;
    Replay::ReplayManas manas;
    manas.Team = 1;
    Replay::ReplayMana blueMana, redMana;
    blueMana.UserNo = kBlueOwner;
    blueMana.Mana = 5.5f;
    redMana.UserNo = kRedOwner;
    redMana.Mana = 3.0f;
    // The braces copy both entries, so their fields have to be filled in before this line; a later
    // change to blueMana would not reach the battle.
    manas.Manas = {blueMana, redMana};
    battle.ManasByTeams = {manas};

    Replay::ReplayUnits first, second;
    first.Team = 1;
    first.Units = {Spawn(kBlueOwner, 1500, 0, 3, 101), Spawn(kRedOwner, 2000, 2, 1, 201)};
    second.Team = 2;
    // A unit of the Blue player sits in the entry of team 2. Its owner must therefore come from
    // the unit's UserNo and not from the team of the surrounding entry.
    second.Units = {Spawn(kBlueOwner, 2500, 1, 0, 102)};
    battle.UnitsByTeam = {first, second};

    Replay::ReplayEmoticons emoticons;
    emoticons.Team = 2;
    Replay::ReplayEmoticon emoticon;
    emoticon.UserNo = kRedOwner;
    emoticon.UseTime = 40;
    emoticon.EmoticonIdx = 2;
    emoticon.EmoticonTableNo = 8;
    emoticons.Emoticons = {emoticon};
    battle.EmoticonsByTeam = {emoticons};

    Replay::ReplayLines blue, red, other;
    blue.Team = 1;
    blue.ScoreLines = {Line(0, {0, 1})};
    blue.FixedLines = {Line(0, {5})};
    red.Team = 2;
    red.ScoreLines = {Line(0, {0}), Line(2, {0, 1, 2})};
    red.FixedLines = {Line(1, {6})};
    // Lines of a team that is neither Blue nor Red: tile 9 must turn up in neither the allied nor
    // the enemy maps.
    other.Team = 3;
    other.ScoreLines = {Line(1, {9})};
    battle.LinesByTeams = {blue, red, other};

    battle.CampsByTeam = {Camps(1, {Camp(1), Camp(2)}), Camps(2, {Camp(3)}), Camps(0, {Camp(4)}),
                          Camps(3, {Camp(5)})};
    // Team 1 lists three camps, of which only the first, 16, becomes its map effect. Team 2 has an
    // entry with no camps, which must be skipped without reading a first element.
    battle.MapEffectUnitsByTeam = {Camps(1, {Camp(16), Camp(17), Camp(18)}), Camps(2, {})};
    return battle;
}

// Ownership as recorded, for conversions without a swap. The map and the swap flag have to agree,
// because camps are looked up through the map after their team has been exchanged.
const std::map<TeamColor, uint64_t> kOwners{{TeamColor::Blue, kBlueOwner}, {TeamColor::Red, kRedOwner}};

// Reduces a list to its table numbers in order, so one comparison covers both membership and
// order. That is enough because Battle() gives each camp a table number of its own.
std::vector<int> CampTables(const std::vector<ReplayCampData>& camps) {
    std::vector<int> tables;
    for (const auto& camp : camps) tables.push_back(camp.tableNo());
    return tables;
}

TEST(ReplayBattleDataTest, SpawnsAndEmoticonsAreKeyedByUserInTicksAndLanes) {
    const ReplayBattleData data(Battle(), kOwners, false);
    EXPECT_EQ(data.shuffleseedID(), 0x1234'5678'9abcull);
    EXPECT_EQ(data.roomStageTableNo(), 31);
    EXPECT_FLOAT_EQ(*data.manaList().Find(kBlueOwner), 5.5f);
    EXPECT_FLOAT_EQ(*data.manaList().Find(kRedOwner), 3.0f);

    const auto* blue = data.unitSpawnDataList().Find(kBlueOwner);
    ASSERT_NE(blue, nullptr);
    ASSERT_EQ(blue->size(), 2u) << "spawns of two team entries end in the user's one list";
    // One millisecond is 10,000 ticks, so 1500 ms gives 15,000,000; the emoticon's 40 ms below
    // gives 400,000 in the same way.
    EXPECT_EQ((*blue)[0].spawnTimeTicks(), 15'000'000);
    EXPECT_EQ((*blue)[0].lineType(), LineType::Top);
    EXPECT_EQ((*blue)[0].tileNo(), 3);
    EXPECT_EQ((*blue)[0].cardTableNo(), 101);
    EXPECT_EQ((*blue)[0].unitSeq(), 1001u);
    EXPECT_EQ((*blue)[1].lineType(), LineType::Middle);
    EXPECT_EQ((*blue)[1].cardTableNo(), 102);
    EXPECT_EQ(data.unitSpawnDataList().Find(kRedOwner)->front().lineType(), LineType::Bottom);

    const auto& emoticon = data.emoticonDataList().Find(kRedOwner)->front();
    EXPECT_EQ(emoticon.useTimeTicks(), 400'000);
    EXPECT_EQ(emoticon.index(), 2);
    EXPECT_EQ(emoticon.no(), 8);
    // A user who sent no emoticon has no entry at all, so Find gives null instead of an empty list
    // and its result has to be checked before use.
    EXPECT_EQ(data.emoticonDataList().Find(kBlueOwner), nullptr);
}

TEST(ReplayBattleDataTest, ARecordedLaneCountsFromZeroAndTheLargestNumberNamesNoLane) {
    // The largest index has no successor: one past it would wrap to a negative lane.
    const struct {
        int lineIdx;
        LineType lineType;
    } cases[] = {{0, LineType::Top},
                 {1, LineType::Middle},
                 {2, LineType::Bottom},
                 {std::numeric_limits<int32_t>::max(), LineType::NONE}};
    // The lane type is one above the recorded index: index 0 becomes Top, whose number is 1.
    for (const auto& c : cases)
        EXPECT_EQ(ReplayUnitSpawnData(Spawn(kBlueOwner, 0, c.lineIdx, 0, 101)).lineType(), c.lineType) << c.lineIdx;
}

TEST(ReplayBattleDataTest, WithoutASwapBlueIsTheAlliedSideAndOnlyTeamZeroCampsAreDropped) {
    const ReplayBattleData data(Battle(), kOwners, false);
    // The line maps are keyed by the recorded lane index without the shift that spawns get, so
    // Red's lanes stay 0 and 2. Each lane maps to its list of tiles.
    const auto& lines = data.lineData();
    EXPECT_EQ(lines.alliesScoreLine(), (ReplayLineData::LineMap{{0, {0, 1}}}));
    EXPECT_EQ(lines.alliesFixedLine(), (ReplayLineData::LineMap{{0, {5}}}));
    EXPECT_EQ(lines.enemiesScoreLine(), (ReplayLineData::LineMap{{0, {0}}, {2, {0, 1, 2}}}));
    EXPECT_EQ(lines.enemiesFixedLine(), (ReplayLineData::LineMap{{1, {6}}}));

    EXPECT_EQ(CampTables(*data.campDataList().Find(kBlueOwner)), (std::vector<int>{1, 2}));
    EXPECT_EQ(CampTables(*data.campDataList().Find(kRedOwner)), (std::vector<int>{3}));
    EXPECT_EQ(data.campDataList().size(), 2u) << "team 0 is dropped, team 3 has no owner";

    const auto& camp = data.campDataList().Find(kBlueOwner)->front();
    EXPECT_EQ(camp.cardTableNo(), 1001);
    EXPECT_EQ(camp.line(), LineType::Top) << "the recorded lane index 1, not shifted";
    EXPECT_EQ(camp.level(), 4);
    EXPECT_EQ(camp.unitStatLinkNo(), 7);
    EXPECT_EQ(camp.summonType(), 2);
    EXPECT_EQ(camp.seqNo(), 10u);
}

TEST(ReplayBattleDataTest, ASwapMakesTheRedSideAlliedAndKeepsEachListWithItsOwner) {
    // After the swap the record's owner table is exchanged: Red's units now belong to the Blue entry.
    const std::map<TeamColor, uint64_t> swapped{{TeamColor::Blue, kRedOwner}, {TeamColor::Red, kBlueOwner}};
    // Team and owner are exchanged together: the camps of team 1 are read as Red, and Red in the
    // swapped map is user 11, who keeps camps 1 and 2. Exchanging only one of the two would hand
    // them to the opponent.
    const ReplayBattleData data(Battle(), swapped, true);
    EXPECT_EQ(data.lineData().alliesScoreLine(), (ReplayLineData::LineMap{{0, {0}}, {2, {0, 1, 2}}}));
    EXPECT_EQ(data.lineData().alliesFixedLine(), (ReplayLineData::LineMap{{1, {6}}}));
    EXPECT_EQ(data.lineData().enemiesScoreLine(), (ReplayLineData::LineMap{{0, {0, 1}}}));

    EXPECT_EQ(CampTables(*data.campDataList().Find(kRedOwner)), (std::vector<int>{3}));
    EXPECT_EQ(CampTables(*data.campDataList().Find(kBlueOwner)), (std::vector<int>{1, 2}));
    EXPECT_EQ(data.campDataList().size(), 2u) << "team 3 cannot be exchanged and is dropped";
    ASSERT_TRUE(data.battleMapEffectList());
    // Map effects go through the same exchange, so the first camp of team 1 still belongs to user
    // 11.
    EXPECT_EQ(data.battleMapEffectList()->Find(kBlueOwner)->tableNo(), 16);
}

TEST(ReplayBattleDataTest, AMapEffectIsTheFirstCampOfItsEntryAndRoundsKeepMilliseconds) {
    Replay::ReplayBattle battle = Battle();
    const ReplayBattleData noRounds(battle, kOwners, false);
    ASSERT_TRUE(noRounds.battleMapEffectList());
    EXPECT_EQ(noRounds.battleMapEffectList()->size(), 1u) << "an entry without camps adds none";
    EXPECT_EQ(noRounds.battleMapEffectList()->Find(kBlueOwner)->tableNo(), 16);
    // With no rounds recorded the list is present but empty, so readers see zero rounds and not a
    // missing list.
    ASSERT_TRUE(noRounds.battleRoundDataList());
    EXPECT_TRUE(noRounds.battleRoundDataList()->empty());

    Replay::ReplayBattleRound round;
    round.RoundNo = 1;
    round.StartTime = 0;
    round.EndTime = 60'000;
    battle.BattleRounds = {round};
    // Through the wire, as a replay file arrives.
    battle.RoomToken = "room";
    const auto bytes = Replay::ReplayBattle::SerializeToBytes(battle);
    const ReplayBattleData data(Replay::ReplayBattle::Deserialize(bytes), kOwners, false);
    // Round times are not converted to ticks: the end stays 60,000, where a spawn at the same
    // moment would read 600,000,000.
    ASSERT_EQ(data.battleRoundDataList()->size(), 1u);
    EXPECT_EQ(data.battleRoundDataList()->front().roundNo(), 1);
    EXPECT_EQ(data.battleRoundDataList()->front().startTime(), 0);
    EXPECT_EQ(data.battleRoundDataList()->front().endTime(), 60'000);
}

TEST(ReplayBattleDataTest, AReplayOfARedOwnerShowsTheOwnersUnitsAndLinesAsAllied) {
    Replay::ReplayRecord message;
    message.RoomToken = "room";
    for (const auto& [userNo, color] : {std::pair{kBlueOwner, TeamColor::Blue}, std::pair{kRedOwner, TeamColor::Red}}) {
        // The reference points into the vector and would dangle once a later emplace_back
        // reallocates, so it is used only within this pass of the loop.
        Replay::ReplayUser& user = message.Users.emplace_back();
        user.UserNo = userNo;
        user.TeamColor = static_cast<int>(color);
    }
    const auto signedIn = testsupport::PlatformGameStub::Install();
    // The signed-in user is read through this callable, so assigning another one further down
    // changes who is signed in without installing a second stub.
    signedIn->signedInUserNo = [] { return kRedOwner; };

    ReplayData replay;
    // Tries both overloads, the finished data and the raw message, before any record is set.
    // Neither may be kept, since the side to show as allied is not known yet.
    replay.SetBattleData(std::make_shared<const ReplayBattleData>(Battle(), kOwners, false));
    replay.SetBattleData(Battle());
    EXPECT_FALSE(replay.hasBattleData()) << "no record yet, in either form";

    // Setting the record compares its users with the signed-in account. User 22 is recorded on
    // Red, so the record is turned and that user now reads as Blue.
    replay.SetRecordData(RecordData(message));
    ASSERT_TRUE(replay.isTeamSwap());
    EXPECT_EQ(replay.recordData().ownerUserNo(), kRedOwner);
    EXPECT_EQ(replay.recordData().userList().Find(kRedOwner)->teamColor(), TeamColor::Blue);
    EXPECT_EQ(replay.recordData().PlacementUnitsUserNo(TeamColor::Blue), kRedOwner) << "the owners change sides too";
    replay.SetBattleData(Battle());
    ASSERT_TRUE(replay.hasBattleData());
    const ReplayBattleData& data = *replay.battleData();
    EXPECT_EQ(CampTables(*data.campDataList().Find(kRedOwner)), (std::vector<int>{3}));
    EXPECT_EQ(data.lineData().alliesFixedLine(), (ReplayLineData::LineMap{{1, {6}}}));

    ReplayData watched;
    // User 11 is already on Blue, so the same message stays as recorded and Blue's fixed tile 5 is
    // the allied one, where the turned replay had Red's tile 6.
    signedIn->signedInUserNo = [] { return kBlueOwner; };
    watched.SetRecordData(RecordData(message));
    EXPECT_FALSE(watched.isTeamSwap()) << "only the signed-in owner's own replay is turned";
    watched.SetBattleData(Battle());
    EXPECT_EQ(watched.battleData()->lineData().alliesFixedLine(), (ReplayLineData::LineMap{{0, {5}}}));
    // The stub was installed through a static call and would outlive this test, so it is removed
    // for the tests that follow.
    krov::SignedInAccount::Install(nullptr);
}

// A deck card comes from one of its three sources, never from loose numbers.
static_assert(!std::is_constructible_v<ReplayCardData, uint64_t, int, int, int, int>);

// The same numbers are put into a replay message, a socket message and a JSON reply, and must read
// back alike. The card number 9,000,000,001 does not fit in 32 bits, so a narrowed field on one of
// the paths would differ.
TEST(ReplayCardRecordsTest, EverySourceGivesTheSameValues) {
    Replay::ReplayCard replayCard;
    replayCard.CardNo = 9'000'000'001ull;
    replayCard.TableNo = 40101;
    replayCard.Level = 5;
    replayCard.Rank = 2;
    replayCard.Trophy = 33;
    MessageProtocol::Card socketCard;
    socketCard.CardNo = replayCard.CardNo;
    socketCard.TableNo = replayCard.TableNo;
    socketCard.Level = replayCard.Level;
    socketCard.Rank = replayCard.Rank;
    socketCard.Trophy = replayCard.Trophy;
    // One object holds the members of both a card and a slot, so it serves both halves of the test
    // and shows that each reader ignores the members it does not use.
    const auto json = HTTPResponse::Parse(
        R"({"cardNo":9000000001,"tableNo":40101,"level":5,"rank":2,"trophy":33,"baseCardNo":9000000001,"equipedCardNo":4})");
    for (const ReplayCardData& card : {ReplayCardData(replayCard), ReplayCardData(socketCard), ReplayCardData(json)}) {
        EXPECT_EQ(card.cardNo(), 9'000'000'001ull);
        EXPECT_EQ(card.tableNo(), 40101);
        EXPECT_EQ(card.level(), 5);
        EXPECT_EQ(card.rank(), 2);
        EXPECT_EQ(card.trophy(), 33);
    }

    Replay::ReplayCardSlot replaySlot;
    replaySlot.BaseCardNo = 9'000'000'001ull;
    replaySlot.EquipedCardNo = 4;
    MessageProtocol::CardSlot socketSlot;
    socketSlot.BaseCardNo = 9'000'000'001ull;
    socketSlot.EquipedCardNo = 4;
    // Unlike a card, a slot may also be built from two plain numbers, the main card first and the
    // sub card second.
    for (const ReplayCardSlotData& slot : {ReplayCardSlotData(replaySlot), ReplayCardSlotData(socketSlot),
                                           ReplayCardSlotData(json), ReplayCardSlotData(9'000'000'001ull, 4)}) {
        EXPECT_EQ(slot.mainCardNo(), 9'000'000'001ull);
        EXPECT_EQ(slot.subCardNo(), 4u);
    }
}

}  // namespace
