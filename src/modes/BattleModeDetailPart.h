#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/DateTime.h"
#include "framework/TimeSpan.h"
#include "modes/ModeDetailPartBase.h"
#include "modes/menu/BattleButtonBase.h"
#include "modes/menu/KROVBattleScheduleTimer.h"
#include "modes/preview/MapInfoTile.h"
#include "state/records/modes/BattleRuleDataManager.h"

namespace engine {
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine

namespace krov {

class TableTutorialAIData;
class TrophyUIComponent;
enum class TrophyScoreType : int;

// What the battle modes' detail parts share: the map of the current rule,
// its tile strips, the season countdown, the player's standing as trophies
// or as a rank, and the 807 toast on a locked enter.
class BattleModeDetailPart : public ModeDetailPartBase {
public:
    enum class Parts : int {
        kMapDioramaTexture = 10, kTileUIParent = 11, kTrophyUI = 20, kRankingUI = 21, kTimerUI = 22,
        kRunningStateUI = 30, kNoSeason = 40
    };
    enum class TileUIParts : int { kMiniMapGrid = 1, kMiniMapBuildingGrid = 2 };
    enum class TimerUIParts : int { kRemainingTimeLabel = 1 };
    enum class RankingDetailParts : int { kRankLabel = 1 };

    void SetData() override;
    void SetSeletivePartsUse(bool useTimer, bool useTrophy, bool useRanking);
    void SetMapData();
    void SetTrophyData(TrophyScoreType scoreType, int score);
    void SetRankingData(int rankScore);
    void SetRankingData(const std::string& rankText);
    void SetTimerData(DateTime startTime, DateTime endTime);
    void SetTileUI();
    virtual void TimerAction(TimeSpan remaining);
    virtual void TimerEndAction(KROVBattleScheduleTimer::RunningState state);

    // A locked part refuses with the 807 toast.
    void OnEnterButtonClick() override;
    bool noSeason() const { return _noSeason; }
    const std::map<int, engine::GameObject*>& runningStateUIDictionary() const { return _runningStateUIDictionary; }
    const std::shared_ptr<BattleRuleDataManager::BattleRuleData>& currentBattleRuleData() const { return _currentBattleRuleData; }
    engine::UIGrid* miniMapInfoTileListParentGrid() const { return _miniMapInfoTileListParentGrid.get(); }
    engine::UIGrid* miniMapBuildingInfoTileListParentGrid() const { return _miniMapBuildingInfoTileListParentGrid.get(); }
    const MapInfoTileUIComponent::TileListItems* mapInfoTileListItems() const { return _mapInfoTileListItems; }
    const MapInfoTileUIComponent::TileListItems* buildingMapInfoTileListItems() const { return _buildingMapInfoTileListItems; }

    struct SeasonWindow {
        DateTime start;
        DateTime end;
    };

protected:
    void OnInitialize() override;
    void SetUI() override;
    void SetNoSeason(bool noSeason) { _noSeason = noSeason; }
    struct Blocks {
        bool timer;
        bool trophy;
        bool ranking;
    };
    // A member's data in order: the story limit, its blocks, its season (none:
    // out of season), the rule, its standing, the lock, the drawing.
    void SetSeasonData(Blocks blocks, std::optional<SeasonWindow> season, const std::function<void()>& setScore);

private:
    void SetUIWithRunningState(KROVBattleScheduleTimer::RunningState state);

    engine::Ref<engine::UITexture> _mapDioramaTexture;
    engine::Ref<engine::GameObject> _tileUIParent;
    engine::Ref<engine::GameObject> _trophyUIParent;
    engine::Ref<engine::GameObject> _rankingUIParent;
    engine::Ref<engine::GameObject> _timerUIParent;
    engine::Ref<engine::GameObject> _runningStateUIParent;
    engine::Ref<engine::GameObject> _noSeasonObject;
    engine::Ref<TrophyUIComponent> _trophyUIComponent;
    engine::Ref<engine::UILabel> _rankLabel;
    engine::Ref<engine::UIGrid> _miniMapInfoTileListParentGrid;
    engine::Ref<engine::UIGrid> _miniMapBuildingInfoTileListParentGrid;
    // The tile strips draw through the shared map-preview component; these name its item lists.
    MapInfoTileUIComponent _mapInfoTileUIComponent;
    const MapInfoTileUIComponent::TileListItems* _mapInfoTileListItems = nullptr;
    const MapInfoTileUIComponent::TileListItems* _buildingMapInfoTileListItems = nullptr;
    engine::Ref<engine::UILabel> _remainingTimeLabel;
    engine::Ref<KROVBattleScheduleTimer> _timer;
    std::string _timerPrefixText;
    std::map<int, engine::GameObject*> _runningStateUIDictionary;
    bool _useTrophy = true;
    bool _useTimer = true;
    bool _useRanking = true;
    bool _noSeason = false;
    BattleModeStageIndex _battleModeStageCustomTableData;
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleCustomTableData;
    std::shared_ptr<BattleRuleDataManager::BattleRuleData> _currentBattleRuleData;
};

// Gold rush: always in season; shows the current computer opponent.
class ModeDetailPartGoldRush : public BattleModeDetailPart {
public:
    enum class GoldRushParts : int { kCurrentAiInfoParent = 100 };
    enum class CurrentAiInfoParts : int { kPortrait = 1, kName = 2 };

    BattleModeType battleModeType() const override;
    void SetData() override;

protected:
    void OnInitialize() override;
    void SetUI() override;

private:
    engine::Ref<engine::GameObject> _currentAiInfoParent;
    engine::Ref<engine::UISprite> _aiPortrait;
    engine::Ref<engine::UILabel> _aiName;
    const TableTutorialAIData* _aiTableData = nullptr;
};

// The ladder season and the player's trophy points.
class ModeDetailPartTrophy : public BattleModeDetailPart {
public:
    BattleModeType battleModeType() const override;
    void SetData() override;
};

// The league season and the player's league season score.
class ModeDetailPartWave : public BattleModeDetailPart {
public:
    BattleModeType battleModeType() const override;
    void SetData() override;
};

// The running or next win-card event and the player's win-card experience.
class ModeDetailPartWinCard : public BattleModeDetailPart {
public:
    BattleModeType battleModeType() const override;
    void SetData() override;
};

// The raid window and the player's raid score.
class ModeDetailPartWorldRaid : public BattleModeDetailPart {
public:
    BattleModeType battleModeType() const override;
    void SetData() override;
};

}  // namespace krov
