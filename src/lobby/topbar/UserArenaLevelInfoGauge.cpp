/*
 * Feeds a level gauge with arena data: the maximum level, the accumulated exp of a level and the
 * picture of the tier that level falls in. On a level change OnLevelChangeStart notes both tiers
 * and OnBeforeLevelReached later reads them for the announcement, so the first must run before the
 * second.
 */
#include "lobby/topbar/UserArenaLevelInfoGauge.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/ContentsUIBase.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/ResourceLoader.h"
#include "framework/enums/LadderTier.h"
#include "lobby/LobbyTexts.h"
#include "lobby/topbar/LeagueOpenAlram.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/TableWinCardLevel.h"
#include "tables/core/TableInitTable.h"

namespace krov {

namespace {
LadderTier TierOf(int level) {
    return TableWinCardLevel::GetLadderTier(level);
}
}  // namespace

int UserArenaLevelInfoGauge::ReadMaxLevel() const { return TableInitTable::GetWinCardMaxLvLimit(1); }

int UserArenaLevelInfoGauge::GetMaxExp(int level) const {
    // At the maximum level the table is not read. With a maximum of 50, level 49 reads its own row
    // and level 50 gives -1.
    if (level >= userMaxLevel()) return -1;
    return TableWinCardLevel::GetAccuExp(level);
}

void UserArenaLevelInfoGauge::InitializeParts(const std::map<int, engine::GameObject*>& parts) {
    BindGauge(OptionalPartOf(parts, ToInt(Parts::kSlider)), OptionalPartOf(parts, ToInt(Parts::kValueLabel)));
    // A missing tier part leaves _tierTexture null, and DrawLevel then does nothing.
    if (auto* tier = OptionalPartOf(parts, ToInt(Parts::kTierTexture))) _tierTexture = tier->GetComponent<engine::UITexture>();
}

void UserArenaLevelInfoGauge::SetExpUIActive(bool isActive) {
    if (gaugeSlider()) gaugeSlider()->gameObject().SetActive(isActive);
    if (gaugeValueLabel()) gaugeValueLabel()->gameObject().SetActive(isActive);
}

void UserArenaLevelInfoGauge::DrawLevel(int level) {
    if (!_tierTexture) return;
    const TableLadderTierData* row = ReadOr(
        [level] { return TableLadderTier::GetData(static_cast<int>(TierOf(level))); },
        static_cast<const TableLadderTierData*>(nullptr));
    // Without a row for the tier the picture already shown stays.
    if (!row) return;
    _tierTexture->mainTexture =
        ResourceLoader::LoadResource<engine::Texture>(row->dioramaMapResourceRoute() + row->dioramaMapResourceName(), true);
}

void UserArenaLevelInfoGauge::OnLevelChangeStart(int prevLevel, int currentLevel) {
    // Kept in fields because OnBeforeLevelReached receives no levels.
    _prevTier = TierOf(prevLevel);
    _currentTier = TierOf(currentLevel);
}

void UserArenaLevelInfoGauge::OnBeforeLevelReached() {
    ContentsUIBase* view = ContentsUIBase::currentView();
    engine::GameObject* announcement =
        ResourceLoader::CreatePrefab(kAnnouncementPath, view ? &view->gameObject() : nullptr, false);
    // Without the prefab or its component the announcement is skipped and the tiers stay as noted.
    auto* alert = announcement ? announcement->GetComponent<LeagueOpenAlram>() : nullptr;
    if (!alert) return;
    alert->SetDataAndDirectingOn(_prevTier, _currentTier, nullptr);
    alert->SetAdditionalDirectingActive(_currentTier == LadderTier::Sliver3);
}

}  // namespace krov
