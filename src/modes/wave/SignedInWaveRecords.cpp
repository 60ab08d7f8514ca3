/*
 * Steps from the stored user down to the wave decks or the league record, testing for null on the
 * way, so a missing record gives no decks or the UnrankedLeague tier instead of a crash.
 */
#include "modes/wave/SignedInWaveRecords.h"

#include "framework/enums/LadderTier.h"
#include "state/DeckRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"

namespace krov {

std::shared_ptr<OutGameWaveDeckData> SignedInWaveDecks() {
    const auto me = StorageUser::instance().userData();
    const auto& privateData = me ? me->privateUserData() : nullptr;
    return privateData ? privateData->waveDeckData() : nullptr;
}

LadderTier SignedInLeagueTier() {
    const auto me = StorageUser::instance().userData();
    const auto league = me ? me->leagueUserData() : nullptr;
    return league ? league->tier() : LadderTier::UnrankedLeague;
}

}  // namespace krov
