#include "devtools/TestBattleSupport.h"

#include <cmath>

#include <charconv>

#include "battle/field/BattleManagerBase.h"
#include "battle/field/BattleUnitPreload.h"
#include "battle/field/ObjectPoolingManager.h"
#include "battle/objects/KrovSummonControllerBase.h"
#include "engine/Engine.h"
#include "engine/ui/Controls.h"
#include "framework/NumberedRegistry.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "state/InGameUserData.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitTables.h"

namespace krov {

void QueueTestSpawn(BattleManagerBase& manager, const TestSpawnOrder& order, uint64_t& nextUnitSeqNo) {
    const TableCardData& card = *order.card;
    const bool spell = card.unitSummonType() == UnitSummonType::Spell;
    manager.PushUnitSpawnData(
        order.userNo, order.playedCardNo, card.no(), manager.battleTimer().playTimeTicks() + TEST_SPAWN_DELAY_TICKS,
        BattleManagerBase::MakeCardSummonUnits(card, order.level, nextUnitSeqNo), order.level, order.line, 0,
        spell ? card.startEffectSound() : card.startUnitSound(),
        spell ? card.startEffectDelayTime() : card.startUnitDelayTime(), order.tile, UnitSpawnType::None, 0);
}

bool TestUnitViewWarmer::Take(const TableCardData& card) {
    ObjectPoolingManager& pool = ObjectPoolingManager::instance();
    for (const BattleUnitPreloadEntry& entry : BattleUnitPreload::CollectCard(card)) {
        const std::string& resource = entry.unit->resourceName();
        for (int i = 0; i < entry.viewCount; ++i) {
            KrovSummonControllerBase* view = pool.GetIngameUnitObject(resource, "ingameunit/" + resource);
            if (!view) {
                if (_onMissing == OnMissingView::StopAll) return false;
                break;
            }
            // Shown, the view is not handed out again until all are taken.
            view->gameObject().SetActive(true);
            _taken.emplace_back(view);
            RegisterViewTiming(entry, *view);
        }
    }
    return true;
}

void TestUnitViewWarmer::ReleaseAll() {
    for (const auto& view : _taken)
        if (view) view->gameObject().SetActive(false);
    _taken.clear();
}

void SetGameSpeed(float scale) { engine::Engine::Current().SetTimeScale(scale); }

void BindPartButton(const std::map<int, engine::GameObject*>& parts, int no, std::function<void()> action) {
    if (auto* button = PartOf<engine::UIButton>(parts, no)) button->onClick.Add(std::move(action));
}

void BindGameSpeedButtons(const std::map<int, engine::GameObject*>& parts, GameSpeedParts numbers) {
    BindPartButton(parts, numbers.half, [] { SetGameSpeed(0.5f); });
    BindPartButton(parts, numbers.x1, [] { SetGameSpeed(1); });
    BindPartButton(parts, numbers.x2, [] { SetGameSpeed(2); });
    BindPartButton(parts, numbers.x4, [] { SetGameSpeed(4); });
}

std::string OneDecimalText(float value) {
    // A figure divided by a zero speed is shown as the runtime's number format names it.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[48];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
    std::string out(text, ec == std::errc() ? end : text);
    if (out.ends_with(".0")) out.resize(out.size() - 2);
    if (out == "-0") out = "0";
    return out;
}

}  // namespace krov
