/*
 * Looks up the season row's six labels and its emblem sprite by part number and keeps them as
 * plain pointers, without setting a text or a sprite.
 */
#include "kingdom/halloffame/EndedSeasonSimpleInfo.h"

#include "engine/ui/Widgets.h"

namespace krov {

void EndedSeasonSimpleInfo::OnInitialize() {
    _seasonLabel = GetPart<engine::UILabel>(Parts::kSeason);
    _seasonTermLabel = GetPart<engine::UILabel>(Parts::kSeasonTerm);
    _kingdomMarkSprite = GetPart<engine::UISprite>(Parts::kKingdomMark);
    _kingdomNameLabel = GetPart<engine::UILabel>(Parts::kKingdomName);
    _countryLabel = GetPart<engine::UILabel>(Parts::kCountry);
    _leaderNameLabel = GetPart<engine::UILabel>(Parts::kLeaderName);
    _seasonScoreLabel = GetPart<engine::UILabel>(Parts::kSeasonScore);
}

}  // namespace krov
