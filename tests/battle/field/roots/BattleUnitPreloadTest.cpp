#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "FieldSceneFixture.h"
#include "battle/field/BattleUnitPreload.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "state/UserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace {

using namespace krov;
using Protocol::TeamDirection;

class BattleUnitPreloadTest : public testsupport::FieldSceneFixture {
protected:
    static std::shared_ptr<UserData> Seat(uint64_t no, TeamDirection side, const std::vector<int>& deck) {
        std::vector<Protocol::Card> cards;
        for (size_t i = 0; i < deck.size(); ++i) {
            Protocol::Card& card = cards.emplace_back();
            card.CardNo = no * 100 + i;
            card.TableNo = deck[i];
            card.Level = 1;
            card.Qty = 1;
        }
        auto user = std::make_shared<UserData>(no, "u", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        user->SetInGameUserDataLink(std::make_shared<InGameUserData>(
            Protocol::UserType::PLAYER, side, std::make_shared<InGameDeckData>(cards, std::vector<Protocol::CardSlot>{}, nullptr)));
        return user;
    }
    static void SeatBattle(const std::vector<int>& myDeck, const std::vector<int>& theirDeck) {
        StorageBattle::instance().SetTeamDirectionData(TeamDirection::TEAM_LEFT);
        StorageBattle::instance().SetRoomData(
            1, 0, {Seat(1, TeamDirection::TEAM_LEFT, myDeck), Seat(2, TeamDirection::TEAM_RIGHT, theirDeck)}, 1);
    }
    using Entry = std::tuple<UnitSummonType, int, int>;
    static std::vector<Entry> Walk() {
        std::vector<Entry> entries;
        for (const auto& e : BattleUnitPreload::Collect()) entries.emplace_back(e.summonType, e.unit->no(), e.viewCount);
        return entries;
    }
};

TEST_F(BattleUnitPreloadTest, DeckUnitsTheirMinionsFusionsAndTheEnemysLinkedUnitsAreWalkedAndTimed) {
    // The opponent's goblins are drawn as griffin knights on its side.
    EditSheetCell("tabledata/110_Unit", 6, "enemyUnitLink", "14");
    SeatBattle({108, 101}, {106});
    const std::vector<Entry> expected = {
        {UnitSummonType::Building, 8, 2},  // the barracks
        {UnitSummonType::Unit, 1, 2},      // its minion card's footman
        {UnitSummonType::Unit, 1, 2},      // the footman card
        {UnitSummonType::Unit, 13, 2},     // the unit the footman fuses into
        // The opponent's three goblins, linked, each with the ogre that the
        // linked griffin knight fuses into.
        {UnitSummonType::Unit, 14, 2},
        {UnitSummonType::Unit, 12, 2},
        {UnitSummonType::Unit, 14, 2},
        {UnitSummonType::Unit, 12, 2},
        {UnitSummonType::Unit, 14, 2},
        {UnitSummonType::Unit, 12, 2},
    };
    EXPECT_EQ(Walk(), expected);

    RegisterBattleUnitTimings();
    for (int unitNo : {8, 1, 13, 14}) EXPECT_TRUE(StorageUnit::instance().HasControllerData(unitNo)) << unitNo;
    EXPECT_FALSE(StorageUnit::instance().HasControllerData(6)) << "the goblin itself never shows";
    EXPECT_FALSE(log.Contains("[UnitViewTimingReader]"));
}

// Before the decks: each side's battle-map effect spell and its minions,
// then my placements, then the enemy's. Mine and the spells go back to the
// pool at once; an enemy placement is taken once as itself and once more as
// the unit it is drawn as on its side, whose minions follow.
TEST_F(BattleUnitPreloadTest, MapEffectsAndPlacementsComeFirstAndTheEnemysAreTakenTwice) {
    EditSheetCell("tabledata/110_Unit", 16, "enemyUnitLink", "8");  // the enemy's camp shows as barracks
    const auto unit = [](int tableNo, UnitSummonType type) {
        Protocol::Unit u;
        u.TableNo = tableNo;
        u.SummonType = static_cast<int>(type);
        return u;
    };
    const auto placements = [&](std::vector<Protocol::Unit> units) {
        std::vector<Protocol::PlacementUnit> list;
        for (const Protocol::Unit& u : units) list.emplace_back().Unit = u;
        return list;
    };
    const auto seat = [](uint64_t no, TeamDirection side, std::vector<Protocol::PlacementUnit> placed,
                         Protocol::Unit mapEffect) {
        auto user = std::make_shared<UserData>(no, "u", "", 1, 0, LadderTier::NONE, 0, UserData::kNoMaxTier, 0);
        user->SetInGameUserDataLink(std::make_shared<InGameUserData>(
            side, Protocol::UserType::PLAYER, std::move(placed), mapEffect, std::vector<Protocol::Card>{},
            std::vector<Protocol::CardSlot>{}, 1, nullptr));
        return user;
    };
    const auto G = UnitSummonType::Guardian, C = UnitSummonType::Camp, S = UnitSummonType::Spell,
               U = UnitSummonType::Unit;
    StorageBattle::instance().SetTeamDirectionData(TeamDirection::TEAM_LEFT);
    StorageBattle::instance().SetRoomData(
        1, 0,
        {seat(1, TeamDirection::TEAM_LEFT, placements({unit(15, G), unit(16, C)}), unit(8, S)),
         seat(2, TeamDirection::TEAM_RIGHT, placements({unit(15, G), unit(16, C)}), unit(10, S))},
        1);

    using Taken = std::tuple<UnitSummonType, int, int, bool>;  // kind, unit, views, back at once
    std::vector<Taken> walked;
    for (const auto& e : BattleUnitPreload::Collect())
        walked.emplace_back(e.summonType, e.unit->no(), e.viewCount, e.releaseAtOnce);
    const std::vector<Taken> expected = {
        {S, 8, 1, true},  {U, 1, 1, false},  // my map effect and its minion
        {S, 10, 1, true},                    // the enemy's map effect
        {G, 15, 1, true}, {C, 16, 1, true},  // my placements
        {G, 15, 1, false}, {G, 15, 1, false},                   // the enemy's guardian, unlinked
        {C, 16, 1, false}, {C, 8, 1, false}, {U, 1, 1, false},  // its camp, as barracks, and the minion
    };
    EXPECT_EQ(walked, expected);
}

TEST_F(BattleUnitPreloadTest, AnUnreadableViewIsLoggedOnceAndTheOthersStillRegister) {
    dataDir().Write("ingameunit/Unit_Footman.json", "not json");
    SeatBattle({101, 101, 102}, {});
    RegisterBattleUnitTimings();
    EXPECT_EQ(log.Count("[UnitViewTimingReader] Read, malformed view resource. path= ingameunit/Unit_Footman"), 1);
    EXPECT_FALSE(StorageUnit::instance().HasControllerData(1));
    EXPECT_TRUE(StorageUnit::instance().HasControllerData(2));
}


// One card alone, as the developer panels ready it: the card's unit, the unit
// it fuses into and, unless left out, that unit's minion units.
TEST_F(BattleUnitPreloadTest, OneCardsWalkTakesTheMinionsOfItsFusionResultUnlessLeftOut) {
    // The ranger the footman fuses into gets a minion card: the one of unit 5.
    EditSheetCell("tabledata/110_Unit", 13, "minionNo", "105");
    const auto walk = [](bool fusionResultMinions) {
        std::vector<Entry> entries;
        for (const auto& e : BattleUnitPreload::CollectCard(*TableCard::GetData(101), fusionResultMinions))
            entries.emplace_back(e.summonType, e.unit->no(), e.viewCount);
        return entries;
    };
    const std::vector<Entry> withoutMinions = {{UnitSummonType::Unit, 1, 2}, {UnitSummonType::Unit, 13, 2}};
    std::vector<Entry> withMinions = withoutMinions;
    withMinions.emplace_back(TableCard::GetData(105)->unitSummonType(), 5, 2);
    EXPECT_EQ(walk(true), withMinions);
    EXPECT_EQ(walk(false), withoutMinions);
}

}  // namespace
