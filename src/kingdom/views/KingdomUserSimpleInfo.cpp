/*
 * Copies one member's user, win-card and membership records into a flat row record, then writes
 * that record into the widgets of a list row. The constructor takes its copy once, so a later
 * change in those records reaches a row only when new data is built and set. OnInitialize prepares
 * the widgets that need it, and OnSetSimpleInfo then fills the row from whatever data it is given.
 * Figures that a row template may lack go through an optional lookup, so the same code serves both
 * lists.
 */
#include "kingdom/views/KingdomUserSimpleInfo.h"

#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/enums/ScreenEnums.h"
#include "kingdom/views/KingdomViewParts.h"
#include "rules/DisplayNames.h"
#include "rules/SpriteNames.h"
#include "state/UserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/KingdomData.h"
#include "widgets/DisplayWidgets.h"
#include "widgets/RankingWidgets.h"

namespace krov {

KingdomUserSimpleInfoData::KingdomUserSimpleInfoData(const UserData& kingdomUserData, bool isUserKingdom)
    : _userNo(kingdomUserData.userNo()),
      _userNickname(kingdomUserData.nickName()),
      _userLevel(kingdomUserData.level()),
      _ladderPoint(kingdomUserData.ladderPoint()),
      _location(kingdomUserData.location()),
      _isUserKingdom(isUserKingdom) {
    // Without a win-card record the tier keeps its initial value, UnrankedLeague.
    if (const auto& winCard = kingdomUserData.winCardUserData()) _arenaTier = winCard->rankTier();
    const KingdomUserData* member = kingdomUserData.kingdomUserData().get();
    // Leaving here keeps the rank, scores, counts, donations and login time at their initial
    // zeros, while the name, level, ladder points, location and tier set above stay valid.
    if (!member) return;
    _ranking = member->kingdomMemberKingdomScoreRank();
    _memberType = member->memberType();
    _totalKingdomScore = member->kingdomBattleTotalScore();
    // The arena score comes from the membership but the tier from the win-card record, so a user
    // without a membership can show a real tier beside a score of 0.
    _arenaScore = member->leaguePoint();
    _dailyBattleCount = member->dailyKingdomBattleCount();
    _weeklyBattleCount = member->weeklyKingdomBattleCount();
    _roundScore = member->kingdomBattleRoundScore();
    _kingdomDonationQuantity = member->kingdomDonationQuantity();
    _userDonationQuantity = member->userDonationQuantity();
    _lastLoginTime = member->lastLoginTime();
}

void KingdomUserSimpleInfoBase::SetLabel(Parts part, const std::string& text) const {
    if (auto* label = GetPart<engine::UILabel>(part)) label->SetText(text);
}

// Does nothing when the template lacks the part or the part has no label, so callers need not know
// which template the row was built from.
void KingdomUserSimpleInfoBase::SetOptionalLabel(Parts part, const std::string& text) const {
    if (engine::GameObject* object = OptionalPartOf(composition(), static_cast<int>(part)))
        if (auto* label = object->GetComponent<engine::UILabel>()) label->SetText(text);
}

void KingdomUserSimpleInfoBase::OnInitialize() {
    // The rank change of a member is never shown: initialising it hides it.
    _deltaRank = ComponentUnder<DeltaRank>(GetPart<engine::GameObject>(Parts::kDeltaRankParent));
    if (_deltaRank) _deltaRank->Initialize();
    // Both trophy widgets are initialised here, so that OnSetSimpleInfo only has to hand them
    // their scores.
    for (Parts trophy : {Parts::kLadderPoint, Parts::kArenaTrophy})
        if (auto* widget = GetPart<TrophyUIComponent>(trophy)) widget->Initialize();
}

void KingdomUserSimpleInfoBase::OnSetSimpleInfo(const std::shared_ptr<DataStructBase>& data) {
    // Data of another type casts to null. The row then forgets its former member, but its widgets
    // keep the former texts because the fill stops below.
    _kingdomUserSimpleData = std::dynamic_pointer_cast<KingdomUserSimpleInfoData>(data);
    const auto* member = _kingdomUserSimpleData.get();
    if (!member) return;
    SetLabel(Parts::kRank, std::to_string(member->ranking()));
    SetLabel(Parts::kUserLevel, std::to_string(member->userLevel()));
    SetLabel(Parts::kUserName, member->userNickname());
    if (auto* icon = GetPart<engine::UISprite>(Parts::kMemberTypeIcon))
        icon->spriteName = KROVUtil::GetKingdomMemberTypeLogoSpriteName(member->memberType());
    SetLabel(Parts::kMemberType, KROVUtil::GetKingdomUserMemberTypeName(member->memberType()));
    SetLabel(Parts::kKingdomScore, std::to_string(member->totalKingdomScore()));
    if (auto* trophy = GetPart<TrophyUIComponent>(Parts::kLadderPoint)) trophy->SetData(member->ladderPoint(), "");
    SetOptionalLabel(Parts::kDailyBattleCount, std::to_string(member->dailyBattleCount()));
    SetOptionalLabel(Parts::kWeeklyBattleCount, std::to_string(member->weeklyBattleCount()));
    SetOptionalLabel(Parts::kRoundScore, std::to_string(member->roundScore()));
    SetOptionalLabel(Parts::kSimpleDonationCount, std::to_string(member->userDonationQuantity()));
    // The member's own quantity comes first, then the kingdom's: 3 and 120 give "3/120".
    SetOptionalLabel(Parts::kDetailDonationCount,
                     std::to_string(member->userDonationQuantity()) + "/" + std::to_string(member->kingdomDonationQuantity()));
    // Switched off on every fill, so a template that carries this part does not show it.
    if (auto* connect = OptionalPartOf(composition(), static_cast<int>(Parts::kConnectTime))) connect->SetActive(false);
    if (auto* flag = GetPart<CountryFlagDisplayer>(Parts::kFlag)) flag->SetData(member->location(), 1);
    if (auto* arena = GetPart<TrophyUIComponent>(Parts::kArenaTrophy)) arena->SetData(TrophyScoreType::kWaveTrophy, member->arenaScore());
    kingdom_view::SetTierTexture(GetPart<engine::UITexture>(Parts::kRankTexture), member->arenaTier());
}

}  // namespace krov
