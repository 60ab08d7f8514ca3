#include "lobby/topbar/KingdomLevelInfoGauge.h"

#include <string>

#include "engine/ui/Widgets.h"
#include "tables/content/KingdomTables.h"

namespace krov {

int KingdomLevelInfoGauge::ReadMaxLevel() const { return TableKingdom::GetKingdomMaxLV(1); }

int KingdomLevelInfoGauge::GetMaxExp(int level) const {
    if (level >= userMaxLevel()) return -1;
    return TableKingdomInfo::GetKingdomExp(level + 1);
}

void KingdomLevelInfoGauge::InitializeParts(const std::map<int, engine::GameObject*>& parts) {
    if (auto it = parts.find(static_cast<int>(KingdomParts::kLevel)); it != parts.end())
        _userLevel = it->second->GetComponent<engine::UILabel>();
}

void KingdomLevelInfoGauge::DrawLevel(int level) {
    if (_userLevel) _userLevel->SetText(std::to_string(level));
}

}  // namespace krov
