/*
 * Shows the level a user has just reached together with the stat changes of two placed cards, and
 * swaps the background music while the popup is open. OnInitialize caches the level label and the
 * stat lines by their number in the layout; SetData stores both levels and redraws from those
 * caches. The castle block uses the card placed in the middle, the guardian block one of the
 * bottom and top cards, and both go through FillStatLines. OpenPopup and ClosePopup work as a pair
 * through the remembered music name.
 */
#include "home/UserLevelUpPopup.h"

#include <algorithm>

#include "cards/info/CardInfoSingleStatItem.h"
#include "cards/info/LevelStats.h"
#include "engine/ui/Widgets.h"
#include "framework/BGMController.h"
#include "framework/TREE.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"
#include "state/DeckRecords.h"
#include "state/StorageUser.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

namespace {
const TableCardData* PlacedCard(LineType line) {
    const auto slot = StorageUser::instance().GetCurrentPlacementDeckSlotDataByLineType(line);
    return slot ? slot->cardTableData() : nullptr;
}

// For each upgrade entry, the position of its first equal entry in the info list.
std::vector<int> StatOrder(const TableCardInfoControlData& info) {
    // With an info list of A, B, C and upgrades C, NONE, A the result is {2, 0}. Skipped entries
    // leave no gap, so later ones move up a place.
    std::vector<int> order;
    const auto& types = info.unitInfoList();
    for (UnitInfoControlType upgrade : info.cardUpgradeUseList()) {
        if (upgrade == UnitInfoControlType::NONE) continue;
        auto it = std::find(types.begin(), types.end(), upgrade);
        if (it != types.end()) order.push_back(static_cast<int>(it - types.begin()));
    }
    return order;
}
}  // namespace

void UserLevelUpPopup::OnInitialize() {
    if (auto* label = GetPart<engine::GameObject>(Parts::UserLevel)) _userLevel = label->GetComponent<engine::UILabel>();
    // One loop fills both maps. Children without the stat component are left out, so FillStatLines
    // can use each stored pointer without a null test.
    for (auto [block, lines] : {std::pair{Parts::CastleStatInfo, &_castleStatInfoDic},
                                std::pair{Parts::GuardianStatInfo, &_guardianStatInfoDic}})
        for (auto& [no, line] : TREE::GetChildList<engine::GameObject>(GetPart<engine::GameObject>(block)))
            if (auto* item = line->GetComponent<CardInfoSingleStatItem>()) (*lines)[no] = item;
}

void UserLevelUpPopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    if (BGMController* bgm = BGMController::instance()) {
        // Must be read before SetBGM, or the name kept for ClosePopup would no longer be that of
        // the earlier music.
        _previousBGMName = bgm->currentPlayingBGM();
        bgm->SetBGM(_soundName, false, 1, true);
    }
}

void UserLevelUpPopup::ClosePopup() {
    PopupBase::ClosePopup();
    if (BGMController* bgm = BGMController::instance()) bgm->SetBGM(_previousBGMName, true, 1, true);
}

void UserLevelUpPopup::SetData(int prevLevel, int currLevel, int /*tier*/) {
    // The levels are stored first because SetUI and FillStatLines read them from the fields.
    _prevLevel = prevLevel;
    _currLevel = currLevel;
    InitView();
    SetUI();
}

const TableCardData* UserLevelUpPopup::ChooseGuardian(const TableCardData* bottom, const TableCardData* top) {
    auto hasExtra = [](const TableCardData* card) { return card && card->unitAddStatType() != UnitAddStatType::NONE; };
    // Values of 5 (bottom) and 8 (top) pick the top card; equal values stay with the bottom one.
    if (hasExtra(bottom) && hasExtra(top)) return bottom->unitAddStatValue() < top->unitAddStatValue() ? top : bottom;
    if (hasExtra(top)) return top;
    return bottom;
}

void UserLevelUpPopup::SetUI() {
    if (_userLevel) _userLevel->SetText(std::to_string(_currLevel));
    FillStatLines(Parts::CastleStatInfo, _castleStatInfoDic, PlacedCard(LineType::Middle));
    FillStatLines(Parts::GuardianStatInfo, _guardianStatInfoDic,
                  ChooseGuardian(PlacedCard(LineType::Bottom), PlacedCard(LineType::Top)));
}

void UserLevelUpPopup::FillStatLines(Parts block, const StatLines& lines, const TableCardData* card) {
    engine::GameObject* parent = GetPart<engine::GameObject>(block);
    const auto* info = card ? TableCardInfoControl::GetData(card->unitInfo()) : nullptr;
    const auto* unit = info ? TableUnit::GetData(info->baseDataUnit()) : nullptr;
    const auto* control = info ? TableUnitStatControl::GetData(info->baseStat()) : nullptr;
    // The block is switched before the early return, so a card without its table rows can't leave
    // an earlier card's stats on show.
    if (parent) parent->SetActive(info && unit && control);
    if (!info || !unit || !control) return;
    // Levels are passed one lower than displayed: going from 4 to 5 compares entries 3 and 4.
    const auto before = LinkedLevelStats(control->no(), _prevLevel - 1, card);
    const auto after = LinkedLevelStats(control->no(), _currLevel - 1, card);
    const std::vector<int> order = StatOrder(*info);
    for (auto& [k, line] : lines) {
        const bool shown = k >= 0 && static_cast<size_t>(k) < order.size();
        line->gameObject().SetActive(shown);
        if (shown) line->SetData(_prevLevel - 1, card, unit, before.get(), after.get(), info, order[k], false);
    }
}

}  // namespace krov
