/*
 * Lets the player lay out a wave deck slot on a tile map and sends the result to the server. Edits
 * go into a draft map of placements keyed by card number; a fresh WaveDeckRules from rules()
 * judges that draft, and SetUI redraws labels, card list, tabs and tiles from it. A click on a
 * list card selects it, and a click on a settable tile then writes the placement. Card items and
 * tiles are pooled and refilled on redraw, so a selection has to be dropped before the list, tab
 * or wave changes. SetData must run before editing, since it loads the rule.
 */
#include "modes/wave/WaveDeckSettingPopup.h"

#include <algorithm>
#include <limits>
#include <string>

#include "cards/deck/DeckButtons.h"
#include "cards/deck/SortCardDataButton.h"
#include "widgets/CardGauges.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/GlobalMessagePopup.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/enums/BattleModeType.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "modes/menu/ModeSoftTutorial.h"
#include "modes/wave/SignedInWaveRecords.h"
#include "net/http/CardRequests.h"
#include "rules/CardRules.h"
#include "rules/Feedback.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "state/records/modes/WaveDeckData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/TableBattleRule.h"
#include "tables/battle/TableWave.h"
#include "tables/core/TableUIString.h"
#include "tables/indexes/BattleModeStageData.h"
#include "widgets/ClickBinding.h"
#include "widgets/InGameCard.h"

namespace krov {

namespace {

constexpr int kTileNotSettableUIString = 1345;
constexpr int kUnitTabLockedUIString = 16;
constexpr int kBuildingTabLockedUIString = 1422;
constexpr int kSpellTabLockedUIString = 1423;
constexpr int kUnsavedTitleUIString = 570;
constexpr int kUnsavedMessageUIString = 895;
constexpr int kLeaveUIString = 311;
constexpr int kStayUIString = 312;
// Multiplies into both the card and its range mark in ShowPlacedCard, so a building from another
// wave stays visible but reads as not belonging to the one on screen.
constexpr float kOtherWaveBuildingOpacity = 0.5f;
// Depth gap between neighbouring lanes. Lane 0 adds 0, lane 1 adds 10 and lane 2 adds 20 to a
// mark's own depth, so marks whose own depths differ by less than 10 do not mix across lanes.
constexpr int kLaneDepthStep = 10;
constexpr int kFirstWaveGuideNo = 22;
constexpr int kBuildingGuideNo = 30;
constexpr int kSpellGuideNo = 32;

// Finds a child by its part number below an object that is not the popup itself. The part may be
// an enum value or a plain number, as the cast to int takes both.
template <class T, class E>
T* WavePopupChild(const engine::GameObject* parent, E part) {
    return PartOf<T>(TREE::GetChildList<engine::GameObject>(parent), static_cast<int>(part));
}

// Gives null when the parent is missing, the prefab cannot be created or it carries no InGameCard.
// Callers keep the result as it is and test it before each use, so a broken prefab leaves an empty
// card place and not a crash.
InGameCard* CreateSummonCard(engine::GameObject* parent) {
    engine::GameObject* created =
        parent ? ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB), parent, false) : nullptr;
    return created ? created->GetComponent<InGameCard>() : nullptr;
}

const TableCardData* CardRowOf(const CardData* card) { return card ? card->cardTableData() : nullptr; }

// A card without a table row costs 0, so in AutoDeckSetting it takes nothing from the mana budget.
int CostOf(const CardData& card) {
    const TableCardData* row = CardRowOf(&card);
    return row ? row->summonCost() : 0;
}

std::string CountOfMax(int value, int max) { return std::to_string(value) + " / " + std::to_string(max); }

}  // namespace

// ---- card item

void WaveCardItem::OnInitialize() {
    SlotItemBase::OnInitialize();
    _levelLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kCardLevelLabel));
    _waveInfoLabel = PartOf<engine::UILabel>(parts(), static_cast<int>(Parts::kWaveInfoLabel));
    _selectMark = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kSelectMark));
    _rankGaugeParent = PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kCardRankGaugeParent));
    // The wave number and the select mark start hidden, whatever state the prefab was saved in;
    // SetData and OnSelectSlot turn them on later.
    if (_waveInfoLabel) _waveInfoLabel->gameObject().SetActive(false);
    if (_selectMark) _selectMark->SetActive(false);
    _summonCard = CreateSummonCard(PartOf<engine::GameObject>(parts(), static_cast<int>(Parts::kCardParent)));
}

// Refills a pooled item, so what depends on the card is set both ways and nothing of the previous
// card may remain. SetCardItems passes 0 as waveNo for a card without a placement.
void WaveCardItem::SetData(std::shared_ptr<CardData> cardData, std::shared_ptr<CardSlotData> cardSlotData, int waveNo) {
    Initialize();
    _cardData = std::move(cardData);
    if (_summonCard) _summonCard->SetData(_cardData, std::move(cardSlotData), nullptr);
    // The gauge is refreshed before the label is placed, because the label's height depends on
    // whether a gauge is really showing and not merely on the card having a rank.
    const bool hasGauge = _cardData && RefreshCardRankGauge(*_cardData);
    if (_levelLabel && _cardData) {
        _levelLabel->SetText(_cardData->level() < _cardData->maxLevel()
                                 ? "Lv." + std::to_string(KROVUtil::GetCardUILevel(_cardData.get()))
                                 : std::string("Max"));
        engine::Vec3 at = _levelLabel->gameObject().localPosition();
        at.y = hasGauge ? LEVEL_WITH_TROPHY_Y : LEVEL_ORIGIN_Y;
        _levelLabel->gameObject().SetLocalPosition(at);
    }
    if (_waveInfoLabel) {
        // Numbers below DEFAULT_WAVE_NO mean "not placed" and hide the label, so a 0 is not
        // printed on the card.
        const bool isPlaced = waveNo >= QVConst::DEFAULT_WAVE_NO;
        _waveInfoLabel->gameObject().SetActive(isPlaced);
        if (isPlaced) _waveInfoLabel->SetText(std::to_string(waveNo));
    }
}

// Returns true only when the gauge is visible afterwards. It can fail on a missing parent, a rank
// of 0 or less, a rank without a band, or a prefab that could not be made, and SetData then puts
// the level label back at its plain height.
bool WaveCardItem::RefreshCardRankGauge(const CardData& cardData) {
    if (!_rankGaugeParent) return false;
    const TableCardArenaTrophyData* band = nullptr;
    if (cardData.arenaRank() > 0) {
        // The list by rank is built before the lookup below reads it.
        TableCardArenaTrophy::MakeCardTrophyList();
        if (const auto* found = TableCardArenaTrophy::cardTrophyListByRank().Find(cardData.arenaRank())) band = *found;
    }
    // A rank the table does not know shows no gauge rather than a wrong one.
    if (!band) {
        if (_rankGauge) _rankGaugeParent->SetActive(false);
        return false;
    }
    // The gauge is created at the first card that needs one and kept for later cards, so items
    // that show no ranked card do not pay for it.
    if (!_rankGauge)
        if (engine::GameObject* gauge =
                ResourceLoader::CreatePrefab(std::string(QVConst::CARD_RANK_GAUGE_PREFAB), _rankGaugeParent.get(), false))
            _rankGauge = gauge->GetComponent<CardRankGauge>();
    if (!_rankGauge) return false;
    // The band's upper end is passed as one past its last trophy count. A band from 100 to 199
    // gives the bounds 100 and 200, so a card with 199 trophies is still short of a full gauge.
    _rankGauge->SetData(cardData.arenaTrophy(), band->trophyMin(), band->trophyMax() + 1, cardData.arenaRank(), false);
    _rankGaugeParent->SetActive(true);
    return true;
}

void WaveCardItem::SetDisable(bool isDisable) {
    if (_summonCard) _summonCard->SetProgressParentActive(isDisable);
}

void WaveCardItem::OnSelectSlot(bool isSelect) {
    if (_selectMark) _selectMark->SetActive(isSelect);
}

// ---- tile item

void WaveMapInfoTileListItem::Initialize() {
    // Both TakeWaveTileItem and SetData call this. Without the guard a second run would create
    // further cards, bind the click again and take already changed mark sizes for the original
    // ones.
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    auto part = [&parts](Parts p) { return PartOf<engine::GameObject>(parts, static_cast<int>(p)); };
    auto widget = [&part](Parts p) {
        engine::GameObject* object = part(p);
        return object ? object->GetComponent<engine::UIWidget>() : nullptr;
    };
    _cardParent = part(Parts::kWaveDeckSetCardDataParent);
    _button = part(Parts::kButton);
    _setPossibleMark = part(Parts::kSetPossibleMark);
    _unitRangeMark = widget(Parts::kSetUnitRangeMark);
    _buildingRangeMark = widget(Parts::kSetBuildingRangeMark);
    _spellRangeMark = widget(Parts::kSetSpellRangeMark);
    // The prefab's depths and spell mark size are saved here because SetData overwrites them on
    // the widgets. Later values are computed from these copies: a mark of depth 5 in lane 2 gets
    // 25 at every redraw, where adding to the live value would give 25, then 45.
    if (_unitRangeMark) _unitRangeDepth = _unitRangeMark->depth;
    if (_buildingRangeMark) _buildingRangeDepth = _buildingRangeMark->depth;
    if (_spellRangeMark) {
        _spellRangeDepth = _spellRangeMark->depth;
        _spellRangeWidth = _spellRangeMark->width;
        _spellRangeHeight = _spellRangeMark->height;
    }
    _card = CreateSummonCard(_cardParent.get());
    _spellCardParent = part(Parts::kWaveDeckSetSpellCardDataParent);
    _spellCard = CreateSummonCard(_spellCardParent.get());
    BindClick(_button.get(), this, &WaveMapInfoTileListItem::ButtonClick);
}

// Redraws one pooled tile for the given wave. The line and tile index stored here are what
// SelectTileItem writes into a new placement, so they must match the place at which the tile is
// shown.
void WaveMapInfoTileListItem::SetData(int additionalDepth, LineType line, int tileIdx, WaveDeckSetMode setMode,
                                      SetLineType setLineType, int waveNo, const std::shared_ptr<WaveDeckData>& setCardData,
                                      const std::shared_ptr<WaveDeckData>& setSpellCardData) {
    Initialize();
    _line = line;
    _tileIdx = tileIdx;
    // SelectTileItem reads this flag to accept or refuse a selected card, so the mark the player
    // sees and the tile's answer to a click come from the same value.
    _isSetPossible = setMode == WaveDeckSetMode::Setting;
    ShowPlacedCard(additionalDepth, waveNo, setCardData);
    const float x = setLineType == SetLineType::kBuilding ? BUILDING_TYPE_ADD_X_POSITION_VALUE : 0.0f;
    for (engine::GameObject* object : {_button.get(), _setPossibleMark.get(), _cardParent.get()})
        if (object) {
            // Only x is replaced; y and z keep the prefab's values. The button, the mark and the
            // card move together, so the clickable area stays under what is drawn.
            engine::Vec3 at = object->localPosition();
            at.x = x;
            object->SetLocalPosition(at);
        }
    if (_setPossibleMark) _setPossibleMark->SetActive(_isSetPossible);
    ShowSpellRange(additionalDepth, setSpellCardData);
}

// Draws the unit or building standing on the tile. A missing placement and a card number that
// storage does not know are handled alike: the tile is shown empty, and GetSettingCardNo then
// gives 0.
void WaveMapInfoTileListItem::ShowPlacedCard(int additionalDepth, int waveNo, const std::shared_ptr<WaveDeckData>& placement) {
    const auto card = placement ? StorageUser::instance().GetCardData(placement->cardNo()) : nullptr;
    if (!card) {
        for (engine::UIWidget* mark : {_unitRangeMark.get(), _buildingRangeMark.get()})
            if (mark) mark->gameObject().SetActive(false);
        if (_cardParent) _cardParent->SetActive(false);
        if (_card) _card->ResetCardData();
        return;
    }
    if (_cardParent) _cardParent->SetActive(true);
    if (_card) _card->SetData(card, nullptr, nullptr);
    const bool isBuilding = placement->summonType() == UnitSummonType::Building;
    // Units and buildings have separate range marks. The one not needed is switched off
    // explicitly, as the tile may have shown the other kind or another card before.
    engine::UIWidget* shown = isBuilding ? _buildingRangeMark.get() : _unitRangeMark.get();
    engine::UIWidget* hidden = isBuilding ? _unitRangeMark.get() : _buildingRangeMark.get();
    if (hidden) hidden->gameObject().SetActive(false);
    if (shown) {
        shown->gameObject().SetActive(true);
        shown->depth = additionalDepth + (isBuilding ? _buildingRangeDepth : _unitRangeDepth);
    }
    if (isBuilding) {
        // A building stays for the later waves, drawn faint outside its own.
        const float opacity = placement->waveNo() == waveNo ? 1.0f : kOtherWaveBuildingOpacity;
        if (_card) _card->SetOpacity(opacity);
        if (shown) shown->SetAlpha(opacity);
    }
}

// Stretches the range mark from its saved size, not its current one, so repeated redraws do not
// make it grow. Without a spell, a known card or a table row the mark is hidden.
void WaveMapInfoTileListItem::ShowSpellRange(int additionalDepth, const std::shared_ptr<WaveDeckData>& spell) {
    // A placed spell shows only its reach, never its card.
    if (_spellCardParent) _spellCardParent->SetActive(false);
    if (_spellCard) _spellCard->ResetCardData();
    if (!_spellRangeMark) return;
    const auto card = spell ? StorageUser::instance().GetCardData(spell->cardNo()) : nullptr;
    const TableCardData* row = CardRowOf(card.get());
    _spellRangeMark->gameObject().SetActive(row != nullptr);
    if (!row) return;
    // The range value scales the mark's saved width, the fraction is cut off, and a fixed addition
    // follows. With a saved width of 100 and a range value of 1.5 the result is 150 plus that
    // addition.
    const int width =
        SPELL_RANGE_ADD_X_WITDH + static_cast<int>(row->summonRangeValue() * static_cast<float>(_spellRangeWidth));
    // The reach runs across the neighbouring lanes: downwards from the top
    // lane, both ways from the middle one, upwards from the bottom one.
    switch (spell->line()) {
        // The height counts in saved mark heights: two for an outer lane, which has one neighbour,
        // and three for the middle lane with a neighbour on either side. A saved height of 80
        // becomes 160 or 240, and the pivot decides which way the extra height goes.
        case LineType::Top:
            _spellRangeMark->pivot = engine::UIPivot::Top;
            _spellRangeMark->SetDimensions(width, _spellRangeHeight * 2);
            break;
        case LineType::Bottom:
            _spellRangeMark->pivot = engine::UIPivot::Bottom;
            _spellRangeMark->SetDimensions(width, _spellRangeHeight * 2);
            break;
        default:
            _spellRangeMark->pivot = engine::UIPivot::Center;
            _spellRangeMark->SetDimensions(width, _spellRangeHeight * 3);
            break;
    }
    _spellRangeMark->depth = additionalDepth + _spellRangeDepth;
}

// Gives the number of the card on view, or 0 for an empty tile. The parent's active state is
// checked first, so a card object inside a hidden parent does not count as placed.
uint64_t WaveMapInfoTileListItem::GetSettingCardNo() const {
    const bool isShown = _cardParent && _cardParent->activeSelf();
    return isShown && _card && _card->cardData() ? _card->cardData()->cardNo() : 0;
}

void WaveMapInfoTileListItem::ButtonClick() {
    if (_buttonAction) _buttonAction(this);
}

// ---- spell slot

void WaveSpellSettingInfoItem::Initialize() {
    // Runs from the popup's OnInitialize and again from each SetData; the guard keeps the click
    // handler from being added twice.
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _cardParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kSetSpellCardDataParent));
    _lock = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kLock));
    engine::Ref<WaveSpellSettingInfoItem> self(this);
    if (auto* button = PartOf<engine::UIButton>(parts, static_cast<int>(Parts::kButton)))
        button->onClick.Add([self] {
            if (self && self->_buttonAction) self->_buttonAction(self.get());
        });
    _card = CreateSummonCard(_cardParent.get());
}

// Takes 0 as "no spell in this wave". A number that storage does not know also empties the slot.
// The parent is switched before the check for _card, so the slot's visibility is right even when
// the card prefab could not be made.
void WaveSpellSettingInfoItem::SetData(uint64_t setSpellCardNo) {
    Initialize();
    const auto card = setSpellCardNo ? StorageUser::instance().GetCardData(setSpellCardNo) : nullptr;
    if (_cardParent) _cardParent->SetActive(card != nullptr);
    if (!_card) return;
    if (card)
        _card->SetData(card, StorageUser::instance().GetCardSlotSpecialData(setSpellCardNo), nullptr);
    else
        _card->ResetCardData();
}

void WaveSpellSettingInfoItem::SetLock(bool isLock) {
    if (_lock) _lock->SetActive(isLock);
}

// Follows the same rule as the tile's method of this name: 0 when nothing is shown, which
// SetSpellCardCancel takes as nothing to remove.
uint64_t WaveSpellSettingInfoItem::GetSettingCardNo() const {
    const bool isShown = _cardParent && _cardParent->activeSelf();
    return isShown && _card && _card->cardData() ? _card->cardData()->cardNo() : 0;
}

// ---- popup

WaveDeckSettingPopup::WaveDeckSettingPopup() = default;
WaveDeckSettingPopup::~WaveDeckSettingPopup() = default;

// Looks up the widgets and connects the handlers, but shows no deck yet; that needs the slot
// number given to SetData. Callbacks hold a Ref to the popup and test it before use, so a late
// call on an empty Ref does nothing.
void WaveDeckSettingPopup::OnInitialize() {
    _cardGrid = WavePopupChild<engine::UIGrid>(GetPart<engine::GameObject>(Parts::kDeckCardListParent), 1);
    // A drag on the list lets go of the card picked for placing.
    if ((_cardScrollView = GetPart<engine::UIScrollView>(Parts::kDeckCardListParent))) {
        engine::Ref<WaveDeckSettingPopup> self(this);
        _cardScrollView->onDragFinished.Add([self] {
            if (self) self->DeselectCurrentItem();
        });
    }
    _tileGrid = GetPart<engine::UIGrid>(Parts::kSettingMapInfoParent);
    _buildingTileGrid = GetPart<engine::UIGrid>(Parts::kSettingBuildingMapInfoParent);
    if (auto* spellParent = GetPart<engine::GameObject>(Parts::kSettingSpellInfoParent))
        _spellItem = spellParent->GetComponentInChildren<WaveSpellSettingInfoItem>(true);
    if (_spellItem) {
        _spellItem->Initialize();
        engine::Ref<WaveDeckSettingPopup> self(this);
        _spellItem->SetButtonAction([self](WaveSpellSettingInfoItem* item) {
            if (self) self->SetSpellCardCancel(item);
        });
    }
    _waveInfoLabel = GetPart<engine::UILabel>(Parts::kWaveInfoLabel);
    _manaCostLabel = GetPart<engine::UILabel>(Parts::kSettingManaCostInfoLabel);
    _manaCostMaxObj = GetPart<engine::GameObject>(Parts::kSettingManaCostMaxObj);
    _cardCountLabel = GetPart<engine::UILabel>(Parts::kSettingCardCountInfoLabel);
    _cardCountMaxObj = GetPart<engine::GameObject>(Parts::kSettingCardCountMaxObj);
    _trophyLabel = GetPart<engine::UILabel>(Parts::kCurrentTrophyInfoLabel);
    if ((_sortButton = GetPart<SortCardDataButton>(Parts::kCardSortButton))) {
        _sortButton->Initialize(SortCardDataButton::SortCardDataButtonType::kWave, CardSortingType::kSortByRarity, true);
        engine::Ref<WaveDeckSettingPopup> self(this);
        _sortButton->SetSortButtonClickAction([self] {
            if (self) self->SortCardDataButtonClick();
        });
    }
    _mapInfoTileUIComponent.Initialize(GetPart<engine::UIGrid>(Parts::kMiniMapInfoGrid),
                                       GetPart<engine::UIGrid>(Parts::kBuildingMiniMapInfoGrid));
    auto bind = [this](Parts part, void (WaveDeckSettingPopup::*handler)()) {
        BindClick(GetPart<engine::GameObject>(part), this, handler);
    };
    bind(Parts::kResetButton, &WaveDeckSettingPopup::ResetButtonClick);
    bind(Parts::kPrevButton, &WaveDeckSettingPopup::PrevButtonClick);
    bind(Parts::kNextButton, &WaveDeckSettingPopup::NextButtonClick);
    bind(Parts::kDoneButton, &WaveDeckSettingPopup::DoneButtonClick);
    bind(Parts::kAutoSetBtn, &WaveDeckSettingPopup::AutoSetButtonClick);
    bind(Parts::kUnitBtn, &WaveDeckSettingPopup::UnitButtonClick);
    bind(Parts::kBuildingBtn, &WaveDeckSettingPopup::BuildingButtonClick);
    bind(Parts::kSpellBtn, &WaveDeckSettingPopup::SpellButtonClick);
    _tabButtons[UnitSummonType::Unit] = GetPart<engine::GameObject>(Parts::kUnitBtn);
    _tabButtons[UnitSummonType::Building] = GetPart<engine::GameObject>(Parts::kBuildingBtn);
    _tabButtons[UnitSummonType::Spell] = GetPart<engine::GameObject>(Parts::kSpellBtn);
    TREE::GetChildList(_waveNoButtons, GetPart<engine::GameObject>(Parts::kWaveNoButtonParent));
    engine::Ref<WaveDeckSettingPopup> self(this);
    // The part number of a button doubles as its wave number. The key is handed to the button and
    // comes back in the callback, so the numbers in the prefab decide which wave a click opens.
    for (auto& [no, button] : _waveNoButtons) {
        button->Initialize();
        button->SetData(no, [self](int waveNo) {
            if (self) self->WaveNoButtonClick(waveNo);
        });
    }
    _battleModeStageCustomTableData = TableCustomDataManager::GetTableCustomData<TableCustomDataManager::BattleModeStageData>(
        TableCustomDataManager::kBattleModeStageData);
    _sortCardData = SortCardData();
}

// The order matters. SetData may close the popup at once if there is no wave rule, so the popup is
// opened before it, and the tutorial comes last because its steps run AutoDeckSetting and tab
// changes on the loaded deck.
void WaveDeckSettingPopup::OpenPopupWithSetData(int currDeckSlotIdx) {
    OpenDefaultPopup();
    SetData(currDeckSlotIdx);
    ShowSoftTutorial();
}

// Starts at most one guide per opening. The first-wave guide is tried for players without a
// counted wave battle whose decks are not all in use; a missing deck record counts as not in use.
// If that guide does not start, the building guide is tried, then the spell guide.
void WaveDeckSettingPopup::ShowSoftTutorial() {
    const auto decks = SignedInWaveDecks();
    const bool isNewToWave = StorageUser::instance().GetBattleResultCount(BattleModeType::Wave, {}) < 1 &&
                             !(decks && decks->IsAllDeckSettingCardInUsed());
    if (isNewToWave && ShowFirstWaveGuide()) return;
    engine::Ref<WaveDeckSettingPopup> self(this);
    if (ModeSoftTutorial::Show(kBuildingGuideNo, [self] {
            if (self) self->BuildingButtonClick();
        }))
        return;
    ModeSoftTutorial::Show(kSpellGuideNo, [self] {
        if (self) self->SpellButtonClick();
    });
}

// Each step is a closure that performs an action and shows the next guide, so the chain is built
// from its end backwards. It runs: 22, fill wave 1, 23, open wave 2, 24, fill it, 25, open wave 3,
// 26, fill it, 27, save. AutoDeckSetting fills the wave on view, so the wave change has to come
// before each later fill.
bool WaveDeckSettingPopup::ShowFirstWaveGuide() {
    // Guides 22 to 27 walk the three waves with the automatic setting, then save.
    engine::Ref<WaveDeckSettingPopup> self(this);
    auto then = [self](void (WaveDeckSettingPopup::*step)(), int nextGuide, std::function<void()> afterNext) {
        return [self, step, nextGuide, afterNext = std::move(afterNext)] {
            if (!self) return;
            (self.get()->*step)();
            ModeSoftTutorial::Show(nextGuide, afterNext);
        };
    };
    auto save = [self] {
        if (self) self->DoneButtonClick();
    };
    auto thirdWave =
        then(&WaveDeckSettingPopup::ShowThirdWave, 26, then(&WaveDeckSettingPopup::AutoDeckSetting, 27, save));
    auto secondWave =
        then(&WaveDeckSettingPopup::ShowSecondWave, 24, then(&WaveDeckSettingPopup::AutoDeckSetting, 25, thirdWave));
    return ModeSoftTutorial::Show(kFirstWaveGuideNo, then(&WaveDeckSettingPopup::AutoDeckSetting, 23, secondWave));
}

void WaveDeckSettingPopup::ShowSecondWave() { WaveNoButtonClick(2); }
void WaveDeckSettingPopup::ShowThirdWave() { WaveNoButtonClick(3); }

void WaveDeckSettingPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    // A popup object can be opened again, and an edit abandoned last time must not bring up the
    // question about unsaved changes this time.
    _isChanged = false;
}

// Loads the rule and draft for one deck slot. The league tier picks the battle rule, and the
// rule's number picks the wave table. If a link in that chain is missing, _waveTableData ends up
// null and SetUI gets no wave rule to work with.
void WaveDeckSettingPopup::SetData(int currSelectedDeckSlotIdx) {
    _currDeckSlotIdx = currSelectedDeckSlotIdx;
    // Dropped first, so that a missing stage table cannot leave the rule of an earlier opening in
    // force.
    _battleRuleCustomTableData.reset();
    if (_battleModeStageCustomTableData) {
        const int battleRuleTableNo =
            _battleModeStageCustomTableData->GetStageDifficultyBattleRuleTableNoByTier(SignedInLeagueTier());
        _battleRuleCustomTableData = _battleModeStageCustomTableData->GetBattleRuleData(BattleModeType::Wave, battleRuleTableNo);
    }
    const auto& rule = _battleRuleCustomTableData;
    _waveTableData =
        rule && rule->battleRuleTableData() ? TableWave::GetDataShared(rule->battleRuleTableData()->no()) : nullptr;
    _currSetCardType = UnitSummonType::Unit;
    // Must come after _waveTableData is set: GetSetCardList asks IsAvailable, which answers false
    // without that table, and the list would stay empty.
    _cardList = GetSetCardList(_currSetCardType);
    _currWaveNo = QVConst::DEFAULT_WAVE_NO;
    const auto decks = SignedInWaveDecks();
    // A copy: the stored slot changes only with the server's reply to a save.
    _setWaveCardList = decks ? decks->GetDeckSlotIdxToWaveDeckList(_currDeckSlotIdx) : WaveDeckMap{};
    _mapInfoTileUIComponent.SetTileUIActive(true);
    _mapInfoTileUIComponent.SetUI(BattleModeType::Wave, rule, MapInfoTileUIComponent::DisplayTileType::DisplayAll,
                                  MapInfoTileUIComponent::DisplayCampType::Display);
    SetUI();
}

// Collects the player's cards of one type. A type the wave table does not allow gives an empty
// list, and cards without a table row are left out because their type is unknown.
WaveDeckSettingPopup::CardList WaveDeckSettingPopup::GetSetCardList(UnitSummonType cardType) const {
    CardList cards;
    if (!IsAvailable(cardType)) return cards;
    for (const auto& [cardNo, card] : StorageUser::instance().GetAllCardListEnumerator()) {
        const TableCardData* row = CardRowOf(card.get());
        if (row && row->unitSummonType() == cardType) cards.push_back(card);
    }
    return cards;
}

bool WaveDeckSettingPopup::IsAvailable(UnitSummonType type) const {
    return _waveTableData && IsWaveUnitTypeAvailable(*_waveTableData, type);
}

// Redraws the whole popup from the draft and the current wave, tab and card list. Callers change
// those fields first and call this last.
void WaveDeckSettingPopup::SetUI() {
    if (!HasWaveRule()) {
        // Without a wave rule there is nothing to edit.
        ClosePopup();
        return;
    }
    const WaveDeckRules draft = rules();
    const int w = _currWaveNo;
    const WaveDeckLimits limits = draft.Limits(w);
    if (_waveInfoLabel) _waveInfoLabel->SetText(CountOfMax(w, draft.waveCount()));
    if (_trophyLabel) _trophyLabel->SetText(std::to_string(draft.TrophySum()));
    const int used = draft.UsedManaInWave(w);
    if (_manaCostLabel) {
        // A limit below 1 means there is no limit: the number is hidden and the "max" object
        // appears in its place. The card count below and the budget in AutoDeckSetting follow the
        // same reading.
        _manaCostLabel->gameObject().SetActive(limits.maxMana >= 1);
        // Mana over the limit is put in red by colour markup. With 12 used of 10 the label text
        // becomes "[FF0000]12[-] / 10"; exactly 10 of 10 stays plain.
        const std::string usedText = used > limits.maxMana ? "[FF0000]" + std::to_string(used) + "[-]" : std::to_string(used);
        _manaCostLabel->SetText(usedText + " / " + std::to_string(limits.maxMana));
    }
    if (_manaCostMaxObj) _manaCostMaxObj->SetActive(limits.maxMana < 1);
    if (_cardCountLabel) {
        _cardCountLabel->gameObject().SetActive(limits.maxCardCount >= 1);
        _cardCountLabel->SetText(CountOfMax(draft.CountInWave(w), limits.maxCardCount));
    }
    if (_cardCountMaxObj) _cardCountMaxObj->SetActive(limits.maxCardCount < 1);
    SetCardItems();
    // Buttons past the rule's last wave would lead to placements the server never plays.
    for (auto& [no, button] : _waveNoButtons) {
        button->gameObject().SetActive(no <= draft.waveCount());
        button->SetState(no == w);
    }
    SetMapUI();
    if (_spellItem) {
        _spellItem->SetData(draft.FirstSpellInWave(w));
        _spellItem->SetLock(!IsAvailable(UnitSummonType::Spell));
    }
    for (auto& [type, button] : _tabButtons) {
        if (!button) continue;
        if (engine::GameObject* selected = button->Find("Selected")) selected->SetActive(type == _currSetCardType);
        if (engine::GameObject* lock = button->Find("Lock")) lock->SetActive(!IsAvailable(type));
    }
}

// Orders by wave first, always ascending, and a card without a placement counts as wave 0, so free
// cards lead the list. The chosen sorting and its direction apply only among cards of the same
// wave. Cards at waves 2, 0 and 1 come out as 0, 1, 2 even with a descending sort.
void WaveDeckSettingPopup::SortCardListByWaveNo() {
    const SortCardDataButton* sort = _sortButton.get();
    const CardSortingType sortingType = sort ? sort->currentCardSortingType() : CardSortingType::kNone;
    const bool isDescending = sort ? sort->isOrderBy() : true;
    auto placedWave = [this](const CardData& card) {
        const auto* placement = _setWaveCardList.Find(card.cardNo());
        return placement ? (*placement)->waveNo() : 0;
    };
    auto keyOf = [sortingType](const CardData& card) -> int {
        const TableCardData* row = CardRowOf(&card);
        switch (sortingType) {
            case CardSortingType::kSortByLevel: return KROVUtil::GetCardUILevel(&card);
            case CardSortingType::kSortByRarity: return row ? static_cast<int>(row->rarity()) : 0;
            case CardSortingType::kSortByMana: return row ? row->summonCost() : 0;
            default: return 0;
        }
    };
    // Stability matters: cards equal in wave and key keep the order that the sort button's own
    // pass gave them just before. With no sort button or another sorting type the keys are all 0,
    // and only the wave changes the order.
    std::stable_sort(_cardList.begin(), _cardList.end(), [&](const auto& x, const auto& y) {
        const int waveX = placedWave(*x), waveY = placedWave(*y);
        if (waveX != waveY) return waveX < waveY;
        const int keyX = keyOf(*x), keyY = keyOf(*y);
        return isDescending ? keyX > keyY : keyX < keyY;
    });
}

// Fills the list from a pool that grows to the longest list seen so far. Spare items are hidden,
// not destroyed, so changing from 40 cards to 10 hides 30 and changing back creates none.
void WaveDeckSettingPopup::SetCardItems() {
    const WaveDeckRules draft = rules();
    const int w = _currWaveNo;
    engine::Ref<WaveDeckSettingPopup> self(this);
    const engine::EventDelegate select([self] {
        if (self) self->SelectCardItem();
    });
    for (size_t i = _cardItems.size(); i < _cardList.size(); ++i) {
        engine::GameObject* created = _cardGrid ? ResourceLoader::CreatePrefab(std::string(QVConst::WAVE_DECK_CARD_INFO_PREFAB_PATH),
                                                                               &_cardGrid->gameObject(), false)
                                                : nullptr;
        auto* item = created ? created->GetComponent<WaveCardItem>() : nullptr;
        // If an item cannot be created the pool stays shorter than the card list. The loops below
        // check both sizes, so the cards left over are simply not shown.
        if (!item) break;
        item->Initialize();
        item->SetSlotEventDelegate(&select);
        _cardItems.emplace_back(item);
    }
    for (size_t i = 0; i < _cardItems.size(); ++i) _cardItems[i]->gameObject().SetActive(i < _cardList.size());
    if (_sortButton) {
        // This method runs at each redraw and registers the same list again, so the earlier
        // registration is cleared first.
        _sortButton->ClearAllCardDataList();
        _sortButton->AddCardDataList(&_cardList);
        _sortButton->SortAllCardDataList();
    }
    // Sorting has to be finished before the items are filled, as card number i in the list goes to
    // item number i.
    SortCardListByWaveNo();
    for (size_t i = 0; i < _cardItems.size() && i < _cardList.size(); ++i) {
        WaveCardItem* item = _cardItems[i].get();
        const auto& card = _cardList[i];
        const auto* placement = draft.placements().Find(card->cardNo());
        item->SetData(card, nullptr, placement ? (*placement)->waveNo() : 0);
        // Greys out cards that cannot be added to the wave: already placed in some wave, no room
        // left, too little mana, or linked to a card that is used there. This only draws the
        // state; SelectCardItem makes its own check on a click.
        item->SetDisable(placement || draft.IsWaveFull(w) || draft.IsUnaffordable(*card, w) ||
                         draft.IsCardTableNoByCardSlotSpecialLinkUsedWaveNoToSettingDeck(card->originTableNo(), w));
    }
    if (_cardGrid) _cardGrid->Reposition();
    if (_cardScrollView) _cardScrollView->ResetPosition();
}

// Hiding the tiles is what returns them to the pool, because TakeWaveTileItem looks for inactive
// ones. Without this step each redraw would create a full new set of tiles.
void WaveDeckSettingPopup::SetMapUI() {
    for (auto* items : {&_tileItems, &_buildingTileItems})
        for (auto& item : *items)
            if (item) item->gameObject().SetActive(false);
    SetDeckMapInfoUI();
    SetDeckBuildingMapInfoUI();
}

// Hands out the first inactive tile, or creates one when none is free. Searching from the front
// gives tiles out in the same order at every redraw, so an object keeps its place in the grid.
// onCreated runs only for a new tile, and null means it could not be made.
WaveMapInfoTileListItem* TakeWaveTileItem(std::vector<engine::Ref<WaveMapInfoTileListItem>>& items, engine::UIGrid* grid,
                                          const std::function<void(WaveMapInfoTileListItem*)>& onCreated) {
    for (auto& item : items)
        if (item && !item->gameObject().activeSelf()) {
            item->gameObject().SetActive(true);
            return item.get();
        }
    engine::GameObject* created =
        grid ? ResourceLoader::CreatePrefab(std::string(QVConst::WAVE_MAP_INFO_TILE_LIST_ITEM_PATH), &grid->gameObject(), false)
             : nullptr;
    auto* item = created ? created->GetComponent<WaveMapInfoTileListItem>() : nullptr;
    if (!item) return nullptr;
    item->Initialize();
    if (onCreated) onCreated(item);
    items.emplace_back(item);
    item->gameObject().SetActive(true);
    return item;
}

// Lanes and building rows have separate pools because their tiles sit under different grids. Both
// get the same click handler, and it is attached once at creation.
WaveMapInfoTileListItem* WaveDeckSettingPopup::GetTileItem(bool isBuildingRow) {
    engine::Ref<WaveDeckSettingPopup> self(this);
    return TakeWaveTileItem(isBuildingRow ? _buildingTileItems : _tileItems,
                            isBuildingRow ? _buildingTileGrid.get() : _tileGrid.get(), [self](WaveMapInfoTileListItem* item) {
                                item->SetButtonAction([self](WaveMapInfoTileListItem* tile) {
                                    if (self) self->SelectTileItem(tile);
                                });
                            });
}

void WaveDeckSettingPopup::SetDeckMapInfoUI() {
    const WaveDeckRules draft = rules();
    const int w = _currWaveNo;
    const CardData* selected = _currentSelectItem ? _currentSelectItem->cardData().get() : nullptr;
    using Mode = WaveMapInfoTileListItem::WaveDeckSetMode;
    for (const auto& [lane, count] : draft.rule().lineTileCountDictionary()) {
        const auto line = static_cast<LineType>(lane + 1);
        for (int t = 0; t < count; ++t) {
            WaveMapInfoTileListItem* item = GetTileItem(false);
            if (!item) return;
            const bool settable = draft.IsLaneTileSettable(selected, w, lane, t);
            item->SetData(lane * kLaneDepthStep, line, t, settable ? Mode::Setting : Mode::Normal,
                          WaveMapInfoTileListItem::SetLineType::kNormal, w, draft.Find(w, line, t, UnitSummonType::Unit),
                          draft.Find(w, line, t, UnitSummonType::Spell));
        }
    }
    if (_tileGrid) _tileGrid->Reposition();
}

void WaveDeckSettingPopup::SetDeckBuildingMapInfoUI() {
    const WaveDeckRules draft = rules();
    const int w = _currWaveNo;
    const CardData* selected = _currentSelectItem ? _currentSelectItem->cardData().get() : nullptr;
    using Mode = WaveMapInfoTileListItem::WaveDeckSetMode;
    // Two rows only: between the top and middle lanes and between the middle and bottom ones.
    for (const auto& [lane, count] : draft.rule().lineTileCountDictionary()) {
        // Keys 0 and 1 pass as rows 1 and 2; key 2 would be row 3 and is skipped.
        if (lane + 1 > 2) continue;
        const auto row = static_cast<LineType>(lane + 1);
        for (int t = 0; t < count; ++t) {
            WaveMapInfoTileListItem* item = GetTileItem(true);
            if (!item) return;
            const bool settable = draft.IsBuildingTileSettable(selected, lane, t);
            // The lookup takes 0 in place of the current wave, so it is not tied to the wave on
            // view. That is why ShowPlacedCard compares the building's own wave with it to choose
            // the opacity. Spells are drawn by the lane tiles, hence the null.
            item->SetData(lane * kLaneDepthStep, row, t, settable ? Mode::Setting : Mode::Normal,
                          WaveMapInfoTileListItem::SetLineType::kBuilding, w, draft.Find(0, row, t, UnitSummonType::Building),
                          nullptr);
        }
    }
    if (_buildingTileGrid) _buildingTileGrid->Reposition();
}

void WaveDeckSettingPopup::Refuse(int uiStringNo) const {
    KROVUtil::OnToastMessageAndEffectSound(TableUIString::GetUIString(uiStringNo), std::string(QVConst::EFFECT_SOUND_PATH),
                                           std::string(QVConst::FAIL_SOUND));
}

// The rules answer with the number of a message to show, or 0 if the card may be chosen. A refusal
// shows its message here, so callers need only the result.
bool WaveDeckSettingPopup::SelectCardPossibleCheck(const CardData& card) const {
    const int refusal = rules().SelectionRefusal(card, _currWaveNo, _currSetCardType == UnitSummonType::Spell);
    if (refusal != 0) Refuse(refusal);
    return refusal == 0;
}

// The selection is stored before the map is redrawn, because the redraw works out which tiles are
// settable from the selected card.
void WaveDeckSettingPopup::SelectItem(WaveCardItem* item) {
    _currentSelectItem = item;
    item->SelectSlot(true);
    SetMapUI();
}

// With nothing selected, a click on a placed card takes it out, and one on a free card selects it
// if the rules allow. With a card selected, the click first ends that selection: the same card or
// a placed one leaves nothing selected, and another allowed card becomes the new selection. A
// placed card is therefore not removed while a selection is open.
void WaveDeckSettingPopup::SelectCardItem() {
    auto* item = dynamic_cast<WaveCardItem*>(SlotItemBase::current());
    if (!HasWaveRule() || !item || !item->cardData()) return;
    const CardData& card = *item->cardData();
    if (!_currentSelectItem) {
        if (_setWaveCardList.Contains(card.cardNo())) {
            // Taking a card out through the list is no edit to confirm.
            _setWaveCardList.Remove(card.cardNo());
            SetUI();
        } else if (SelectCardPossibleCheck(card)) {
            SelectItem(item);
        }
        return;
    }
    // Compared before DeselectCurrentItem, which clears _currentSelectItem and would make the
    // answer false every time.
    const bool wasSelected = _currentSelectItem.get() == item;
    DeselectCurrentItem();
    if (wasSelected || _setWaveCardList.Contains(card.cardNo()) || !SelectCardPossibleCheck(card)) {
        SetMapUI();
        return;
    }
    SelectItem(item);
}

// With a card selected, a click places it on the tile; without one, a click on an occupied tile
// takes its card out. A tile that is not settable refuses and keeps the selection, so the player
// can try another.
void WaveDeckSettingPopup::SelectTileItem(WaveMapInfoTileListItem* item) {
    if (!HasWaveRule() || !item) return;
    if (_currentSelectItem) {
        if (!item->isSetPossible()) {
            Refuse(kTileNotSettableUIString);
            return;
        }
        const auto& card = _currentSelectItem->cardData();
        const TableCardData* row = CardRowOf(card.get());
        if (card && row)
            _setWaveCardList.Set(card->cardNo(), std::make_shared<WaveDeckData>(card->cardNo(), _currWaveNo, item->line(),
                                                                                item->tileIdx(), row->unitSummonType()));
        // Asked after the placement is written, since the answer depends on how the draft now
        // stands, and kept in a local because deselecting redraws the map for the old wave before
        // the new one is set.
        const int shown = rules().WaveToShowAfterPlacing(_currWaveNo);
        DeselectCurrentItem();
        _currWaveNo = shown;
        SetUI();
    } else if (const uint64_t cardNo = item->GetSettingCardNo(); cardNo != 0 && _setWaveCardList.Remove(cardNo)) {
        SetUI();
    }
    _isChanged = true;
}

// A click on the spell slot takes the shown spell out of the draft. An empty slot gives 0 and
// nothing happens; a locked one explains itself by a message.
void WaveDeckSettingPopup::SetSpellCardCancel(WaveSpellSettingInfoItem* item) {
    if (!HasWaveRule() || !item) return;
    if (!IsAvailable(UnitSummonType::Spell)) {
        Refuse(kSpellTabLockedUIString);
        return;
    }
    if (const uint64_t cardNo = item->GetSettingCardNo(); cardNo != 0 && _setWaveCardList.Remove(cardNo)) SetUI();
}

// Redraws the map as well, because the marks for settable tiles belong to the card just released.
// It may be called with nothing selected.
void WaveDeckSettingPopup::DeselectCurrentItem() {
    ReleaseSelection();
    if (HasWaveRule()) SetMapUI();
}

void WaveDeckSettingPopup::ReleaseSelection() {
    if (_currentSelectItem) _currentSelectItem->SelectSlot(false);
    _currentSelectItem.reset();
}

void WaveDeckSettingPopup::UnitButtonClick() { ChangeTab(UnitSummonType::Unit); }
void WaveDeckSettingPopup::BuildingButtonClick() { ChangeTab(UnitSummonType::Building); }
void WaveDeckSettingPopup::SpellButtonClick() { ChangeTab(UnitSummonType::Spell); }

// Leaves the current tab and selection untouched when the new type is locked. A click on the open
// tab also changes nothing, so a selected card survives it.
void WaveDeckSettingPopup::ChangeTab(UnitSummonType type) {
    if (!HasWaveRule()) return;
    if (!IsAvailable(type)) {
        Refuse(type == UnitSummonType::Unit       ? kUnitTabLockedUIString
               : type == UnitSummonType::Building ? kBuildingTabLockedUIString
                                                  : kSpellTabLockedUIString);
        return;
    }
    if (type == _currSetCardType) return;
    // The selection points to a list item, not to a card. It must be released before the items are
    // refilled from the new tab's list, or the same item would go on as the selection while
    // holding a different card.
    DeselectCurrentItem();
    _currSetCardType = type;
    _cardList = GetSetCardList(type);
    SetUI();
}

void WaveDeckSettingPopup::WaveNoButtonClick(int waveNo) {
    DeselectCurrentItem();
    _currWaveNo = waveNo;
    SetUI();
}

void WaveDeckSettingPopup::PrevButtonClick() {
    if (!HasWaveRule()) return;
    DeselectCurrentItem();
    // Steps around at the ends. With three waves, Prev on the first goes to wave 3, and Next on
    // wave 3 goes back to the first.
    _currWaveNo = _currWaveNo - 1 < QVConst::DEFAULT_WAVE_NO ? _waveTableData->waveCount() : _currWaveNo - 1;
    SetUI();
}

void WaveDeckSettingPopup::NextButtonClick() {
    if (!HasWaveRule()) return;
    DeselectCurrentItem();
    _currWaveNo = _currWaveNo + 1 > _waveTableData->waveCount() ? QVConst::DEFAULT_WAVE_NO : _currWaveNo + 1;
    SetUI();
}

// The new order moves cards to other items, so the selection is released first. SetUI then sorts
// again with the button's present type and direction.
void WaveDeckSettingPopup::SortCardDataButtonClick() {
    DeselectCurrentItem();
    SetUI();
}

// Empties the draft for all waves of the slot, not just the one on view. The stored deck keeps its
// placements until a save is answered.
void WaveDeckSettingPopup::ResetButtonClick() {
    if (!HasWaveRule()) return;
    DeselectCurrentItem();
    _setWaveCardList.clear();
    _isChanged = true;
    SetUI();
}

void WaveDeckSettingPopup::AutoSetButtonClick() {
    DeselectCurrentItem();
    AutoDeckSetting();
}

// Removes units, buildings and spells placed in the wave. The numbers are gathered first because
// taking entries out of the map while walking through it would disturb the loop.
void WaveDeckSettingPopup::RemoveWave(int waveNo) {
    std::vector<uint64_t> inWave;
    for (const auto& [cardNo, placement] : _setWaveCardList)
        if (placement->waveNo() == waveNo) inWave.push_back(cardNo);
    for (uint64_t cardNo : inWave) _setWaveCardList.Remove(cardNo);
}

// Refills the current wave with units alone; buildings and spells placed in it are removed too,
// while other waves stay as they are. Cards costing up to the wave's average are placed first,
// dearer ones wait for a second pass, and both passes share one list of tiles and one mana budget.
void WaveDeckSettingPopup::AutoDeckSetting() {
    if (!HasWaveRule()) return;
    const int w = _currWaveNo;
    const WaveDeckRules deck = rules();
    const WaveDeckLimits limits = deck.Limits(w);
    const int averageCost = deck.AutoSetAverageCost(w);
    RemoveWave(w);
    std::vector<int> keys;
    for (const auto& [lane, tiles] : _battleRuleCustomTableData->lineLeftFixedTileListDictionary())
        for (int tileIdx : tiles)
            if (tileIdx > 0) keys.push_back(GetTileLineKey(tileIdx, lane + 1));
    std::sort(keys.begin(), keys.end());
    // Cutting the sorted keys enforces the card limit: with 9 keys and a limit of 5 only the
    // lowest 5 can be filled, so the loops below need no count of their own. A limit below 1 cuts
    // nothing.
    if (limits.maxCardCount > 0 && static_cast<int>(keys.size()) > limits.maxCardCount) keys.resize(limits.maxCardCount);

    CardList units = GetSetCardList(UnitSummonType::Unit);
    _sortCardData.SetCardSortingType(CardSortingType::kSortByMana);
    std::stable_sort(units.begin(), units.end(), [this](const auto& x, const auto& y) { return _sortCardData.Compare(*x, *y) < 0; });

    // No mana limit becomes the largest int, which lets the same budget comparisons serve both
    // cases.
    int budget = limits.maxMana >= 1 ? limits.maxMana : std::numeric_limits<int>::max();
    size_t nextKey = 0;
    // Uses up one key and the card's cost together. It does not check the range, so callers must
    // make sure that nextKey is still below keys.size().
    auto placeOnNextKey = [&](const CardData& card) {
        const int key = keys[nextKey++];
        _setWaveCardList.Set(card.cardNo(), std::make_shared<WaveDeckData>(card.cardNo(), w,
                                                                           static_cast<LineType>(key % TILE_LINE_KEY_CHECK_VALUE),
                                                                           key / TILE_LINE_KEY_CHECK_VALUE, UnitSummonType::Unit));
        budget -= CostOf(card);
    };
    CardList setAside;
    for (const auto& card : units) {
        if (nextKey >= keys.size()) break;
        if (CostOf(*card) > budget) break;
        if (deck.IsPlaced(card->cardNo()) ||
            deck.IsCardTableNoByCardSlotSpecialLinkUsedWaveNoToSettingDeck(card->originTableNo(), w))
            continue;
        // With an average of 4, a card costing 4 is placed now and one costing 6 is put aside, so
        // a few dear cards do not use the mana before the others had their turn.
        if (CostOf(*card) > averageCost) {
            setAside.push_back(card);
            continue;
        }
        placeOnNextKey(*card);
    }
    // The dear cards fill what is left, cheapest of them first.
    for (auto it = setAside.rbegin(); it != setAside.rend() && nextKey < keys.size(); ++it) {
        if (CostOf(**it) > budget) break;
        placeOnNextKey(**it);
    }
    _isChanged = true;
    SetUI();
}

// Sends the placements of all waves in the slot, not only those of the wave on view. SaveRefusal
// follows the same convention as the selection check: 0 lets the save go on, another number is the
// message to show. The popup stays open until the request's callback closes it.
void WaveDeckSettingPopup::DoneButtonClick() {
    if (!HasWaveRule()) return;
    if (const int refusal = rules().SaveRefusal(); refusal != 0) {
        Refuse(refusal);
        return;
    }
    const uint64_t userNo = StorageUser::instance().userNo();
    std::vector<CardRequests::WaveData> waves;
    for (const auto& [cardNo, placement] : _setWaveCardList)
        waves.push_back(CardRequests::MakeWaveData(userNo, _currDeckSlotIdx, *placement));
    // Sent counts as saved; an edit made while the reply is on its way
    // makes the reply's close ask again.
    _isChanged = false;
    engine::Ref<WaveDeckSettingPopup> self(this);
    CardRequests::instance().RequestWaveDeckSet(_currDeckSlotIdx, std::move(waves), [self] {
        if (self) self->ClosePopup();
    });
}

// Closes at once if nothing is marked as changed, otherwise asks first. Only the leave answer has
// a callback, so choosing to stay keeps the popup and its draft. The save callback and SetUI
// without a rule come through here as well.
void WaveDeckSettingPopup::ClosePopup() {
    if (!_isChanged) {
        CloseWithoutSaving();
        return;
    }
    engine::Ref<WaveDeckSettingPopup> self(this);
    GlobalMessagePopup::instance().OpenPopup(
        GlobalMessagePopup::PopupType::YesNo, TableUIString::GetUIString(kUnsavedTitleUIString),
        TableUIString::GetUIString(kUnsavedMessageUIString), TableUIString::GetUIString(kLeaveUIString),
        [self] {
            if (self) self->CloseWithoutSaving();
        },
        TableUIString::GetUIString(kStayUIString));
}

// Uses ReleaseSelection and not DeselectCurrentItem, since redrawing the map of a closing popup
// would be wasted work. The draft is left in memory; the next SetData replaces it with the stored
// deck.
void WaveDeckSettingPopup::CloseWithoutSaving() {
    ReleaseSelection();
    PopupBase::ClosePopup();
}

}  // namespace krov
