/*
 * Builds the list of users a battle runs with, from the server's user records or from a replay,
 * and clears what a battle leaves behind. Both MakeInGameUserDataList overloads keep the order of
 * their input and give each UserData its in-game and win card links. The first looks up kingdoms
 * in a separate list; the second has them in the replay user and finds units and map effects by
 * user number. ResetInGameData works on shared battle state and does not touch the lists.
 */
#include "rules/BattleUsers.h"

#include <algorithm>

#include "framework/Debug.h"
#include "framework/UpperServices.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "state/InGameUserData.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/replay/ReplayBattleData.h"
#include "state/records/replay/ReplayData.h"
#include "wire/protocol/BattleUserRecords.h"

namespace krov {

namespace {

// The user's kingdom: the last entry with its number; none without a list.
const Protocol::Kingdom* KingdomOf(const Protocol::User& user, const std::vector<Protocol::Kingdom>* kingdoms) {
    if (!kingdoms) return nullptr;
    // Searching from the back lets the later of two entries with the same number win. The result
    // points into the caller's list and is good only while that list is unchanged.
    const auto found = std::find_if(kingdoms->rbegin(), kingdoms->rend(),
                                    [&](const Protocol::Kingdom& kingdom) { return kingdom.KingdomNo == user.KingdomNo; });
    return found == kingdoms->rend() ? nullptr : &*found;
}

Protocol::TeamDirection ReplayTeamDirection(TeamColor color, bool isTeamSwap) {
    // The swap turns the given colour over first. A user recorded as Red and turned to Blue by
    // ReplayData::SetRecordData thus comes out as TEAM_LEFT, the side Red has without a swap.
    if (isTeamSwap) color = color == TeamColor::Blue ? TeamColor::Red : color == TeamColor::Red ? TeamColor::Blue : color;
    switch (color) {
        case TeamColor::Blue: return Protocol::TeamDirection::TEAM_RIGHT;
        case TeamColor::Red: return Protocol::TeamDirection::TEAM_LEFT;
        default: return Protocol::TeamDirection::NONE_TD;
    }
}

Protocol::Unit ReplayUnit(const ReplayCampData& camp) {
    Protocol::Unit unit;
    unit.UnitSeq = camp.seqNo();
    unit.TableNo = camp.tableNo();
    unit.Level = camp.level();
    unit.UnitLinkStat = camp.unitStatLinkNo();
    unit.SummonType = camp.summonType();
    return unit;
}

std::vector<Protocol::PlacementUnit> ReplayPlacementUnits(const std::vector<ReplayCampData>* camps) {
    std::vector<Protocol::PlacementUnit> units;
    if (!camps) return units;
    for (const auto& camp : *camps) {
        // The reference is used within this pass only, as the next emplace_back may move the
        // elements.
        Protocol::PlacementUnit& unit = units.emplace_back();
        unit.CardTableNo = camp.cardTableNo();
        unit.Unit = ReplayUnit(camp);
    }
    return units;
}

}  // namespace

std::vector<std::shared_ptr<UserData>> KROVUtil::MakeInGameUserDataList(const std::vector<Protocol::User>& users,
                                                                        const std::vector<Protocol::Kingdom>* kingdoms,
                                                                        BattleModeType battleMode) {
    const bool kingdomScores =
        battleMode == BattleModeType::KingdomBattle || battleMode == BattleModeType::KingdomTeamBattle;
    std::vector<std::shared_ptr<UserData>> result;
    for (const auto& user : users) {
        const Protocol::Kingdom* kingdom = KingdomOf(user, kingdoms);
        // In the two kingdom modes the kingdom's round score stands in for the ladder points. A
        // user whose kingdom is not in the list gets 0 there, not their own LadderPoint.
        const int ladderPoint = kingdomScores ? (kingdom ? kingdom->RoundScore : 0) : user.LadderPoint;
        auto userData = std::make_shared<UserData>(user.UserNo, user.Nick.value_or(""), "", user.Level, user.Location,
                                                   static_cast<LadderTier>(user.Tier), ladderPoint,
                                                   UserData::kNoMaxTier, user.WinningStreakCount);
        auto inGame = std::make_shared<InGameUserData>(user.Team, user.UserType, user.PlacementUnits,
                                                       user.MapEffectUnit, user.Cards, user.CardSlots, user.Emoticon,
                                                       &user.PlunderAbleCards);
        // The waves are set before the link is handed over, since inGame is null after the move.
        inGame->SetWaveSpawnData(user.Waves);
        userData->SetInGameUserDataLink(std::move(inGame));
        userData->SetWinCardUserDataLink(
            std::make_shared<WinCardUserData>(user.WinCardLevel, user.WinCardPoint, user.WinningStreakCount, 0));
        // A user with no kingdom entry gets no kingdom link, so code that reads this list must
        // allow for its absence.
        if (kingdom)
            userData->SetKingdomBaseDataLink(std::make_shared<KingdomBaseData>(
                kingdom->KingdomNo, kingdom->KingdomName.value_or(""), kingdom->KingdomMarkPattern,
                kingdom->KingdomMarkPatternColor, kingdom->KingdomMarkSymbol, kingdom->KingdomMarkSymbolColor,
                kingdom->KingdomMarkBorder));
        result.push_back(std::move(userData));
    }
    return result;
}

std::vector<std::shared_ptr<UserData>> KROVUtil::MakeInGameUserDataList(
    const OrderedMap<uint64_t, ReplayUserData>& users_,
    const OrderedMap<uint64_t, std::vector<ReplayCampData>>* placementUnitsList_,
    const OrderedMap<uint64_t, ReplayCampData>* battleMapEffectList_, bool isTeamSwap) {
    std::vector<std::shared_ptr<UserData>> result;
    for (const auto& [userNo, user] : users_) {
        // point() is stored as the ladder points whatever the battle mode, and the winning streak
        // is 0 here and in the win card data.
        auto userData = std::make_shared<UserData>(user.userNo(), user.nick(), "", user.level(), user.location(),
                                                   static_cast<LadderTier>(user.tier()), user.point(),
                                                   UserData::kNoMaxTier, 0);
        // A user without an entry stays in the list with no map effect or no placed units; either
        // lookup map may also be null as a whole.
        const ReplayCampData* mapEffect = battleMapEffectList_ ? battleMapEffectList_->Find(userNo) : nullptr;
        userData->SetInGameUserDataLink(std::make_shared<InGameUserData>(
            ReplayTeamDirection(user.teamColor(), isTeamSwap), Protocol::UserType::PLAYER,
            ReplayPlacementUnits(placementUnitsList_ ? placementUnitsList_->Find(userNo) : nullptr),
            mapEffect ? std::optional<Protocol::Unit>(ReplayUnit(*mapEffect)) : std::nullopt, user.cardList(),
            user.cardSlotList(), user.usingEmoticonTableNo()));
        userData->SetWinCardUserDataLink(std::make_shared<WinCardUserData>(user.winCardLevel(), user.winCardPoint(), 0, 0));
        // Set for each replay user, even one whose kingdomNo is 0, unlike in the overload above.
        userData->SetKingdomBaseDataLink(std::make_shared<KingdomBaseData>(
            user.kingdomNo(), user.kingdomName(), user.kingdomMarkPattern(), user.kingdomMarkPatternColor(),
            user.kingdomMarkSymbol(), user.kingdomMarkSymbolColor(), user.kingdomMarkBorder()));
        result.push_back(std::move(userData));
    }
    return result;
}

// Call this once the battle's results have been taken: its stored data and any play log not yet
// written are gone afterwards.
void KROVUtil::ResetInGameData() {
    UpperServices::ReleaseBattleField();
    StorageBattle::instance().BattleDataClear();
    // A networked or wave battle has written its play log out at its result,
    // before this; what any other battle kept would never be written, and
    // would pile up battle after battle.
    Debug::ClearLogSave();
    Debug::Log("[KROVUtil] ResetInGameData.");
}

}  // namespace krov
