/*
 * Fills and draws the menu part of a battle mode: map picture, tile strips, countdown, trophies or
 * rank, and the enter button. OnInitialize looks up the widgets by part number; a widget that is
 * not found stays null and its step is skipped. SetData of the Trophy, Wave, WinCard and WorldRaid
 * members picks a season window and a score and hands both to SetSeasonData, which runs the shared
 * steps and ends in SetUI. Gold rush runs its own shorter sequence. SetUI only reads what the
 * earlier steps stored, so the flags, the season, the rule and the lock must be settled before it.
 */
#include "modes/BattleModeDetailPart.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/Util.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ScreenEnums.h"
#include "modes/preview/BattleMenuPageCenterAddonMapInformation.h"
#include "rules/DisplayTexts.h"
#include "rules/Feedback.h"
#include "state/SmallRecords.h"
#include "state/StorageEvent.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/modes/PlunderEvent.h"
#include "state/records/modes/SeasonSchedules.h"
#include "state/records/modes/TrophyUserData.h"
#include "state/records/modes/WinCardUserData.h"
#include "state/records/modes/WorldRaidUserData.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableTutorialAI.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {

constexpr int kStoryLockToastUIString = 807;

// Looks a widget up among the numbered children of a parent; a missing parent gives null, so one
// absent branch costs only its own widgets.
template <class T>
T* PartUnder(engine::GameObject* parent, int part) {
    return parent ? PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), part) : nullptr;
}

void Show(engine::GameObject* object, bool isActive) {
    if (object) object->SetActive(isActive);
}

std::shared_ptr<UserData> Me() { return StorageUser::instance().userData(); }

// No schedule gives an empty optional, which SetSeasonData turns into the out-of-season state.
std::optional<BattleModeDetailPart::SeasonWindow> WindowOf(const SeasonScheduleData* schedule) {
    if (!schedule) return std::nullopt;
    return BattleModeDetailPart::SeasonWindow{ScheduleTimeOrEpoch(schedule->startTime(), "BattleModeDetailPart"),
                                              ScheduleTimeOrEpoch(schedule->endTime(), "BattleModeDetailPart")};
}

}  // namespace

void BattleModeDetailPart::OnInitialize() {
    ModeDetailPartBase::OnInitialize();
    auto part = [this](Parts p) { return PartOf<engine::GameObject>(parts(), static_cast<int>(p)); };
    _mapDioramaTexture = PartOf<engine::UITexture>(parts(), static_cast<int>(Parts::kMapDioramaTexture));
    _tileUIParent = part(Parts::kTileUIParent);
    _trophyUIParent = part(Parts::kTrophyUI);
    _rankingUIParent = part(Parts::kRankingUI);
    _timerUIParent = part(Parts::kTimerUI);
    _runningStateUIParent = part(Parts::kRunningStateUI);
    _runningStateUIDictionary = TREE::GetChildList<engine::GameObject>(_runningStateUIParent.get());
    _noSeasonObject = part(Parts::kNoSeason);
    // The assignment inside the condition is intended: the component is stored and, if found,
    // initialized here, ahead of the SetData call it gets from SetTrophyData.
    if (_trophyUIParent && (_trophyUIComponent = _trophyUIParent->GetComponent<TrophyUIComponent>()))
        _trophyUIComponent->Initialize();
    _rankLabel = PartUnder<engine::UILabel>(_rankingUIParent.get(), static_cast<int>(RankingDetailParts::kRankLabel));
    _miniMapInfoTileListParentGrid = PartUnder<engine::UIGrid>(_tileUIParent.get(), static_cast<int>(TileUIParts::kMiniMapGrid));
    _miniMapBuildingInfoTileListParentGrid =
        PartUnder<engine::UIGrid>(_tileUIParent.get(), static_cast<int>(TileUIParts::kMiniMapBuildingGrid));
    // Both grids must have been looked up by now, since the component takes them here and the two
    // item lists below are read from it afterwards.
    _mapInfoTileUIComponent.Initialize(_miniMapInfoTileListParentGrid.get(), _miniMapBuildingInfoTileListParentGrid.get());
    _mapInfoTileListItems = _mapInfoTileUIComponent.mapInfoTileList();
    _buildingMapInfoTileListItems = _mapInfoTileUIComponent.buildingInfoTileList();
    _remainingTimeLabel = PartUnder<engine::UILabel>(_timerUIParent.get(), static_cast<int>(TimerUIParts::kRemainingTimeLabel));
    // The timer is added to the timer block's own object, so without that block there is no timer
    // and SetTimerData does nothing.
    if (_timerUIParent) _timer = _timerUIParent->AddComponent<KROVBattleScheduleTimer>();
    _battleModeStageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
}

void BattleModeDetailPart::SetData() {
    // Initialize comes first because the story limit is read from the index that OnInitialize
    // fetches; without an index the limit is set to -1.
    Initialize();
    SetLimitStoryNo(_battleModeStageCustomTableData ? _battleModeStageCustomTableData->GetBattleModeLimitStory(battleModeType(), 0)
                                                    : -1);
}

// Only stores the flags. SetUI reads all three when it shows the blocks, but SetTrophyData already
// tests the trophy flag, so call this before passing a score.
void BattleModeDetailPart::SetSeletivePartsUse(bool useTimer, bool useTrophy, bool useRanking) {
    _useTimer = useTimer;
    _useTrophy = useTrophy;
    _useRanking = useRanking;
}

void BattleModeDetailPart::SetMapData() {
    // Dropped first so that a failed lookup leaves no rule at all, rather than the map of the one
    // shown before.
    _battleRuleCustomTableData = nullptr;
    const BattleModeType mode = battleModeType();
    auto& rules = BattleRuleDataManager::instance();
    // Wave picks its rule by the player's league tier; a player without league data gets the rule
    // of UnrankedLeague. The other modes need no tier.
    if (mode == BattleModeType::Wave) {
        const auto me = Me();
        const auto league = me ? me->leagueUserData() : nullptr;
        _currentBattleRuleData =
            rules.GetBattleRuleDataWithTier(mode, league ? league->tier() : LadderTier::UnrankedLeague, nullptr, false);
    } else {
        _currentBattleRuleData = rules.GetBattleRuleData(mode, nullptr, false);
    }
    if (_currentBattleRuleData && _battleModeStageCustomTableData)
        _battleRuleCustomTableData =
            _battleModeStageCustomTableData->GetBattleRuleData(mode, _currentBattleRuleData->battleRuleTableNo());
}

void BattleModeDetailPart::SetTrophyData(TrophyScoreType scoreType, int score) {
    if (_useTrophy && _trophyUIComponent) _trophyUIComponent->SetData(scoreType, score);
}

void BattleModeDetailPart::SetRankingData(int rankScore) {
    if (_rankLabel) _rankLabel->SetText(Util::GetPriceStringFromValue(rankScore));
}

// The argument's type picks the format: an int goes through the price format, a text through the
// SI one.
void BattleModeDetailPart::SetRankingData(const std::string& rankText) {
    if (_rankLabel) _rankLabel->SetText(Util::ConvertToSIText(rankText));
}

// Callbacks go in before the window and the start, so that the first tick finds them. They capture
// this and call virtual methods, so a derived part can override the reaction, and the timer must
// not outlive the part.
void BattleModeDetailPart::SetTimerData(DateTime startTime, DateTime endTime) {
    if (!_timer) return;
    _timer->Initialize([this](TimeSpan remaining) { TimerAction(remaining); },
                       [this](KROVBattleScheduleTimer::RunningState state) { TimerEndAction(state); });
    _timer->SetData(startTime, endTime, 0);
    _timer->StartTimer();
}

void BattleModeDetailPart::TimerAction(TimeSpan remaining) {
    if (_remainingTimeLabel) _remainingTimeLabel->SetText(_timerPrefixText + KROVUtil::GetDisplayTimeString(remaining));
}

void BattleModeDetailPart::TimerEndAction(KROVBattleScheduleTimer::RunningState state) { SetUIWithRunningState(state); }

// The state is not looked at: however the timer ended, the running-state block is hidden.
void BattleModeDetailPart::SetUIWithRunningState(KROVBattleScheduleTimer::RunningState) { Show(_runningStateUIParent.get(), false); }

void BattleModeDetailPart::SetTileUI() {
    // A rule of no tiles returns every item of both strips to inactive.
    _mapInfoTileUIComponent.SetUI(battleModeType(), nullptr, MapInfoTileUIComponent::DisplayTileType::DisplayAll,
                                  MapInfoTileUIComponent::DisplayCampType::Display);
    // Leaves only after the reset above, so a part that is out of season or has no rule shows
    // empty strips instead of old tiles.
    if (_noSeason || !_battleRuleCustomTableData) return;
    const MapInfoTileUIComponent::BattleRuleData& rule = *_battleRuleCustomTableData;
    const auto& lanes = rule.lineTileCountDictionary();
    // Every tile is drawn on its own: no run of equal tiles is joined here.
    auto draw = [this](const std::vector<MapInfoTileUIComponent::TileInfoData>& tiles,
                       MapInfoTileListItem::SetLineType lineType, int depth, MapInfoTileListItem* (MapInfoTileUIComponent::*next)()) {
        for (const auto& tile : tiles) {
            MapInfoTileListItem* item = (_mapInfoTileUIComponent.*next)();
            // No item for this tile: it is left out and the loop goes on with the next.
            if (!item) continue;
            item->SetData(battleModeType(), tile.tileType(), tile.ownType(), lineType,
                          MapInfoTileListItem::DirectionType::kNone, depth);
            item->gameObject().SetActive(true);
        }
    };
    // Depth grows by 10 per lane, so lane 2 draws at 20.
    for (const auto& [lane, count] : lanes)
        draw(MapInfoTileUIComponent::NormalLineTiles(rule, lane, count), MapInfoTileListItem::SetLineType::kNormal,
             lane * 10, &MapInfoTileUIComponent::GetMapInfoTileListItem);
    // A building strip belongs to the gap between a lane and the next one. With lanes 0, 1 and 2
    // it is drawn for 0 and 1; with lanes 0 and 1 only for 0, since lane 2 is missing.
    for (const auto& [lane, count] : lanes)
        if (lane <= 1 && lanes.Contains(lane + 1))
            draw(MapInfoTileUIComponent::BuildingLineTiles(rule, lane, count), MapInfoTileListItem::SetLineType::kBuilding,
                 lane * 10, &MapInfoTileUIComponent::GetBuildingMapInfoTileListItem);
    // The grids are laid out last, once it is settled which items are active.
    if (_miniMapInfoTileListParentGrid) _miniMapInfoTileListParentGrid->Reposition();
    if (_miniMapBuildingInfoTileListParentGrid) _miniMapBuildingInfoTileListParentGrid->Reposition();
}

void BattleModeDetailPart::SetUI() {
    ModeDetailPartBase::SetUI();
    const TableBattleRuleData* rule = _battleRuleCustomTableData ? _battleRuleCustomTableData->battleRuleTableData() : nullptr;
    const TableStageData* stage = rule ? RuleMapStage(*rule) : nullptr;
    // Only the Select and UserTier map types have a picture; for other types, or with no rule, the
    // texture object is switched off so that no earlier map stays visible.
    const bool hasPicture = rule && (rule->mapSelectType() == MapSelectType::Select || rule->mapSelectType() == MapSelectType::UserTier);
    if (_mapDioramaTexture) {
        _mapDioramaTexture->gameObject().SetActive(hasPicture);
        if (hasPicture)
            _mapDioramaTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
                stage ? stage->dioramaMapResourceRoute() + stage->dioramaMapResourceName() : std::string(), true);
    }
    // All three blocks are hidden first and brought back only by the branch below, so a part that
    // becomes locked or runs out of season does not keep blocks from its last drawing.
    Show(_timerUIParent.get(), false);
    Show(_trophyUIParent.get(), false);
    Show(_rankingUIParent.get(), false);
    const bool shown = !_noSeason && !locked();
    if (shown) {
        Show(_timerUIParent.get(), _useTimer);
        // With a season set, this is the second start after the one in SetTimerData, so StartTimer
        // has to cope with a timer that is already started.
        if (_useTimer && _timer) _timer->StartTimer();
        Show(_trophyUIParent.get(), _useTrophy);
        Show(_rankingUIParent.get(), _useRanking);
    }
    // The lock wins over the season. Unlocked in season shows the blocks and the enter button,
    // unlocked out of season shows only the no-season object, and locked shows none of these.
    Show(_noSeasonObject.get(), _noSeason && !locked());
    if (enterButton()) enterButton()->gameObject().SetActive(!_noSeason && !locked());
    // Runs for locked parts too: the tiles depend on the season and the rule, not on the lock.
    SetTileUI();
}

void BattleModeDetailPart::SetSeasonData(Blocks blocks, std::optional<SeasonWindow> season, const std::function<void()>& setScore) {
    // The class name is needed: a plain SetData() would dispatch to the member's override, which
    // calls this method again without end.
    BattleModeDetailPart::SetData();
    SetSeletivePartsUse(blocks.timer, blocks.trophy, blocks.ranking);
    // A missing window is the only sign of being out of season; the timer then gets no new times.
    _noSeason = !season;
    if (season) SetTimerData(season->start, season->end);
    SetMapData();
    // Called without a test, so it must not be empty. It runs before this method returns, which is
    // why the members' lambdas may capture their locals by reference.
    setScore();
    // The lock has to be settled before SetUI, which asks locked() for the blocks, the no-season
    // object and the button.
    SetTierLock();
    SetUI();
}

// An unlocked part goes on to the base class; a locked one names the story it needs and plays the
// fail sound.
void BattleModeDetailPart::OnEnterButtonClick() {
    if (!locked()) return ModeDetailPartBase::OnEnterButtonClick();
    KROVUtil::OnToastMessageAndEffectSound(SubStoryLockText(kStoryLockToastUIString, limitStoryNo()),
                                           std::string(QVConst::EFFECT_SOUND_PATH), std::string(QVConst::FAIL_SOUND));
}

// ---- members

BattleModeType ModeDetailPartGoldRush::battleModeType() const { return BattleModeType::GoldRush; }

void ModeDetailPartGoldRush::OnInitialize() {
    BattleModeDetailPart::OnInitialize();
    // Portrait and name are numbered among this block's own children, not among the part's, hence
    // the second child list.
    if ((_currentAiInfoParent = PartOf<engine::GameObject>(parts(), static_cast<int>(GoldRushParts::kCurrentAiInfoParent)))) {
        const auto ai = TREE::GetChildList<engine::GameObject>(_currentAiInfoParent.get());
        _aiPortrait = PartOf<engine::UISprite>(ai, static_cast<int>(CurrentAiInfoParts::kPortrait));
        _aiName = PartOf<engine::UILabel>(ai, static_cast<int>(CurrentAiInfoParts::kName));
    }
}

// Does not go through SetSeasonData, where having no window would mean out of season and hide the
// tiles and the enter button. It clears that state itself and turns off all three blocks.
void ModeDetailPartGoldRush::SetData() {
    BattleModeDetailPart::SetData();
    SetSeletivePartsUse(false, false, false);
    SetNoSeason(false);
    SetMapData();
    // Read before SetUI, whose override below draws the portrait and name from this row.
    _aiTableData = TableTutorialAI::GetData(StorageUser::instance().currentGoldRushAiTableNo());
    SetTierLock();
    SetUI();
}

void ModeDetailPartGoldRush::SetUI() {
    BattleModeDetailPart::SetUI();
    // The map and the button are already drawn at this point, so an unknown opponent hides only
    // the opponent block.
    if (!_aiTableData) {
        Debug::Log("[ModeDetailPartGoldRush] SetUI, Ai Table Data is null.");
        Show(_currentAiInfoParent.get(), false);
        return;
    }
    if (_aiPortrait) _aiPortrait->spriteName = _aiTableData->aIFancyicon();
    if (_aiName) _aiName->SetText(_aiTableData->aiNameText());
    Show(_currentAiInfoParent.get(), true);
}

BattleModeType ModeDetailPartTrophy::battleModeType() const { return BattleModeType::Trophy; }

void ModeDetailPartTrophy::SetData() {
    const auto me = Me();
    const auto trophy = me ? me->trophyUserData() : nullptr;
    // The braces stand for timer, trophy and ranking, in that order. Without user data the score
    // is 0.
    SetSeasonData({true, true, false}, WindowOf(TrophyDataManager::instance().GetCurrentTrophyScheduleData().get()),
                  [&] { SetTrophyData(TrophyScoreType::kNormalTrophy, trophy ? trophy->point() : 0); });
}

BattleModeType ModeDetailPartWave::battleModeType() const { return BattleModeType::Wave; }

void ModeDetailPartWave::SetData() {
    const auto me = Me();
    // The same league record also decides the tier in SetMapData, where its absence has a separate
    // fallback.
    const auto league = me ? me->leagueUserData() : nullptr;
    SetSeasonData({true, true, false}, WindowOf(LeagueDataManager::instance().GetCurrentLeagueScheduleData().get()),
                  [&] { SetTrophyData(TrophyScoreType::kLeagueTrophy, league ? league->seasonScore() : 0); });
}

BattleModeType ModeDetailPartWinCard::battleModeType() const { return BattleModeType::Plunder; }

void ModeDetailPartWinCard::SetData() {
    const auto events = StorageEvent::instance().plunderContents().GetCurrentPlunderBattleModeList(false);
    std::optional<SeasonWindow> window;
    // Only the first event of the list counts. Its times are Unix seconds rather than a schedule
    // record, so the window is built here and not by WindowOf; a null or empty list leaves it
    // empty.
    if (events && !events->empty())
        window = SeasonWindow{Util::ConvertUnixTimeToDateTime(events->front().startTime()),
                              Util::ConvertUnixTimeToDateTime(events->front().endTime())};
    const auto me = Me();
    const auto winCard = me ? me->winCardUserData() : nullptr;
    SetSeasonData({true, true, false}, window,
                  [&] { SetTrophyData(TrophyScoreType::kWinGameCard, winCard ? winCard->exp() : 0); });
}

BattleModeType ModeDetailPartWorldRaid::battleModeType() const { return BattleModeType::WorldRaid; }

void ModeDetailPartWorldRaid::SetData() {
    const auto me = Me();
    const auto raid = me ? me->worldRaidUserData() : nullptr;
    // Shows a rank block instead of trophies, and passes the score as text to get the SI format.
    SetSeasonData({true, false, true}, WindowOf(WorldRaidDataManager::instance().GetCurrentWorldRaidScheduleData().get()),
                  [&] { SetRankingData(raid ? std::to_string(raid->score()) : std::string("0")); });
}

}  // namespace krov
