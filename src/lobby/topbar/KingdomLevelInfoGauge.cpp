/*
 * Supplies the kingdom's own numbers and widgets to the shared level gauge: the base class counts
 * and draws, and calls back here for table reads, layout parts and the level label.
 */
#include "lobby/topbar/KingdomLevelInfoGauge.h"

#include <string>

#include "engine/ui/Widgets.h"
#include "framework/Enum.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "tables/content/KingdomTables.h"

namespace krov {

KingdomLevelInfoGauge::KingdomLevelInfoGauge()
    : LevelInfoGaugeBase(EXP_GAUGE, std::string(QVConst::LOBBY_ATLAS_MAX_EXP_GAUGE)) {}

int KingdomLevelInfoGauge::ReadMaxLevel() const { return TableKingdom::GetKingdomMaxLV(1); }

int KingdomLevelInfoGauge::GetMaxExp(int level) const {
    // The goal stands in the row of the next level: at level 4 the row of level 5 is read. The
    // highest level asks for no further row and gives -1.
    if (level >= userMaxLevel()) return -1;
    return TableKingdomInfo::GetKingdomExp(level + 1);
}

void KingdomLevelInfoGauge::InitializeParts(const std::map<int, engine::GameObject*>& parts) {
    BindGauge(OptionalPartOf(parts, ToInt(Parts::kSlider)), OptionalPartOf(parts, ToInt(Parts::kValueLabel)));
    if (auto* level = OptionalPartOf(parts, ToInt(Parts::kLevel))) _userLevel = level->GetComponent<engine::UILabel>();
}

void KingdomLevelInfoGauge::DrawLevel(int level) {
    if (_userLevel) _userLevel->SetText(std::to_string(level));
}

}  // namespace krov
