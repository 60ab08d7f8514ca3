/*
 * Fills a profile page with league and kingdom records each time RefreshUI runs; nothing is kept
 * between refreshes. Parts are found by number below the page's object, and a label, icon or
 * parent that is not found is skipped where it is looked up by type. The best and the last league
 * go through SetLeague, and the numbered statistics go through SetLabel with their own parent.
 * Whether the player has a kingdom is decided once and then steers the mark, name, grade, level
 * and scores.
 */
#include "home/ProfileLeagueUI.h"

#include <cmath>

#include "engine/Resources.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/LadderTier.h"
#include "lobby/LobbyTexts.h"
#include "lobby/profile/ProfilePopup.h"
#include "rules/DisplayNames.h"
#include "rules/SpriteNames.h"
#include "state/ProfileData.h"
#include "state/SmallRecords.h"
#include "tables/battle/CardTables.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/KingdomMarkItem.h"

namespace krov {

namespace {
constexpr int kSeasonTextNo = 1091, kNoKingdomTextNo = 102, kKingdomLevelTextNo = 432;
// Every test for a reached league goes through this bound, so the icon, the league name and the
// season text change together.
constexpr int kLastUnreachedTier = 98;
}  // namespace

bool ProfileLeagueUI::IsLeagueReached(LadderTier tier) { return static_cast<int>(tier) > kLastUnreachedTier; }

// The number is looked up below the given parent, not the whole page, so the kingdom scores can
// use 1 to 8 beside the page's own 30 to 45. A number without a label there is ignored.
void ProfileLeagueUI::SetLabel(engine::GameObject* parent, int part, const std::string& text) {
    if (auto* label = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(parent), part)) label->SetText(text);
}

void ProfileLeagueUI::SetLeague(LadderTier tier, ProfileLeagueParts texture, ProfileLeagueParts label,
                                ProfileLeagueParts trophy) {
    // Reads the profile without a null check, so it may be called only after RefreshUI has found
    // one.
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    const bool isReached = IsLeagueReached(tier);
    if (auto* icon = PartOf<engine::UITexture>(parts, static_cast<int>(texture)))
        icon->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
            KROVUtil::GetArenaIconTexturePath(profileData()->userTier(), tier, isReached), false);
    // The tier's name is asked for only when the league was reached; otherwise the label shows a
    // dash.
    if (auto* name = PartOf<engine::UILabel>(parts, static_cast<int>(label)))
        name->SetText(isReached ? TextOrEmpty([tier] { return KROVUtil::GetTierName(tier); }) : "-");
    if (auto* score = PartOf<TrophyUIComponent>(parts, static_cast<int>(trophy))) score->SetData(0, "");
}

void ProfileLeagueUI::RefreshUI() {
    const auto& profile = profileData();
    // Without a profile the page keeps whatever it showed before.
    if (!profile) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&](ProfileLeagueParts no) { return PartOf<engine::GameObject>(parts, static_cast<int>(no)); };

    using Stat = ProfilePopup::PlayStatParts;
    engine::GameObject* stats = part(ProfileLeagueParts::kNormalPlayStatParent);
    SetLabel(stats, static_cast<int>(Stat::kWins), std::to_string(profile->leagueWinCount()));
    SetLabel(stats, static_cast<int>(Stat::kLoses), std::to_string(profile->leagueLoseCount()));
    SetLabel(stats, static_cast<int>(Stat::kColdGame), std::to_string(profile->leagueCastleWinCount()));
    // Rounds to a whole percent, halves away from zero: a rate of 52.5 shows "53%" and 52.4 shows
    // "52%".
    SetLabel(stats, static_cast<int>(Stat::kWinPercentage),
             std::to_string(std::lround(profile->leagueWinningRate())) + "%");
    const TableCardData* favorite =
        ReadOr([&] { return TableCard::GetData(profile->favotiteCardTableNo()); }, static_cast<const TableCardData*>(nullptr));
    // A null favourite, as when the card has no table row, shows a dash.
    SetLabel(stats, static_cast<int>(Stat::kFavoriteCards), favorite ? favorite->nameText() : "-");

    const auto& league = profile->ladderArenaData();
    // A profile without a ladder record takes NONE for both leagues, so SetLeague needs no null
    // case of its own.
    const LadderTier best = league ? league->maxTier() : LadderTier::NONE;
    const LadderTier last = league ? league->prevTier() : LadderTier::NONE;
    SetLeague(best, ProfileLeagueParts::kBestLeagueTexture, ProfileLeagueParts::kBestLeagueLabel,
              ProfileLeagueParts::kBestLeagueTrophy);
    SetLeague(last, ProfileLeagueParts::kLastLeagueTexture, ProfileLeagueParts::kLastLeagueLabel,
              ProfileLeagueParts::kLastLeagueTrophy);
    // A reached last league in season 7 shows text 1091, a space and "7". Otherwise the label is
    // emptied, so that the season of a profile shown earlier does not remain.
    if (auto* season = PartOf<engine::UILabel>(parts, static_cast<int>(ProfileLeagueParts::kLastLeagueSeasonLabel)))
        season->SetText(IsLeagueReached(last) && league
                            ? UIText(kSeasonTextNo) + " " + std::to_string(league->prevSeasonNo())
                            : std::string());

    if (auto* icon = PartOf<engine::UISprite>(parts, static_cast<int>(ProfileLeagueParts::kKingdomMemberIcon)))
        icon->spriteName = KROVUtil::GetKingdomMemberTypeLogoSpriteName(profile->userKingdomMemberType());
    // Kingdom number 0 means that the player belongs to none. The member icon above is set in
    // either case.
    const bool hasKingdom = profile->userKingdomNo() != 0;
    if (engine::GameObject* markParent = part(ProfileLeagueParts::kKingdomMarkItemParent))
        if (auto* mark = markParent->GetComponentInChildren<KingdomMarkItem>(true)) {
            if (hasKingdom)
                mark->SetData(&profile->kingdomMarkTableNoDictionary());
            else
                mark->SetNoKingdomMarkObjectActive();
        }
    if (auto* name = PartOf<engine::UILabel>(parts, static_cast<int>(ProfileLeagueParts::kKingdomName)))
        name->SetText(hasKingdom ? profile->userKingdomName() : UIText(kNoKingdomTextNo));
    if (engine::GameObject* grade = part(ProfileLeagueParts::kKingdomMemberGrade)) {
        // Grade and level are hidden without a kingdom. Their texts are still written, which does
        // not show while the objects are inactive.
        grade->SetActive(hasKingdom);
        if (auto* label = grade->GetComponent<engine::UILabel>())
            label->SetText(KROVUtil::GetKingdomUserMemberTypeName(profile->userKingdomMemberType()));
    }
    if (engine::GameObject* level = part(ProfileLeagueParts::kKingdomLevel)) {
        level->SetActive(hasKingdom);
        if (auto* label = level->GetComponent<engine::UILabel>())
            label->SetText(TextFormat::Format(UIText(kKingdomLevelTextNo), {profile->userKingdomLevel()},
                                              TextFormat::MissingArgument::Empty));
    }
    using K = ProfileKingdomLeagueParts;
    // Pairs each part number with its value, so a new score needs only a new enum entry and a row
    // here.
    const std::pair<K, int> kingdom[] = {
        {K::kBestRoundScore, profile->kingdomMaxRoundScore()}, {K::kTotalWinningCount, profile->kingdomTotalWinCount()},
        {K::kBestSeasonScore, profile->kingdomMaxSeasonScore()},
        {K::kPrivateTotalDonationCount, profile->indivisualDonationQuantity()},
        {K::kPrivateCurrentRoundScore, profile->kingdomMemberRoundScore()},
        {K::kWinningCount, profile->kingdomMemberWinCount()},
        {K::kPrivateBestRoundScore, profile->kingdomMemberMaxRoundScore()},
        {K::kKingdomDonationCount, profile->kingdomDonationQuantity()}};
    engine::GameObject* kingdomStats = part(ProfileLeagueParts::kKingdomPlayStatParent);
    // Without a kingdom every score reads "0", whatever numbers the profile record holds.
    for (auto [no, value] : kingdom) SetLabel(kingdomStats, static_cast<int>(no), hasKingdom ? std::to_string(value) : "0");
}

}  // namespace krov
