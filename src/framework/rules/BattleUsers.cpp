/*
 * Builds the client's user objects for a battle from the server's user and kingdom records, and
 * clears battle data again on reset. Each user is matched to a kingdom by number, then gets a base
 * object with battle, win-card and, where found, kingdom data linked to it. The result keeps the
 * order of the input users.
 */
#include <algorithm>

#include "battle/field/records/InGameUserData.h"
#include "framework/Debug.h"
#include "framework/KROVUtil.h"
#include "framework/UpperServices.h"
#include "framework/enums/GameEnums.h"
#include "kingdom/records/KingdomBaseData.h"
#include "modes/records/WinCardUserData.h"
#include "net/protocol/BattleUserRecords.h"
#include "state/StorageBattle.h"
#include "state/UserData.h"

namespace krov {

namespace {

// The user's kingdom: the last entry with its number; none without a list.
const Protocol::Kingdom* KingdomOf(const Protocol::User& user, const std::vector<Protocol::Kingdom>* kingdoms) {
    if (!kingdoms) return nullptr;
    const auto found = std::find_if(kingdoms->rbegin(), kingdoms->rend(),
                                    [&](const Protocol::Kingdom& kingdom) { return kingdom.KingdomNo == user.KingdomNo; });
    // The pointer refers into the caller's list, so it holds only while that list is unchanged;
    // the reverse iterator is dereferenced to get the element itself.
    return found == kingdoms->rend() ? nullptr : &*found;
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
        // In the two kingdom modes the kingdom's round score replaces the personal points. With
        // LadderPoint 1200 and RoundScore 35 the result is 35, or 0 if no kingdom matched; other
        // modes give 1200.
        const int ladderPoint = kingdomScores ? (kingdom ? kingdom->RoundScore : 0) : user.LadderPoint;
        auto userData = std::make_shared<UserData>(user.UserNo, user.Nick.value_or(""), "", user.Level, user.Location,
                                                   static_cast<LadderTier>(user.Tier), ladderPoint,
                                                   UserData::kNoMaxTier, user.WinningStreakCount);
        auto inGame = std::make_shared<InGameUserData>(user.Team, user.UserType, user.PlacementUnits,
                                                       user.MapEffectUnit, user.Cards, user.CardSlots, user.Emoticon,
                                                       &user.PlunderAbleCards);
        inGame->SetWaveSpawnData(user.Waves);
        userData->SetInGameUserDataLink(std::move(inGame));
        userData->SetWinCardUserDataLink(
            std::make_shared<WinCardUserData>(user.WinCardLevel, user.WinCardPoint, user.WinningStreakCount, 0));
        // Without a match no kingdom link is set here, so readers must allow for its absence.
        if (kingdom)
            userData->SetKingdomBaseDataLink(std::make_shared<KingdomBaseData>(
                kingdom->KingdomNo, kingdom->KingdomName.value_or(""), kingdom->KingdomMarkSymbol,
                kingdom->KingdomMarkSymbolColor, kingdom->KingdomMarkPattern, kingdom->KingdomMarkPatternColor,
                kingdom->KingdomMarkBorder));
        result.push_back(std::move(userData));
    }
    return result;
}

void KROVUtil::ResetInGameData() {
    // The release hook may be unset and is then skipped; it runs before the stored battle data is
    // cleared.
    if (auto& release = UpperServices::Get().releaseBattleField) release();
    StorageBattle::instance().BattleDataClear();
    Debug::Log("[KROVUtil] ResetInGameData.");
}

}  // namespace krov
