#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "cards/deck/SortCardData.h"
#include "framework/PopupBase.h"
#include "modes/preview/MapInfoTile.h"
#include "modes/wave/WaveDeckRules.h"
#include "widgets/SelectionWidgets.h"

namespace engine {
class UIGrid;
class UILabel;
class UIScrollView;
class UIWidget;
}  // namespace engine

namespace krov {

class CardData;
class CardRankGauge;
class CardSlotData;
class DeckSettingInformationWaveNoButton;
class InGameCard;
class SortCardDataButton;
class WaveDeckData;
enum class LineType : int;
enum class UnitSummonType : int;

// One owned card in the wave deck setting's list: its face, level and the
// wave it is placed in.
class WaveCardItem : public SlotItemBase {
public:
    enum class Parts : int { kCardParent = 1, kCardLevelLabel = 2, kCardRankGaugeParent = 3, kWaveInfoLabel = 4,
                             kSelectMark = 5 };
    static constexpr float LEVEL_ORIGIN_Y = -39.0f;
    static constexpr float LEVEL_WITH_TROPHY_Y = -24.0f;

    void SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData, int waveNo);
    // Dims the card face.
    void SetDisable(bool isDisable);
    // Whether the card's arena rank gauge is shown: only for a ranked card.
    bool RefreshCardRankGauge(const CardData& cardData);
    const std::shared_ptr<CardData>& cardData() const { return _cardData; }
    InGameCard* summonCard() const { return _summonCard.get(); }

protected:
    void OnInitialize() override;
    void OnSelectSlot(bool isSelect) override;

private:
    engine::Ref<InGameCard> _summonCard;
    engine::Ref<engine::GameObject> _rankGaugeParent;
    engine::Ref<CardRankGauge> _rankGauge;
    engine::Ref<engine::UILabel> _levelLabel;
    engine::Ref<engine::UILabel> _waveInfoLabel;
    engine::Ref<engine::GameObject> _selectMark;
    std::shared_ptr<CardData> _cardData;
};

// One tile of a lane, or of a building row, in the wave deck setting: the
// card placed there, the reach of a placed spell and whether the card being
// placed may go there.
class WaveMapInfoTileListItem : public engine::Component {
public:
    enum class Parts : int { kWaveDeckSetSpellCardDataParent = 1, kWaveDeckSetCardDataParent = 2, kButton = 3,
                             kSetPossibleMark = 4, kSetUnitRangeMark = 5, kSetBuildingRangeMark = 6,
                             kSetSpellRangeMark = 7 };
    enum class WaveDeckSetMode : int { Normal = 0, Setting = 1 };
    static constexpr float BUILDING_TYPE_ADD_X_POSITION_VALUE = -15.5f;
    static constexpr int SPELL_RANGE_ADD_X_WITDH = 10;
    using SetLineType = MapInfoTileListItem::SetLineType;

    void Initialize();
    void SetData(int additionalDepth, LineType line, int tileIdx, WaveDeckSetMode setMode, SetLineType setLineType,
                 int waveNo, const std::shared_ptr<WaveDeckData>& setCardData,
                 const std::shared_ptr<WaveDeckData>& setSpellCardData);
    void SetButtonAction(std::function<void(WaveMapInfoTileListItem*)> action) { _buttonAction = std::move(action); }
    // The unit or building shown; 0 when none.
    uint64_t GetSettingCardNo() const;

    bool isSetPossible() const { return _isSetPossible; }
    LineType line() const { return _line; }
    int tileIdx() const { return _tileIdx; }
    const engine::GameObject* setPossibleMark() const { return _setPossibleMark.get(); }
    const InGameCard* spellCard() const { return _spellCard.get(); }

private:
    void ButtonClick();
    void ShowPlacedCard(int additionalDepth, int waveNo, const std::shared_ptr<WaveDeckData>& placement);
    void ShowSpellRange(int additionalDepth, const std::shared_ptr<WaveDeckData>& spell);

    LineType _line{};
    int _tileIdx = -1;
    bool _isSetPossible = false;
    engine::Ref<InGameCard> _card;
    engine::Ref<engine::GameObject> _cardParent;
    engine::Ref<InGameCard> _spellCard;
    engine::Ref<engine::GameObject> _spellCardParent;
    engine::Ref<engine::GameObject> _button;
    engine::Ref<engine::GameObject> _setPossibleMark;
    engine::Ref<engine::UIWidget> _unitRangeMark;
    engine::Ref<engine::UIWidget> _buildingRangeMark;
    engine::Ref<engine::UIWidget> _spellRangeMark;
    int _unitRangeDepth = 0, _buildingRangeDepth = 0, _spellRangeDepth = 0;
    int _spellRangeWidth = 0, _spellRangeHeight = 0;
    std::function<void(WaveMapInfoTileListItem*)> _buttonAction;
    bool _isInitialize = false;
};

// The first inactive tile item of `items`, else a new one made under `grid`
// (and handed to `onCreated`); the item is shown. None without a grid.
WaveMapInfoTileListItem* TakeWaveTileItem(std::vector<engine::Ref<WaveMapInfoTileListItem>>& items, engine::UIGrid* grid,
                                          const std::function<void(WaveMapInfoTileListItem*)>& onCreated = {});

// The spell of the shown wave; tapping it takes the spell out.
class WaveSpellSettingInfoItem : public engine::Component {
public:
    enum class Parts : int { kSetSpellCardDataParent = 1, kButton = 2, kLock = 3 };

    void Initialize();
    // The card is shown only when the user owns it.
    void SetData(uint64_t setSpellCardNo);
    void SetLock(bool isLock);
    uint64_t GetSettingCardNo() const;
    void SetButtonAction(std::function<void(WaveSpellSettingInfoItem*)> action) { _buttonAction = std::move(action); }

private:
    engine::Ref<InGameCard> _card;
    engine::Ref<engine::GameObject> _cardParent;
    engine::Ref<engine::GameObject> _lock;
    std::function<void(WaveSpellSettingInfoItem*)> _buttonAction;
    bool _isInitialize = false;
};

// Popup 301: one wave deck slot edited wave by wave. The player picks an
// owned card and then a tile that accepts it; the automatic setting fills
// the shown wave with units. Saving sends the whole slot; closing with
// unsaved edits asks first.
class WaveDeckSettingPopup : public PopupBase {
public:
    enum class Parts : int {
        kDeckCardListParent = 1, kSettingMapInfoParent = 2, kSettingBuildingMapInfoParent = 3, kSettingSpellInfoParent = 4,
        kWaveInfoLabel = 5, kSettingManaCostInfoLabel = 6, kSettingManaCostMaxObj = 7, kSettingCardCountInfoLabel = 8,
        kSettingCardCountMaxObj = 9, kCurrentTrophyInfoLabel = 10, kCardSortButton = 11, kMiniMapInfoGrid = 12,
        kBuildingMiniMapInfoGrid = 13, kResetButton = 21, kPrevButton = 22, kNextButton = 23, kDoneButton = 24,
        kAutoSetBtn = 25, kUnitBtn = 26, kBuildingBtn = 27, kSpellBtn = 28, kWaveNoButtonParent = 30
    };
    using CardList = std::vector<std::shared_ptr<CardData>>;
    static constexpr int TILE_LINE_KEY_CHECK_VALUE = 10000;

    WaveDeckSettingPopup();
    ~WaveDeckSettingPopup() override;

    // Opens on the slot's first wave, Unit tab, nothing picked.
    void OpenPopupWithSetData(int currDeckSlotIdx);
    void OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) override;
    // Asks before dropping unsaved edits.
    void ClosePopup() override;
    void SetData(int currSelectedDeckSlotIdx);
    void SetUI();
    // After every opening: the first-wave walk-through for a newcomer, else
    // the building guide, else the spell guide.
    void ShowSoftTutorial();

    void ResetButtonClick();
    void PrevButtonClick();
    void NextButtonClick();
    void DoneButtonClick();
    void AutoSetButtonClick();
    void UnitButtonClick();
    void BuildingButtonClick();
    void SpellButtonClick();
    void WaveNoButtonClick(int waveNo);
    void SortCardDataButtonClick();
    // The tapped card item is SlotItemBase::current().
    void SelectCardItem();
    void SelectTileItem(WaveMapInfoTileListItem* item);
    void SetSpellCardCancel(WaveSpellSettingInfoItem* item);
    void DeselectCurrentItem();
    // Empties the shown wave and fills it with units on the left team's
    // fixed tiles, dearest first within the wave's budget.
    void AutoDeckSetting();
    // Tiles as one number: ascending keys run by tile first, then by lane.
    static int GetTileLineKey(int tileIdx, int line) { return tileIdx * TILE_LINE_KEY_CHECK_VALUE + line; }

    int currDeckSlotIdx() const { return _currDeckSlotIdx; }
    int currWaveNo() const { return _currWaveNo; }
    bool isChanged() const { return _isChanged; }
    const WaveDeckMap& setWaveCardList() const { return _setWaveCardList; }
    // The working copy read against the slot's wave rule; only while both
    // the rule and its wave row are known.
    WaveDeckRules rules() const { return {_setWaveCardList, *_battleRuleCustomTableData, *_waveTableData}; }
    bool HasWaveRule() const { return _battleRuleCustomTableData && _waveTableData; }
    WaveCardItem* currentSelectItem() const { return _currentSelectItem.get(); }
    const std::vector<engine::Ref<WaveCardItem>>& cardItems() const { return _cardItems; }
    const std::vector<engine::Ref<WaveMapInfoTileListItem>>& tileItems() const { return _tileItems; }
    const std::vector<engine::Ref<WaveMapInfoTileListItem>>& buildingTileItems() const { return _buildingTileItems; }

protected:
    void OnInitialize() override;

private:
    CardList GetSetCardList(UnitSummonType cardType) const;
    bool IsAvailable(UnitSummonType type) const;
    void ChangeTab(UnitSummonType type);
    void SortCardListByWaveNo();
    void SetCardItems();
    void SetMapUI();
    void SetDeckMapInfoUI();
    void SetDeckBuildingMapInfoUI();
    WaveMapInfoTileListItem* GetTileItem(bool isBuildingRow);
    bool SelectCardPossibleCheck(const CardData& card) const;
    void SelectItem(WaveCardItem* item);
    // Lets go of the picked card without redrawing.
    void ReleaseSelection();
    void RemoveWave(int waveNo);
    bool ShowFirstWaveGuide();
    void ShowSecondWave();
    void ShowThirdWave();
    void Refuse(int uiStringNo) const;
    void CloseWithoutSaving();

    int _currDeckSlotIdx = 0;
    int _currWaveNo = 1;
    UnitSummonType _currSetCardType{};
    CardList _cardList;
    engine::Ref<WaveCardItem> _currentSelectItem;
    WaveDeckMap _setWaveCardList;
    bool _isChanged = false;
    std::shared_ptr<TableCustomDataManager::BattleModeStageData> _battleModeStageCustomTableData;
    std::shared_ptr<const TableCustomDataManager::BattleRuleData> _battleRuleCustomTableData;
    std::shared_ptr<const TableWaveData> _waveTableData;
    SortCardData _sortCardData;

    engine::Ref<engine::UIScrollView> _cardScrollView;
    engine::Ref<engine::UIGrid> _cardGrid;
    engine::Ref<engine::UIGrid> _tileGrid;
    engine::Ref<engine::UIGrid> _buildingTileGrid;
    engine::Ref<WaveSpellSettingInfoItem> _spellItem;
    engine::Ref<engine::UILabel> _waveInfoLabel;
    engine::Ref<engine::UILabel> _manaCostLabel;
    engine::Ref<engine::GameObject> _manaCostMaxObj;
    engine::Ref<engine::UILabel> _cardCountLabel;
    engine::Ref<engine::GameObject> _cardCountMaxObj;
    engine::Ref<engine::UILabel> _trophyLabel;
    engine::Ref<SortCardDataButton> _sortButton;
    std::map<UnitSummonType, engine::Ref<engine::GameObject>> _tabButtons;
    std::map<int, DeckSettingInformationWaveNoButton*> _waveNoButtons;
    std::vector<engine::Ref<WaveCardItem>> _cardItems;
    std::vector<engine::Ref<WaveMapInfoTileListItem>> _tileItems;
    std::vector<engine::Ref<WaveMapInfoTileListItem>> _buildingTileItems;
    MapInfoTileUIComponent _mapInfoTileUIComponent;
};

}  // namespace krov
