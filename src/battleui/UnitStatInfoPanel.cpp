/*
 * Binds a prefab's numbered children to labels, grid lines and skill widgets, and fills them from
 * the card tables. Bind comes first and leaves the panel hidden; Open then shows it and reports
 * whether this call did so, and SetData writes the content. Widgets that were not found stay null
 * and are skipped when filling.
 */
#include "battleui/UnitStatInfoPanel.h"

#include "cards/info/CardInfoSingleStatItem.h"
#include "engine/Resources.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "framework/TableText.h"
#include "state/CardRecords.h"
#include "state/StorageUnitStat.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void UnitStatInfoPanel::Bind(engine::GameObject* panel) {
    // With a null panel nothing else is bound, and Open keeps returning false.
    if (!(_unitStatInfoParent = panel)) return;
    const auto parts = TREE::GetChildList<engine::GameObject>(panel);
    _unitNameLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kUnitName));
    if (engine::GameObject* grid = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kStatGrid))) {
        _unitStatInfoGrid = grid->GetComponent<engine::UIGrid>();
        _unitStatInfoDic = TREE::GetChildList<CardInfoSingleStatItem>(grid);
    }
    if ((_unitSkillInfoParent = PartOf<engine::GameObject>(parts, static_cast<int>(Parts::kSkillParent)))) {
        const auto skill = TREE::GetChildList<engine::GameObject>(_unitSkillInfoParent);
        _skillIcon = PartOf<engine::UITexture>(skill, static_cast<int>(SkillParts::kIcon));
        _skillName = PartOf<engine::UILabel>(skill, static_cast<int>(SkillParts::kName));
        _skillDesc = PartOf<engine::UILabel>(skill, static_cast<int>(SkillParts::kDescription));
    }
    _unitStatInfoParent->SetActive(false);
}

bool UnitStatInfoPanel::Open() {
    if (_isUnitStatInfoOpen || !_unitStatInfoParent) return false;
    _isUnitStatInfoOpen = true;
    _unitStatInfoParent->SetActive(true);
    return true;
}

void UnitStatInfoPanel::Close() {
    _isUnitStatInfoOpen = false;
    if (_unitStatInfoParent) _unitStatInfoParent->SetActive(false);
}

void UnitStatInfoPanel::SetData(const CardData& card) {
    const TableCardData* row = card.cardTableData();
    // A card without a table row leaves the panel's earlier content as it is.
    if (!row) return;
    const int level = card.level();
    const TableCardInfoControlData* info = TableCardInfoControl::GetData(row->unitInfo());
    const TableUnitData* unit = info ? TableUnit::GetData(info->baseDataUnit()) : nullptr;
    const TableUnitStatControlData* control = info ? TableUnitStatControl::GetData(info->baseStat()) : nullptr;
    std::shared_ptr<const UnitStatData> stats;
    // Levels count from 1 and the list from 0, so level 1 reads entry 0. With 9 entries, level 9
    // reads entry 8, while level 10 finds none and stats stays null.
    if (control && level >= 1 && static_cast<size_t>(level - 1) < control->statTableLinkList().size())
        stats = StorageUnitStat::instance().GetUnitStatData(control->statTableLinkList()[static_cast<size_t>(level - 1)], row);
    if (_unitNameLabel) _unitNameLabel->SetText(row->nameText());
    const size_t lines = info ? info->unitInfoList().size() : 0;
    for (const auto& [no, line] : _unitStatInfoDic) {
        const bool isShown = no >= 0 && static_cast<size_t>(no) < lines;
        line->gameObject().SetActive(isShown);
        if (!isShown) continue;
        // A line without its unit row or stat record hides itself.
        line->SetData(level - 1, row, unit, stats.get(), nullptr, info, no, false);
        line->SetInfoButtonActive(false);
    }
    // Laid out after the loop, because which lines are active is settled only then.
    if (_unitStatInfoGrid) _unitStatInfoGrid->Reposition();
    const bool hasSkill = KROVUtil::HasStringValue(row->skillIconlResourceName());
    if (_unitSkillInfoParent) _unitSkillInfoParent->SetActive(hasSkill);
    // The skill widgets keep their old values here, which does not show because their parent has
    // just been switched off.
    if (!hasSkill) return;
    if (_skillIcon)
        _skillIcon->mainTexture =
            ResourceLoader::LoadResource<engine::Texture>(row->skillIconRoute() + row->skillIconlResourceName(), true);
    if (_skillName) _skillName->SetText(row->skillNameText());
    if (_skillDesc) _skillDesc->SetText(row->skillDescriptionText());
}

}  // namespace krov
