/*
 * Shows the map of a battle rule on the battle menu page: picture, logo, name, time left and a
 * small tile map. Initialize binds the parts and creates the timer and the tile component.
 * SetMapData then looks up the rule, stores the settings and calls SetUI, which redraws everything
 * from those stored fields. When the countdown ends, the caller's end action runs, and it is up to
 * the caller to supply the next map.
 */
#include "modes/preview/BattleMenuPageCenterAddonMapInformation.h"

#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/KROVTimer.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/BattleEnums.h"
#include "rules/DisplayTexts.h"
#include "rules/SpriteNames.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/battlefield/StageManager.h"
#include "tables/battle/StageTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"

namespace krov {

namespace {

constexpr int kTimeLeftUIString = 284;

// A part that was not found leaves an empty Ref, which is skipped here, so callers need no check
// of their own.
template <class T>
void Show(const engine::Ref<T>& ref, bool isShown) {
    if (ref) ref->gameObject().SetActive(isShown);
}


}  // namespace

// Select takes the stage named by the rule, and UserTier the stage of the player's current tier,
// so the same rule can show different maps to different players. The result is null for other
// types and while there is no user data; callers must check it.
const TableStageData* RuleMapStage(const TableBattleRuleData& rule) {
    switch (rule.mapSelectType()) {
        case MapSelectType::Select: return TableStage::GetData(rule.mapData());
        case MapSelectType::UserTier: {
            const auto me = StorageUser::instance().userData();
            return me ? TableStage::GetData(StageManager::GetTierStageTableNo(me->tier())) : nullptr;
        }
        default: return nullptr;
    }
}


bool BattleMenuPageCenterAddonMapInformation::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    const auto& parts = this->parts();
    auto gridOf = [&parts](Parts part) {
        engine::GameObject* object = PartOf<engine::GameObject>(parts, static_cast<int>(part));
        // The true argument includes inactive children, so a grid that starts out hidden is still
        // found.
        return object ? object->GetComponentInChildren<engine::UIGrid>(true) : nullptr;
    };
    _miniMapInfoTileListParentGrid = gridOf(Parts::kMiniMapGrid);
    _miniMapBuildingInfoTileListParentGrid = gridOf(Parts::kMiniMapBuildingGrid);
    _mapInfoTileUIComponent = std::make_unique<MapInfoTileUIComponent>();
    // Either grid may be null at this point, since gridOf gives null for a missing part.
    _mapInfoTileUIComponent->Initialize(_miniMapInfoTileListParentGrid.get(), _miniMapBuildingInfoTileListParentGrid.get());
    _dioramaMapTexture = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kDioramaMapTexture));
    _ipLogo = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kIpLogoSprite));
    _mapName = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kMapNameLabel));
    if ((_mapRemainingTimerParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kMapRemainingTimer))))
        _mapRemainingTimerLabel = PartOf<engine::UILabel>(TREE::GetChildList<engine::GameObject>(_mapRemainingTimerParent.get()),
                                                          static_cast<int>(TimerParts::kTimeLabel));
    // SetUI uses this timer and the tile component without a null check, so Initialize must have
    // succeeded before SetMapData is called.
    _mapRemainigTimer = gameObject().AddComponent<KROVTimer>();
    engine::Ref<BattleMenuPageCenterAddonMapInformation> self(this);
    _mapRemainigTimer->SetTimerAction([self](TimeSpan timeLeft) {
        if (self && self->_mapRemainingTimerLabel)
            self->_mapRemainingTimerLabel->SetText(TableUIString::GetUIString(kTimeLeftUIString) +
                                                   KROVUtil::GetDisplayTimeString(timeLeft));
    });
    _mapRemainigTimer->SetTimeEndAction([self] {
        // The action is read when the time runs out, so the one from the latest SetMapData is
        // called.
        if (self && self->_mapEndAction) self->_mapEndAction();
    });
    _battleModeStageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    return true;
}

void BattleMenuPageCenterAddonMapInformation::SetMapData(BattleModeType battleModeType, int battleRuleTableNo,
                                                         std::optional<DateTime> mapEndTime,
                                                         std::function<void()> mapEndAction, bool isActiveTileUI) {
    _battleModeType = battleModeType;
    // A custom table that did not load gives a null rule, which SetUI handles by hiding the addon.
    _battleRuleCustomTableData = _battleModeStageCustomTableData
                                     ? _battleModeStageCustomTableData->GetBattleRuleData(battleModeType, battleRuleTableNo)
                                     : nullptr;
    _mapEndTime = mapEndTime;
    _mapEndAction = std::move(mapEndAction);
    _isActiveTileUI = isActiveTileUI;
    SetUI();
}

void BattleMenuPageCenterAddonMapInformation::SetUI() {
    const TableBattleRuleData* rule = _battleRuleCustomTableData ? _battleRuleCustomTableData->battleRuleTableData() : nullptr;
    if (!rule) {
        gameObject().SetActive(false);
        return;
    }
    // All three are hidden first and come back only if the new stage supplies them. Otherwise a
    // map without a name or logo would keep showing those of the map before it.
    Show(_dioramaMapTexture, false);
    Show(_ipLogo, false);
    Show(_mapName, false);
    if (const TableStageData* stage = RuleMapStage(*rule)) {
        if (_dioramaMapTexture) {
            // Route and name are joined as they are, so the route has to carry its own trailing
            // separator.
            _dioramaMapTexture->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
                stage->dioramaMapResourceRoute() + stage->dioramaMapResourceName(), true);
            Show(_dioramaMapTexture, true);
        }
        // A type of 0 means there is no logo to show, and the sprite stays hidden.
        if (_ipLogo && static_cast<int>(stage->iPType()) != 0) {
            _ipLogo->spriteName = KROVUtil::GetIPTypeLogoSpriteName(stage->iPType());
            Show(_ipLogo, true);
        }
        if (_mapName && !stage->mapNameText().empty()) {
            _mapName->SetText(stage->mapNameText());
            Show(_mapName, true);
        }
    }
    // The old countdown is released even when the new map has no end time. Nothing further down
    // would stop it in that case, and it could still run the end action for a map that is no
    // longer limited.
    _mapRemainigTimer->ReleaseTimer();
    if (_mapRemainingTimerParent) _mapRemainingTimerParent->SetActive(_mapEndTime.has_value());
    if (_mapEndTime) _mapRemainigTimer->StartTimer(*_mapEndTime);
    _mapInfoTileUIComponent->SetTileUIActive(_isActiveTileUI);
    // The tiles are filled only while their UI is on; with it off, the rule is still stored and
    // the rest of the addon is drawn as usual.
    if (_isActiveTileUI)
        _mapInfoTileUIComponent->SetUI(_battleModeType, _battleRuleCustomTableData,
                                       MapInfoTileUIComponent::DisplayTileType::DisplayAll,
                                       MapInfoTileUIComponent::DisplayCampType::Display);
}

// Hides just the picture and leaves logo, name and timer alone. The effect lasts until the next
// SetUI that finds a stage, which turns the picture on again.
void BattleMenuPageCenterAddonMapInformation::SetDioramaMapDeactive() {
    if (_dioramaMapTexture && _dioramaMapTexture->gameObject().activeSelf()) _dioramaMapTexture->gameObject().SetActive(false);
}

}  // namespace krov
