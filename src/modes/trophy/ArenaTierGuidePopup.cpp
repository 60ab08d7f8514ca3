/*
 * Builds a list of arena levels grouped by floor and keeps it for later openings. The popup
 * fetches the rows of each floor from the shared arena data and creates one item per row inside
 * that floor's grid; the item then looks up its tier and fills its own picture and labels. Each
 * opening also scrolls the list back to its start.
 */
#include "modes/trophy/ArenaTierGuidePopup.h"

#include "engine/ui/Containers.h"
#include "engine/ui/Widgets.h"
#include "framework/ResourceLoader.h"
#include "framework/TREE.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/TableWinCardLevel.h"
#include "tables/indexes/LadderIndexes.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace krov {

void ArenaTierGuideInfoItem::Initialize() {
    // SetData calls this itself, so the creator of an item need not; the flag keeps the part
    // lookup to one run.
    if (_isInitialize) return;
    _isInitialize = true;
    const auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _tierIcon = PartOf<engine::UITexture>(parts, static_cast<int>(Parts::kIcon));
    _tierName = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kName));
    _needScore = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kScore));
}

void ArenaTierGuideInfoItem::SetData(const TableWinCardLevelData* row) {
    if (!row) return;
    Initialize();
    if (const TableLadderTierData* tier = TableLadderTier::GetData(static_cast<int>(row->ladderTier()))) {
        if (_tierIcon)
            _tierIcon->mainTexture = ResourceLoader::LoadResource<engine::Texture>(
                tier->dioramaMapResourceRoute() + tier->dioramaMapResourceName(), true);
        if (_tierName) _tierName->SetText(tier->tierNameStringText());
    }
    // This stands outside the tier lookup, so the score is written even when the tier has no row.
    // A score of 300 reads as "300 ~", meaning from 300 upwards.
    if (_needScore) _needScore->SetText(std::to_string(WinCardGuideScore(row->no())) + ADDED_SCORE_STRING);
}

void ArenaTierGuidePopup::OnInitialize() {
    if (_isInitialized) return;
    // Set before the lookups, so a missing scroll panel or missing arena data is not tried again
    // on a later call.
    _isInitialized = true;
    engine::GameObject* scroll = GetPart<engine::GameObject>(Parts::kScrollPanel);
    if (!scroll) return;
    _mainPanel = scroll->GetComponent<engine::UIScrollView>();
    using Floors = TableCustomDataManager::ArenaUserLadderTierData;
    const auto floors = TableCustomDataManager::GetTableCustomData<Floors>(TableCustomDataManager::kArenaData);
    if (!floors) return;
    const auto blocks = TREE::GetChildList<engine::GameObject>(scroll);
    // The floor value does double duty: it selects the rows and is also the part number of the
    // floor's block. The loop therefore relies on the floors being consecutive numbers, with CROWN
    // the lowest and ROOKIE the highest.
    for (int floor = Floors::CROWN; floor <= Floors::ROOKIE; ++floor) {
        const Floors::Rows* rows = floors->GetArenaTierFloorToDataList(static_cast<Floors::ArenaTierFloor>(floor));
        engine::GameObject* block = PartOf<engine::GameObject>(blocks, floor);
        engine::GameObject* gridObject =
            block ? PartOf<engine::GameObject>(TREE::GetChildList<engine::GameObject>(block), static_cast<int>(ArenaTierParts::kGrid))
                  : nullptr;
        // A floor without rows or without a grid is skipped alone; the others are still filled.
        if (!rows || !gridObject) continue;
        for (const TableWinCardLevelData* row : *rows) {
            engine::GameObject* created = ResourceLoader::CreatePrefab(ARENA_TIER_GUIDE_INFO_ITEM_PATH, gridObject, false);
            if (auto* item = created ? created->GetComponent<ArenaTierGuideInfoItem>() : nullptr) item->SetData(row);
        }
        // The grid is laid out after its last row is in, so one pass places them all.
        if (auto* grid = gridObject->GetComponent<engine::UIGrid>()) grid->Reposition();
    }
    ReturnToStart();
}

void ArenaTierGuidePopup::OpenPopup(bool isIndependent, bool isFadeDirecting, bool isScaleDirecitng) {
    PopupBase::OpenPopup(isIndependent, isFadeDirecting, isScaleDirecitng);
    ReturnToStart();
}

void ArenaTierGuidePopup::ReturnToStart() {
    if (_mainPanel) _mainPanel->ResetPosition();
}

}  // namespace krov
