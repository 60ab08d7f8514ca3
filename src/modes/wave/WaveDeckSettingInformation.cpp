/*
 * Shows the signed-in user's wave deck for one slot and one wave, with its field, spell, mana and
 * trophies. Initialize gathers the widgets and the stage table once, SetData loads the rule and
 * the deck of the selected slot, and SetUI draws from those members. A wave button only changes
 * the shown wave and redraws, while the slot buttons send a request and reload through SetData
 * when the answer comes. Initialize must run before SetData, since without the stage table there
 * is no rule and the panel hides itself.
 */
#include "modes/wave/WaveDeckSettingInformation.h"

#include <algorithm>
#include <string>

#include "cards/deck/DeckButtons.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "modes/wave/SignedInWaveRecords.h"
#include "modes/wave/WaveDeckRules.h"
#include "modes/wave/WaveDeckSettingPopup.h"
#include "net/http/CardRequests.h"
#include "rules/RuleSupport.h"
#include "state/StorageUser.h"
#include "state/records/modes/WaveDeckData.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ClickBinding.h"
#include "widgets/DisplayWidgets.h"

namespace krov {

namespace {
constexpr int kSlotUIString = 741;
// Step between the values that neighbouring lanes hand their tile items: lanes 0, 1 and 2 give 0,
// 10 and 20.
constexpr int kLaneDepth = 10;
}  // namespace

BattleMenuPageCenterAddonWaveDeckSettingInformation::BattleMenuPageCenterAddonWaveDeckSettingInformation() = default;
BattleMenuPageCenterAddonWaveDeckSettingInformation::~BattleMenuPageCenterAddonWaveDeckSettingInformation() = default;

// A part that is not found leaves its reference empty, and the drawing code tests these references
// before use, so the panel works with fewer widgets. Only a failing base class makes this return
// false.
bool BattleMenuPageCenterAddonWaveDeckSettingInformation::Initialize() {
    if (!BattleMenuPageCenterAddonBase::Initialize()) return false;
    auto part = [this](Parts p) { return PartOf<engine::GameObject>(parts(), static_cast<int>(p)); };
    if (engine::GameObject* map = part(Parts::kMapInfoParent)) _mapInfoGrid = map->GetComponentInChildren<engine::UIGrid>(true);
    if (engine::GameObject* map = part(Parts::kBulidingMapInfoParent))
        _buildingMapInfoGrid = map->GetComponentInChildren<engine::UIGrid>(true);
    if (engine::GameObject* spell = part(Parts::kSpellInfoParent))
        if ((_waveSpellSettingInfoItem = spell->GetComponentInChildren<WaveSpellSettingInfoItem>(true)))
            _waveSpellSettingInfoItem->Initialize();
    _waveInfoLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kWaveInfoLabel));
    _settingManaCostInfoLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kSettingManaCostInfoLabel));
    _deckSlotIdxLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kDeckSlotIdxLabel));
    _settingManaCostMaxObj = part(Parts::kSettingManaCostMaxObj);
    if ((_currentTrophyUIComponent = PartOf<TrophyUIComponent>(parts(), static_cast<int>(Parts::kCurrentTrophyUIComponent))))
        _currentTrophyUIComponent->Initialize();
    TREE::GetChildList(_waveNoButtonDictionary, part(Parts::kWaveNoButtonParent));
    engine::Ref<BattleMenuPageCenterAddonWaveDeckSettingInformation> self(this);
    for (auto& [no, button] : _waveNoButtonDictionary) {
        button->Initialize();
        // The button gets its dictionary number, the same one that SetUI later compares with the
        // shown wave to mark the current button.
        button->SetData(no, [self](int waveNo) {
            if (self) self->WaveNoButtonClick(waveNo);
        });
    }
    _prevDeckSlotBtn = part(Parts::kPrevButton);
    _nextDeckSlotBtn = part(Parts::kNextButton);
    BindClick(_prevDeckSlotBtn.get(), this, &BattleMenuPageCenterAddonWaveDeckSettingInformation::PrevButtonClick);
    BindClick(_nextDeckSlotBtn.get(), this, &BattleMenuPageCenterAddonWaveDeckSettingInformation::NextButtonClick);
    _battleModeStageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    return true;
}

// Serves both the first display and the reload after a slot change, so it goes back to the default
// wave whatever wave was shown before.
void BattleMenuPageCenterAddonWaveDeckSettingInformation::SetData() {
    // Cleared first so that a rule from an earlier call cannot survive when the stage table is
    // missing.
    _battleRuleCustomTableData.reset();
    if (_battleModeStageCustomTableData)
        _battleRuleCustomTableData = _battleModeStageCustomTableData->GetBattleRuleData(
            BattleModeType::Wave, _battleModeStageCustomTableData->GetStageDifficultyBattleRuleTableNoByTier(SignedInLeagueTier()));
    const auto& rule = _battleRuleCustomTableData;
    // The wave row is found by the number of the battle rule row; without a rule or its row it
    // becomes null, which SetUI takes as nothing to show.
    _waveTableData = rule && rule->battleRuleTableData() ? TableWave::GetDataShared(rule->battleRuleTableData()->no()) : nullptr;
    const auto decks = SignedInWaveDecks();
    _currWaveNo = QVConst::DEFAULT_WAVE_NO;
    // Slots count from 1, so without decks the panel stands on slot 1 with an empty map.
    _currDeckSlotIdx = decks ? decks->selectedDeckSlotIdx() : 1;
    _maxDeckSlotCount = StorageUser::instance().waveDeckSlotMaxCount();
    _waveDeckList = decks ? decks->GetDeckSlotIdxToWaveDeckList(_currDeckSlotIdx) : WaveDeckMap{};
    SetUI();
}

void BattleMenuPageCenterAddonWaveDeckSettingInformation::SetUI() {
    // WaveDeckRules takes the rule and the wave row by reference, and SetMapUI dereferences both
    // without a test of its own, so this check has to come before either is used.
    if (!_battleRuleCustomTableData || !_waveTableData) {
        gameObject().SetActive(false);
        return;
    }
    // The view holds references to this component's members, so it is built anew for each drawing
    // and not kept.
    const WaveDeckRules deck(_waveDeckList, *_battleRuleCustomTableData, *_waveTableData);
    const int w = _currWaveNo;
    SetMapUI();
    if (_waveSpellSettingInfoItem) {
        // A wave without a spell passes 0 as the card number.
        _waveSpellSettingInfoItem->SetData(deck.FirstSpellInWave(w));
        _waveSpellSettingInfoItem->SetLock(!IsWaveUnitTypeAvailable(deck.wave(), UnitSummonType::Spell));
    }
    if (_waveInfoLabel) _waveInfoLabel->SetText(std::to_string(w) + " / " + std::to_string(deck.waveCount()));
    // The trophy display gets the whole deck, so unlike the mana beside it, it does not depend on
    // the shown wave.
    if (_currentTrophyUIComponent) _currentTrophyUIComponent->SetWaveTrophy(&_waveDeckList);
    const int maxMana = deck.Limits(w).maxMana;
    const int used = deck.UsedManaInWave(w);
    if (_settingManaCostInfoLabel) {
        // A mana maximum below 1 means no bound: the label is hidden and the object for the
        // unbound case takes its place, so one of the two is shown at a time.
        _settingManaCostInfoLabel->gameObject().SetActive(maxMana >= 1);
        // Only going over the maximum is marked in red: 12 of 10 reads "[FF0000]12[-] / 10", while
        // 10 of 10 stays plain.
        const std::string usedText = used > maxMana ? "[FF0000]" + std::to_string(used) + "[-]" : std::to_string(used);
        _settingManaCostInfoLabel->SetText(usedText + " / " + std::to_string(maxMana));
    }
    if (_settingManaCostMaxObj) _settingManaCostMaxObj->SetActive(maxMana < 1);
    for (auto& [no, button] : _waveNoButtonDictionary) button->SetState(no == w);
    if (_deckSlotIdxLabel) _deckSlotIdxLabel->SetText(rules::FormatUIString("WaveDeckSettingInformation", kSlotUIString, {_currDeckSlotIdx}));
    // The arrows disappear at the ends of the slot range, so with a single slot neither is shown.
    if (_prevDeckSlotBtn) _prevDeckSlotBtn->SetActive(_currDeckSlotIdx > 1);
    if (_nextDeckSlotBtn) _nextDeckSlotBtn->SetActive(_currDeckSlotIdx < _maxDeckSlotCount);
}

WaveMapInfoTileListItem* BattleMenuPageCenterAddonWaveDeckSettingInformation::GetTileItem(bool isBuildingRow) {
    return TakeWaveTileItem(isBuildingRow ? _buildingMapInfoTileItemList : _mapInfoTileItemList,
                            isBuildingRow ? _buildingMapInfoGrid.get() : _mapInfoGrid.get());
}

// Fills one item for each lane tile, with its unit and spell of the shown wave, and one for each
// tile of the building rows. SetUI must have checked the rule and the wave row before calling
// this.
void BattleMenuPageCenterAddonWaveDeckSettingInformation::SetMapUI() {
    // The tile items are kept between drawings, so they are switched off first; otherwise items
    // left over from an earlier drawing would stay visible.
    for (auto* items : {&_mapInfoTileItemList, &_buildingMapInfoTileItemList})
        for (auto& item : *items)
            if (item) item->gameObject().SetActive(false);
    const WaveDeckRules deck(_waveDeckList, *_battleRuleCustomTableData, *_waveTableData);
    using Mode = WaveMapInfoTileListItem::WaveDeckSetMode;
    using SetLineType = WaveMapInfoTileListItem::SetLineType;
    for (const auto& [lane, count] : deck.rule().lineTileCountDictionary()) {
        const auto line = static_cast<LineType>(lane + 1);
        for (int t = 0; t < count; ++t) {
            if (WaveMapInfoTileListItem* item = GetTileItem(false))
                item->SetData(lane * kLaneDepth, line, t, Mode::Normal, SetLineType::kNormal, _currWaveNo,
                              deck.Find(_currWaveNo, line, t, UnitSummonType::Unit),
                              deck.Find(_currWaveNo, line, t, UnitSummonType::Spell));
            if (lane + 1 > 2) continue;
            // Buildings are looked up with wave 0, so the same ones appear whichever wave is
            // shown, and a building item never carries a spell.
            if (WaveMapInfoTileListItem* item = GetTileItem(true))
                item->SetData(lane * kLaneDepth, line, t, Mode::Normal, SetLineType::kBuilding, _currWaveNo,
                              deck.Find(0, line, t, UnitSummonType::Building), nullptr);
        }
    }
    // The grids are laid out once, after the last item has been filled in, instead of after each
    // tile.
    if (_mapInfoGrid) _mapInfoGrid->Reposition();
    if (_buildingMapInfoGrid) _buildingMapInfoGrid->Reposition();
}

// The current slot changes only when the answer arrives and SetData reads the selected slot again.
// Two quick clicks on next from slot 2 therefore both ask for slot 3.
void BattleMenuPageCenterAddonWaveDeckSettingInformation::SelectWaveDeckSlotIdx(int slotIdx) {
    if (slotIdx == _currDeckSlotIdx) return;
    engine::Ref<BattleMenuPageCenterAddonWaveDeckSettingInformation> self(this);
    CardRequests::instance().RequestWaveDeckSlotIdxSelect(slotIdx, [self] {
        // The answer comes later, so the reference is tested before the component is touched.
        if (self) self->SetData();
    });
}

// On slot 1 the result is 1 again, which SelectWaveDeckSlotIdx drops without sending a request.
void BattleMenuPageCenterAddonWaveDeckSettingInformation::PrevButtonClick() {
    SelectWaveDeckSlotIdx(std::max(_currDeckSlotIdx - 1, 1));
}

void BattleMenuPageCenterAddonWaveDeckSettingInformation::NextButtonClick() {
    SelectWaveDeckSlotIdx(std::min(_currDeckSlotIdx + 1, _maxDeckSlotCount));
}

// Changing the wave needs no request, since the loaded deck already holds the placements of all
// waves.
void BattleMenuPageCenterAddonWaveDeckSettingInformation::WaveNoButtonClick(int waveNo) {
    _currWaveNo = waveNo;
    SetUI();
}

}  // namespace krov
