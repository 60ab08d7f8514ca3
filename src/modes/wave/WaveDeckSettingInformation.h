#pragma once

#include <map>
#include <memory>
#include <vector>

#include "modes/menu/BattleMenuPageCenterAddonBase.h"
#include "modes/menu/BattleButtonBase.h"
#include "state/DeckRecords.h"

namespace engine {
class UIButton;
class UIGrid;
class UILabel;
}  // namespace engine

namespace krov {

class DeckSettingInformationWaveNoButton;
class TrophyUIComponent;
class TableWaveData;
class WaveMapInfoTileListItem;
class WaveSpellSettingInfoItem;

// A centre add-on that shows one wave of the stored wave deck slot on a
// small map: its placements, spell, mana and the slot's trophies, with the
// slot and wave to step through.
class BattleMenuPageCenterAddonWaveDeckSettingInformation : public BattleMenuPageCenterAddonBase {
public:
    enum class Parts : int {
        kMapInfoParent = 1, kBulidingMapInfoParent = 2, kSpellInfoParent = 3, kWaveInfoLabel = 4,
        kSettingManaCostInfoLabel = 5, kSettingManaCostMaxObj = 6, kCurrentTrophyUIComponent = 7,
        kWaveNoButtonParent = 10, kPrevButton = 11, kNextButton = 12, kDeckSlotIdxLabel = 13
    };

    BattleMenuPageCenterAddonWaveDeckSettingInformation();
    ~BattleMenuPageCenterAddonWaveDeckSettingInformation() override;

    bool Initialize() override;
    void SetData();
    void SetUI();
    // Asks the server to select the slot, then shows its first wave.
    void SelectWaveDeckSlotIdx(int slotIdx);
    void PrevButtonClick();
    void NextButtonClick();
    void WaveNoButtonClick(int waveNo);

    int currWaveNo() const { return _currWaveNo; }
    int currDeckSlotIdx() const { return _currDeckSlotIdx; }

private:
    WaveMapInfoTileListItem* GetTileItem(bool isBuildingRow);
    void SetMapUI();

    engine::Ref<engine::UIGrid> _mapInfoGrid, _buildingMapInfoGrid;
    engine::Ref<engine::UILabel> _settingManaCostInfoLabel, _waveInfoLabel, _deckSlotIdxLabel;
    engine::Ref<engine::GameObject> _settingManaCostMaxObj;
    engine::Ref<engine::GameObject> _prevDeckSlotBtn, _nextDeckSlotBtn;
    engine::Ref<TrophyUIComponent> _currentTrophyUIComponent;
    std::map<int, DeckSettingInformationWaveNoButton*> _waveNoButtonDictionary;
    std::vector<engine::Ref<WaveMapInfoTileListItem>> _mapInfoTileItemList, _buildingMapInfoTileItemList;
    engine::Ref<WaveSpellSettingInfoItem> _waveSpellSettingInfoItem;
    BattleModeStageIndex _battleModeStageCustomTableData;
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleCustomTableData;
    std::shared_ptr<const TableWaveData> _waveTableData;
    int _currWaveNo = 1;
    int _currDeckSlotIdx = 1;
    int _maxDeckSlotCount = 0;
    WaveDeckMap _waveDeckList;
};

}  // namespace krov
