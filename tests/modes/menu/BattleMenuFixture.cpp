/*
 * Builds the player, remembered-mode reset and league record that the menu tests start from.
 */
#include "BattleMenuFixture.h"

#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "state/SmallRecords.h"
#include "wire/http/ReplyMembers.h"

namespace modestest {

// The number must match the one the fixture stores for the signed-in user, which also forms the
// saved mode's key.
std::shared_ptr<krov::UserData> NewHero() {
    return std::make_shared<krov::UserData>(kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                            krov::LadderTier::Prologue, 0);
}

void BattleMenuFixture::ForgetTheRememberedMode() {
    page->OpenPageWithSpecifiedBattleMode(krov::BattleModeType::NONE);
    // The preference is cleared after the open and before the close, so the close finds no saved
    // mode.
    krov::QVPlayerPrefs::SetInt(SavedModeKey(), 0);
    page->ClosePage();
}

void BattleMenuFixture::LinkLeagueRecord(bool rewardWaiting, int seasonScore) {
    // The parsed reply is kept in a local because ConvertToData takes its address.
    const krov::ReplyMembers arena =
        krov::HTTPResponse::Parse(
            R"({"leagueTier": 100, "currMaxLeagueTier": 100, "rank": 3, "seasonScore": )" + std::to_string(seasonScore) +
            R"(, "prevLeagueTier": 99, "prevRank": 0, "achievedLeagueTier": 100, "maxLeagueTier": 100, "maxRank": 3,
            "maxSeasonScore": 10, "currLeagueNo": 2, "prevLeagueNo": 1, "lastRewardLeagueNo": 0, "ableToRequestReward": )" +
            (rewardWaiting ? "true" : "false") + R"(, "winningStreakCount": 0, "maxWinningStreakCount": 0})")
            .DecodeDic();
    me->SetLeagueUserDataLink(krov::ArenaUserData::ConvertToData(&arena));
}

}  // namespace modestest
