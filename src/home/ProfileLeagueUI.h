#pragma once

#include "lobby/profile/ProfileBase.h"

namespace krov {

enum class LadderTier : int;

// A profile page of league and kingdom records: the league's play
// statistics, the best and the last season's league, and the kingdom's and
// the member's scores. The profile popup does not register it.
class ProfileLeagueUI final : public ProfileBase {
public:
    enum class ProfileLeagueParts : int {
        kNormalPlayStatParent = 30, kBestLeagueTexture = 31, kBestLeagueLabel = 32, kBestLeagueTrophy = 33,
        kLastLeagueSeasonLabel = 34, kLastLeagueTexture = 35, kLastLeagueLabel = 36, kLastLeagueTrophy = 37,
        kKingdomPlayStatParent = 40, kKingdomMemberIcon = 41, kKingdomMarkItemParent = 42, kKingdomName = 43,
        kKingdomMemberGrade = 44, kKingdomLevel = 45
    };
    enum class ProfileKingdomLeagueParts : int {
        kBestRoundScore = 1, kTotalWinningCount = 2, kBestSeasonScore = 3, kPrivateTotalDonationCount = 4,
        kPrivateCurrentRoundScore = 5, kWinningCount = 6, kPrivateBestRoundScore = 7, kKingdomDonationCount = 8
    };

    // League tiers start at UnrankedLeague 99: a tier above 98 was reached.
    static bool IsLeagueReached(LadderTier tier);

protected:
    void Initialize() override {}
    void RefreshUI() override;

private:
    void SetLeague(LadderTier tier, ProfileLeagueParts texture, ProfileLeagueParts label, ProfileLeagueParts trophy);
    void SetLabel(engine::GameObject* parent, int part, const std::string& text);
};

}  // namespace krov
