/*
 * Shows one league tier at a time: its name, needed points, season reward pack and map picture.
 * Initialize must run first, since it finds the widgets and reads the tier range. OpenPage selects
 * the player's own tier and plays the opening animation but draws nothing; SetData stores the
 * season and draws. The arrows change the selected tier and draw again through the same SetUI,
 * which closes the page when the season or the tier's row is missing.
 */
#include "modes/league/LeagueInfoPage.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/PopupBase.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/UIScreenNumbers.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ScreenEnums.h"
#include "modes/league/LeagueRewardDetailInfoTooltip.h"
#include "modes/rewards/MapInfomationPopup.h"
#include "rules/DisplayNames.h"
#include "shop/BoosterPackWidgets.h"
#include "state/SmallRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/SeasonSchedules.h"
#include "tables/battle/LadderTables.h"
#include "tables/core/TableInitTable.h"
#include "tables/core/TableUIString.h"
#include "tables/economy/TableItemBox.h"
#include "widgets/ClickBinding.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {

// The UI string for tiers above League12; its one argument is the needed ladder points.
constexpr int kHighLeagueTrophyUIString = 1092;
constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.25f;
const engine::Color kLockedMapColor{0.5f, 0.5f, 0.5f, 1};

// A player without user data or league data counts as unranked, so callers get a tier in every
// case.
LadderTier MyLeagueTier() {
    const auto me = StorageUser::instance().userData();
    return me && me->leagueUserData() ? me->leagueUserData()->tier() : LadderTier::UnrankedLeague;
}

// Switches off the tweens already on the page before setting the start scale; one still running
// would go on writing its own scale. The new tween is returned so that the caller can act on its
// end.
engine::TweenScale* PlayScale(engine::GameObject& page, engine::Vec3 from, engine::Vec3 to, float seconds) {
    for (engine::UITweener* tween : page.GetComponents<engine::UITweener>()) tween->SetEnabled(false);
    page.SetLocalScale(from);
    engine::TweenScale* scale = engine::TweenScale::Begin(page, seconds, to);
    scale->method = engine::Ease::EaseOutSine;
    return scale;
}

}  // namespace

void LeagueInfoPage::Initialize() {
    // A second call would bind the clicks again and create another tooltip.
    if (_isInitialize) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&parts](Parts p) { return PartOf<engine::GameObject>(parts, static_cast<int>(p)); };
    BindClick(part(Parts::kLeftInfoButton), this, &LeagueInfoPage::ChangeToPrevInfo);
    BindClick(part(Parts::kRightInfoButton), this, &LeagueInfoPage::ChangeToNextInfo);
    BindClick(part(Parts::kRewardPackUIComponent), this, &LeagueInfoPage::OpenRewardInfo);
    // The parent is both the holder of the tooltip and its close button: a click on it hides it
    // again.
    if ((_rewardDetailInfoTooltipParent = part(Parts::kRewardTooltipParent))) {
        BindClick(_rewardDetailInfoTooltipParent.get(), this, &LeagueInfoPage::ClosePackDetailTooltip);
        _rewardDetailInfoTooltipParent->SetActive(false);
        if (engine::GameObject* tooltip =
                ResourceLoader::CreatePrefab(REWARD_TOOLTIP_PREFAB_PATH, _rewardDetailInfoTooltipParent.get(), false))
            _rewardDetailInfoTooltip = tooltip->GetComponent<LeagueRewardDetailInfoTooltip>();
    }
    BindClick(part(Parts::kMapInformationPopupButton), this, &LeagueInfoPage::OpenMapInformationPopup);
    BindClick(part(Parts::kCloseButton), this, &LeagueInfoPage::ClosePage);
    BindClick(part(Parts::kCloseBackground), this, &LeagueInfoPage::ClosePage);
    _worldNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kWorldNameLabel));
    if ((_trophyUIComponent = PartOf<TrophyUIComponent>(parts, static_cast<int>(Parts::kTrophyUIComponent))))
        _trophyUIComponent->Initialize();
    if ((_rewardPackUIComponent = PartOf<PackUIComponent>(parts, static_cast<int>(Parts::kRewardPackUIComponent))))
        _rewardPackUIComponent->Initialize();
    _mapDioramaTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kMapDioramaTexture));
    // These two tiers are the ends between which the arrows wrap.
    _startTier = TableInitTable::GetStartLeague(1);
    _limitTier = TableInitTable::GetEndLeague(1);
    _currentInfoTier = MyLeagueTier();
    gameObject().SetActive(false);
    _isInitialize = true;
}

void LeagueInfoPage::OpenMapInformationPopup() {
    auto* popup = dynamic_cast<MapInfomationPopup*>(PopupBase::GetPopup(UIPopupNo::kMapInfomation));
    const auto me = StorageUser::instance().userData();
    if (!popup || !me) return;
    // The popup is opened first and then given the player's own tier, not the tier this page is
    // showing.
    popup->OpenPopup(false, true, true);
    popup->SetPopup(me->tier());
}

void LeagueInfoPage::OpenRewardInfo() {
    // Only makes the tooltip visible; its content was set by the last SetUI.
    if (_rewardDetailInfoTooltipParent) _rewardDetailInfoTooltipParent->SetActive(true);
}

void LeagueInfoPage::ClosePackDetailTooltip() {
    if (_rewardDetailInfoTooltipParent) _rewardDetailInfoTooltipParent->SetActive(false);
}

void LeagueInfoPage::OpenPage() {
    // Opening an open page is ignored, so the tier being browsed is kept and the animation does
    // not restart.
    if (_isOpen) return;
    _currentInfoTier = MyLeagueTier();
    _isOpen = true;
    gameObject().SetActive(true);
    PlayScale(gameObject(), engine::Vec3(0.01f, 0.01f, 0.01f), engine::Vec3(1, 1, 1), kOpenSeconds);
}

void LeagueInfoPage::ClosePage() {
    if (!_isOpen) return;
    // Cleared at once rather than when the animation ends, so a second close is ignored and a new
    // open is accepted during the quarter second of shrinking.
    _isOpen = false;
    engine::TweenScale* scale =
        PlayScale(gameObject(), engine::Vec3(0.8f, 0.8f, 0.8f), engine::Vec3(0.01f, 0.01f, 0.01f), kCloseSeconds);
    engine::Ref<LeagueInfoPage> self(this);
    // The page is hidden only when the shrinking ends; hiding it here would cut the animation off.
    // The Ref is tested because the callback runs after this function has returned.
    scale->onFinished.Add(engine::EventDelegate(
        [self] {
            if (self) self->SetActiveFalse();
        },
        {}, true));
    // The tooltip is hidden as well, or it would still be showing at the next opening.
    ClosePackDetailTooltip();
}

void LeagueInfoPage::SetActiveFalse() { gameObject().SetActive(false); }

// Draws at once for the tier currently selected. A null season is logged by SetUI and closes the
// page.
void LeagueInfoPage::SetData(std::shared_ptr<LeagueScheduleData> season) {
    _infoLeagueScheduleData = std::move(season);
    SetUI();
}

void LeagueInfoPage::ChangeToPrevInfo() {
    const int tier = static_cast<int>(_currentInfoTier) - 1;
    // Stepping below the first tier wraps to the last. With a range of 2 to 5, tier 2 gives 1,
    // which is under 2, so 5 is shown.
    _currentInfoTier = tier < static_cast<int>(_startTier) ? _limitTier : static_cast<LadderTier>(tier);
    SetUI();
}

void LeagueInfoPage::ChangeToNextInfo() {
    const int tier = static_cast<int>(_currentInfoTier) + 1;
    // The mirror of the step back: with a range of 2 to 5, tier 5 gives 6, which is over 5, so 2
    // is shown.
    _currentInfoTier = tier > static_cast<int>(_limitTier) ? _startTier : static_cast<LadderTier>(tier);
    SetUI();
}

void LeagueInfoPage::SetUI() {
    if (!_infoLeagueScheduleData) {
        Debug::LogError("[LeagueInfoPage] SetUI, _infoLeagueScheduleData is null");
        ClosePage();
        return;
    }
    // Keeps the number within the enum before it is used for table lookups. The result is written
    // back, so the next arrow click counts from the tier really shown.
    _currentInfoTier = static_cast<LadderTier>(std::clamp(static_cast<int>(_currentInfoTier),
                                                          static_cast<int>(LadderTier::UnrankedLeague),
                                                          static_cast<int>(LadderTier::EndLeague)));
    const int tierNo = static_cast<int>(_currentInfoTier);
    const TableLadderTierData* row = TableLadderTier::GetData(tierNo);
    // Everything below reads this row, so the page closes instead of mixing a new tier with the
    // old widgets.
    if (!row) {
        Debug::LogError("[MapInfoPage] SetUI, ladderTierTableData is null. tableNo= " + std::to_string(tierNo));
        ClosePage();
        return;
    }
    if (_worldNameLabel) _worldNameLabel->SetText(KROVUtil::GetTierName(_currentInfoTier));
    if (_trophyUIComponent) {
        // Tiers above League12 put the needed points into a UI string. The others show them with a
        // plus sign, so 1500 becomes "1500+".
        if (tierNo > static_cast<int>(LadderTier::League12)) {
            _trophyUIComponent->SetData(TrophyScoreType::kNone,
                                        TextFormat::Format(TableUIString::GetUIString(kHighLeagueTrophyUIString),
                                                           {std::to_string(row->needLadderPoint())}));
        } else {
            _trophyUIComponent->SetData(TrophyScoreType::kLeagueTrophy, std::to_string(row->needLadderPoint()) + "+");
            _trophyUIComponent->gameObject().SetActive(tierNo > 1);
        }
    }
    // The box depends on both the season and the tier, so it is looked up on every draw.
    const int itemBoxNo = _infoLeagueScheduleData->GetItemBoxTableNo(tierNo);
    const TableItemBoxData* box = TableItemBox::GetData(itemBoxNo);
    if (_rewardPackUIComponent) {
        // A tier the season gives no reward box has no pack to show, not the last tier's.
        _rewardPackUIComponent->gameObject().SetActive(box != nullptr);
        if (box) {
            std::string path = box->itemBoxPackRoute() + box->itemBoxPackImageName();
            // The lower-case copy serves only the search, so "Huge" and "HUGE" both match; the
            // image is loaded by the unchanged path.
            std::string lower = path;
            // The unsigned char parameter matters: tolower is undefined for a negative char.
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            // The flag is true for ordinary packs and false when the path contains "huge"
            // anywhere, in the route as well as the image name.
            _rewardPackUIComponent->SetPackImagePath(path, lower.find("huge") == std::string::npos);
        }
    }
    // A box the season names without its row is the tooltip's to report.
    if (const auto me = StorageUser::instance().userData(); itemBoxNo != 0 && me && _rewardDetailInfoTooltip)
        _rewardDetailInfoTooltip->SetData(itemBoxNo, me->tier());
    if (_mapDioramaTexture) {
        _mapDioramaTexture->mainTexture =
            ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
        // Compares with the player's real tier, not the browsed one. A player in tier 3 sees the
        // map of tier 5 darkened to half, and the maps of tiers 3 and below in full colour.
        _mapDioramaTexture->color =
            static_cast<int>(MyLeagueTier()) < tierNo ? kLockedMapColor : engine::Color::White();
    }
}

}  // namespace krov
