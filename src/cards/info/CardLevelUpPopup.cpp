/*
 * Fills a popup from two records of one card and animates the change from the first to the second.
 * OnInitialize finds the widgets by part number, creates the card face and loads the copy costs,
 * so it has to run before SetData. SetData stores both records and hands over to SetUI, which
 * writes the old level and the stat lines and then starts LevelUpEffect. That routine drains the
 * gauge over several frames and finally reads the new record, while ClosePopup stops it by name.
 */
#include "cards/info/CardLevelUpPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/LevelStats.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/LayoutMisses.h"
#include "framework/QVConst.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/CardEnums.h"
#include "rules/CardRules.h"
#include "state/CardRecords.h"
#include "state/StorageUnitStat.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableUIString.h"
#include "widgets/InGameCard.h"

namespace krov {
namespace {

// SetUI starts the routine under this name and ClosePopup stops it by the same one, so the two
// must stay in step.
constexpr const char* kLevelUpEffectRoutine = "LevelUpEffect";
constexpr int kLevelUpTextString = 463;

std::string LevelText(const CardData* card) {
    return TextFormat::Format(TableUIString::GetUIString(kLevelUpTextString), {KROVUtil::GetCardUILevel(card)},
                              TextFormat::MissingArgument::Empty);
}

}  // namespace

void CardLevelUpPopup::ReadFields(const engine::Fields& fields) {
    PopupBase::ReadFields(fields);
    _levelUpEffectCardParent = fields.GetObject("levelUpEffectCardParent");
}

// The parent is the one reference taken from the fields; the other widgets are looked up in
// OnInitialize and need no mapping.
void CardLevelUpPopup::RemapReferences(const engine::ReferenceMap& map) {
    _levelUpEffectCardParent = map.Map(_levelUpEffectCardParent);
}

void CardLevelUpPopup::OnInitialize() {
    const auto& partMap = parts();
    _cardLevel = PartOf<engine::UILabel>(partMap, static_cast<int>(Parts::kCardLevel));
    // Taken from the same part as the label above, so one layout object has to carry both.
    _cardLevelTween = PartOf<engine::UITweener>(partMap, static_cast<int>(Parts::kCardLevel));
    _unitName = PartOf<engine::UILabel>(partMap, static_cast<int>(Parts::kUnitName));
    // Without this part both gauge references stay empty; LevelUpEffect then skips them but keeps
    // its timing.
    if (auto* gauge = PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kCardExpGauge))) {
        auto gaugeParts = TREE::GetChildList<engine::GameObject>(gauge);
        _cardExpGaugeLabel = PartOf<engine::UILabel>(gaugeParts, static_cast<int>(CardExpGaugeParts::kLabel));
        _cardExpGaugeSlider = PartOf<engine::UIProgressBar>(gaugeParts, static_cast<int>(CardExpGaugeParts::kSlider));
    }
    // The keys are the child numbers, which SetUI matches with the zero-based index of an upgrade
    // entry. Item 0 therefore belongs to the first entry.
    for (auto& [no, line] : TREE::GetChildList<CardInfoSingleStatItem>(
             PartOf<engine::GameObject>(partMap, static_cast<int>(Parts::kStatInfo))))
        _statInfoDic.emplace(no, line);
    if (auto* face = ResourceLoader::CreatePrefab(std::string(QVConst::SUMMON_CARD_PREFAB),
                                                  _levelUpEffectCardParent.get(), true)) {
        _levelUpEffectCard = face->GetComponent<InGameCard>();
        face->SetLocalPosition({0, 0, -5});
    }
    // Catching the error lets the popup open with an empty cost list. The range check in SetUI
    // then fails and the copy count stays 0.
    try {
        _cardExpTableData = TableCardExp::GetNextLevelExpList(1);
    } catch (const TableKeyError&) {
        // Logged by the table; every level-up then reads as free.
    }
}

void CardLevelUpPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    ResourceLoader::PlayEffectSound("effectsound/", "unit_upgrade_sound", true, 1.0f, 0, 0, 1.0f);
}

// The effect lasts about 1.7 seconds, so a close can come in the middle of it; stopping it keeps
// it from writing to the labels afterwards.
void CardLevelUpPopup::ClosePopup() {
    PopupBase::ClosePopup();
    StopRoutine(kLevelUpEffectRoutine);
}

// Neither record may be null, since SetUI dereferences both. They are kept as members because the
// routine still needs the current one after its waits.
void CardLevelUpPopup::SetData(std::shared_ptr<CardData> prevCardData, std::shared_ptr<CardData> currentCardData) {
    _prevCardData = std::move(prevCardData);
    _currentCardData = std::move(currentCardData);
    SetUI();
}

void CardLevelUpPopup::SetUI() {
    // Stops the level animation and restores full scale, so a reused popup begins with the old
    // level at its normal size.
    if (_cardLevelTween) _cardLevelTween->SetEnabled(false);
    if (_cardLevel) {
        _cardLevel->gameObject().SetLocalScale(engine::Vec3::One());
        _cardLevel->SetText(LevelText(_prevCardData.get()));
    }
    if (_unitName && _prevCardData->cardTableData()) _unitName->SetText(_prevCardData->cardTableData()->nameText());

    const int prevLevel = _prevCardData->level();
    const int nextLevel = _currentCardData->level();
    const TableCardData* row = _currentCardData->cardTableData();
    // Each lookup needs the row before it, and a missing one turns the later ones null instead of
    // failing. The control row is tested before the stats are read because LinkedLevelStats throws
    // on a missing row.
    const auto* info = row ? TableCardInfoControl::GetData(row->unitInfo()) : nullptr;
    const auto* unit = info ? TableUnit::GetData(info->baseDataUnit()) : nullptr;
    const auto* control = info ? TableUnitStatControl::GetData(info->baseStat()) : nullptr;
    if (info && control) {
        // Levels count from 1 and table entries from 0: going from level 3 to 4 reads entries 2
        // and 3. Both results are held here because the stat items receive raw pointers to them.
        const auto before = LinkedLevelStats(control->no(), prevLevel - 1, row);
        const auto after = LinkedLevelStats(control->no(), nextLevel - 1, row);
        // Each upgrade entry takes the next unused position of its type in the
        // info list; an entry's stat item is the one of the same index, so a
        // NONE entry in between leaves exactly its own item hidden.
        std::vector<bool> used(info->unitInfoList().size(), false);
        const auto& upgrades = info->cardUpgradeUseList();
        // With upgrades {A, NONE, A} and an info list {B, A, A}, item 0 takes position 1, item 1
        // is hidden and item 2 takes position 2.
        for (size_t i = 0; i < upgrades.size(); ++i) {
            auto line = _statInfoDic.find(static_cast<int>(i));
            if (line == _statInfoDic.end() || !line->second) {
                LayoutMisses::Report("stat item " + std::to_string(i) + " missing under " + LayoutMisses::PathOf(&gameObject()));
                continue;
            }
            if (upgrades[i] == UnitInfoControlType::NONE) {
                line->second->gameObject().SetActive(false);
                continue;
            }
            line->second->gameObject().SetActive(true);
            int position = -1;
            for (size_t k = 0; k < info->unitInfoList().size(); ++k)
                if (!used[k] && info->unitInfoList()[k] == upgrades[i]) {
                    // Marking the position makes a second entry of the same type move on to the
                    // next match instead of showing this line twice.
                    used[k] = true;
                    position = static_cast<int>(k);
                    break;
                }
            // A type the info list holds no more of has nothing to show: hidden
            // rather than shown with an earlier card's line.
            if (position < 0) {
                line->second->gameObject().SetActive(false);
                continue;
            }
            // Passes the old level with both stat sets, so the line shows the old value and the
            // gain to the new one.
            line->second->SetData(prevLevel - 1, row, unit, before.get(), after.get(), info, position, false);
        }
    } else {
        Debug::LogError("[CardLevelUpPopup] SetUI, the card's info-control or stat-control row is missing. tableNo= " +
                        std::to_string(_currentCardData->tableNo()));
    }
    if (_levelUpEffectCard) _levelUpEffectCard->SetData(_prevCardData, nullptr, nullptr);

    const int index = prevLevel - 1;
    // The cost is looked up by the old level: leaving level 2 reads index 1. An index outside the
    // list is logged and counts as 0 copies.
    int copies = 0;
    if (index >= 0 && static_cast<size_t>(index) < _cardExpTableData.size())
        copies = _cardExpTableData[static_cast<size_t>(index)];
    else
        Debug::LogError("[CardLevelUpPopup] SetUI, card exp row 1 has no copy cost at index " + std::to_string(index));
    StartRoutine(LevelUpEffect(copies), kLevelUpEffectRoutine);
}

// Counts the copies down over one second of frame time, then swaps the level text. With 50 copies
// at t = 0.25 the label reads 38/50, 37.5 rounded up, and the slider stands at 0.75.
engine::Routine CardLevelUpPopup::LevelUpEffect(int copies) {
    float t = 0;
    do {
        // Capping t at 1 makes the last pass write exactly 0 to label and slider, however long the
        // frame was, and also ends the loop.
        t = std::min(1.f, t + engine::Time::deltaTime());
        if (_cardExpGaugeLabel)
            _cardExpGaugeLabel->SetText(std::to_string(static_cast<int>(std::ceil(static_cast<float>(copies) * (1 - t)))) +
                                        "/" + std::to_string(copies));
        if (_cardExpGaugeSlider) _cardExpGaugeSlider->SetValue(1 - t);
        co_await engine::NextFrame();
    } while (t < 1);
    // The level is left blank for 0.7 seconds between the old text and the new one.
    if (_cardLevel) _cardLevel->SetText("");
    co_await engine::WaitSeconds(0.7);
    if (_cardLevel) _cardLevel->SetText(LevelText(_currentCardData.get()));
    if (_cardLevelTween) {
        // Rewinding first makes the animation play from its start even if an earlier showing
        // already ran it.
        _cardLevelTween->ResetToBeginning();
        _cardLevelTween->PlayForward();
    }
}

}  // namespace krov
