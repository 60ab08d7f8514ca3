#include "tables/battle/UnitStatusEffectTables.h"

namespace krov {

KROV_TABLE_DEFINE(UnitStatusEffectAdd, "tabledata/116_UnitStatusEffectAdd")
KROV_TABLE_DEFINE(UnitStatusEffect, "tabledata/117_UnitStatusEffect")

std::vector<AppliedStatusEffect> TableUnitStatusEffectAdd::GetStatusEffectsByLevel(int no, int cardLevel) {
    const auto& baseRows = GetStatusEffectStatList(no);
    std::vector<AppliedStatusEffect> effects;
    effects.reserve(baseRows.size());
    for (size_t i = 0; i < baseRows.size(); ++i) {
        UnitStatusEffectType type = GetStatusEffectTypeByOrder(no, static_cast<int>(i));
        effects.push_back({type, baseRows[i] + cardLevel - 1, baseRows[i]});
    }
    return effects;
}

std::optional<engine::Color> TableUnitStatusEffect::GetStatusShaderColor(int no) {
    const auto& row = RowOrFail(no);
    if (row.statusShaderR() == -1 || row.statusShaderG() == -1 || row.statusShaderB() == -1) return std::nullopt;
    return engine::Color{row.statusShaderR() / 255.0f, row.statusShaderG() / 255.0f, row.statusShaderB() / 255.0f, 1.0f};
}

}  // namespace krov
