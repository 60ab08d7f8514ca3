#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/DateTime.h"
#include "modes/menu/BattleButtonBase.h"
#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "modes/preview/MapInfoTile.h"

namespace engine {
class UILabel;
class UITexture;
}  // namespace engine

namespace krov {

class KROVTimer;
class TableBattleRuleData;
class TableStageData;

// The stage a rule's map picture shows: the chosen stage, or that of the
// player's tier; none for a random map.
const TableStageData* RuleMapStage(const TableBattleRuleData& rule);

// The map of the battle menu page: the rule's stage picture, its series logo
// and name, an optional countdown and, on request, the tile strips.
class BattleMenuPageCenterAddonMapInformation : public BattleMenuPageCenterAddonBase {
public:
    enum class Parts : int {
        kMiniMapGrid = 1, kMiniMapBuildingGrid = 2, kDioramaMapTexture = 3, kMapRemainingTimer = 4, kIpLogoSprite = 5,
        kMapNameLabel = 6
    };
    enum class TimerParts : int { kIcon = 1, kTimeLabel = 2 };

    bool Initialize() override;
    // The mode's rule of that number (its first rule below 1).
    void SetMapData(BattleModeType battleModeType, int battleRuleTableNo, std::optional<DateTime> mapEndTime,
                    std::function<void()> mapEndAction, bool isActiveTileUI);
    void SetUI();
    void SetDioramaMapDeactive();

    MapInfoTileUIComponent* mapInfoTileUIComponent() const { return _mapInfoTileUIComponent.get(); }

private:
    engine::Ref<engine::UIGrid> _miniMapInfoTileListParentGrid;
    engine::Ref<engine::UIGrid> _miniMapBuildingInfoTileListParentGrid;
    std::unique_ptr<MapInfoTileUIComponent> _mapInfoTileUIComponent;
    engine::Ref<engine::UITexture> _dioramaMapTexture;
    engine::Ref<engine::UISprite> _ipLogo;
    engine::Ref<engine::UILabel> _mapName;
    engine::Ref<engine::GameObject> _mapRemainingTimerParent;
    engine::Ref<engine::UILabel> _mapRemainingTimerLabel;
    engine::Ref<KROVTimer> _mapRemainigTimer;
    BattleModeStageIndex _battleModeStageCustomTableData;
    BattleModeType _battleModeType{};
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleCustomTableData;
    std::optional<DateTime> _mapEndTime;
    std::function<void()> _mapEndAction;
    bool _isActiveTileUI = true;
};

}  // namespace krov
