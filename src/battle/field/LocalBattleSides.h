#pragma once

// The two sides of a battle the client simulates against the computer, as
// the battle's set-up reads them from the signed-in user and the tables.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/enums/LadderTier.h"
#include "tables/indexes/AIOpponentLevels.h"
#include "wire/protocol/BattleUserRecords.h"

namespace krov {

class CardData;
class TableBattleRuleData;
class TableTutorialAIData;

// The player as the battle sees it; the defaults are a battle without a signed-in user.
struct LocalPlayerSide {
    std::string nick = "[TESTER]";
    int level = 1;
    int location = 0;
    LadderTier tier = LadderTier::Prologue;
    LadderTier maxTier = LadderTier::Prologue;
    int ladderPoint = 0;
    uint64_t kingdomNo = 0;
    int emoticon = 1;
    std::vector<std::shared_ptr<CardData>> cardData;
    std::vector<Protocol::Card> cards;
    std::vector<Protocol::CardSlot> slots;
    std::vector<Protocol::PlacementUnit> placements;
};

// How the player's cards come into the battle.
enum class PlayerCardTerms {
    // One of each, at the battle rule's revised levels; placements at the
    // revised level of their lane.
    kRuleRevisedSingles,
    // The owned quantity at the card's own level; placements at the user's level.
    kOwnQuantityAndLevels,
};

// The player's side: the signed-in user's deck and placement slots, or,
// without one, `dummyUnits` as cards numbered from 11 (none when they are
// not taken) and the rule's placements.
LocalPlayerSide ReadLocalPlayer(const TableBattleRuleData* rule, const std::vector<int>& dummyUnits,
                                PlayerCardTerms terms);

// The computer's side of an opponent row against that player.
struct ComputerSide {
    AIOpponentLevels levels;
    std::vector<Protocol::PlacementUnit> placements;
    std::vector<Protocol::Card> cards;
};
ComputerSide ReadComputerSide(const TableTutorialAIData& ai, const TableBattleRuleData* rule,
                              const LocalPlayerSide& player, SelectStart selectStart);

// The name of a computer opponent in a ladder battle: a row of the nickname
// table, its number drawn uniformly from 1 to the row count by a generator
// seeded with the millisecond part of the UTC clock, and drawn again while it
// names no row. The draws are bounded: a table that is empty or not numbered
// from 1 without gaps is logged and gives `fallback`.
std::string LadderOpponentName(const std::string& fallback);

// The battle-map effect both sides get from the rule, if it names a card.
std::optional<Protocol::Unit> RuleMapEffect(const TableBattleRuleData* rule);

}  // namespace krov
