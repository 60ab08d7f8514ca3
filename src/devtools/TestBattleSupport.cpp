/*
 * Turns a panel's order into spawn data for the battle manager, fills the view pool by showing
 * views and hiding them again, and writes figures as short text. Only the warmer keeps state
 * between calls: Take adds to its list and ReleaseAll empties it, so a panel takes all its cards
 * first and releases once.
 */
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

// `order.card` must not be null. At a play time of 50,000,000 ticks the spawn is set for
// 60,000,000. A spell takes its sound and delay from the card's effect fields, other cards from
// the unit fields.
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
    for (const BattleUnitPreloadEntry& entry : BattleUnitPreload::CollectCard(card, _fusionMinions == FusionResultMinions::Take)) {
        const std::string& resource = entry.unit->resourceName();
        for (int i = 0; i < entry.viewCount; ++i) {
            KrovSummonControllerBase* view = pool.GetIngameUnitObject(resource, "ingameunit/" + resource);
            if (!view) {
                // StopAll gives up the whole card at once; the break leaves only this unit's loop,
                // so SkipUnit goes on with the next unit.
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

// Hiding a view is what makes it available again. Clearing the list makes a second call harmless
// and lets the warmer be reused.
void TestUnitViewWarmer::ReleaseAll() {
    for (const auto& view : _taken)
        if (view) view->gameObject().SetActive(false);
    _taken.clear();
}

void SetGameSpeed(float scale) { engine::Engine::Current().SetTimeScale(scale); }

void BindPartButton(const std::map<int, engine::GameObject*>& parts, int no, std::function<void()> action) {
    if (auto* button = PartOf<engine::UIButton>(parts, no)) button->onClick.Add(std::move(action));
}

std::string OneDecimalText(float value) {
    // A figure divided by a zero speed is shown as the runtime's number format names it.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The format rounds the figure's shown digits (seven significant ones for a
    // single), half away from zero: 0.45 shows as 0.5, not as the 0.4 that the
    // binary value 0.44999998... would round to.
    char text[32];
    // Six decimals in scientific form are the seven significant digits: 12.34 becomes
    // "1.234000e+01", so the digits are 1234000, the exponent 1 and `point` 2. Three digits are
    // kept, the next is 4, and the result is "12.3".
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
    if (ec != std::errc()) return "0";
    const std::string_view written(text, static_cast<size_t>(end - text));
    const bool negative = written.front() == '-';
    const std::string_view mantissa = written.substr(negative ? 1 : 0, written.find('e') - (negative ? 1 : 0));
    std::string digits;
    for (const char c : mantissa)
        if (c != '.') digits += c;
    int exponent = 0;
    const std::string_view exponentText = written.substr(written.find('e') + 1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    // `point` digits stand before the decimal point; pad to one before and one after.
    int point = exponent + 1;
    // 0.05 has `point` -1, so two zeros go in front: 005000000. The kept "00" is then rounded up
    // by the 5 to "01", shown as "0.1".
    if (point < 1) {
        digits.insert(0, static_cast<size_t>(1 - point), '0');
        point = 1;
    }
    const size_t kept = static_cast<size_t>(point) + 1;
    // Large figures run out of digits: 12345678 has seven, 1234568, and is padded to nine, giving
    // "12345680".
    if (digits.size() < kept) digits.append(kept - digits.size(), '0');
    const bool roundUp = digits.size() > kept && digits[kept] >= '5';
    digits.resize(kept);
    // Carries through trailing nines. For 9.96 the kept "99" turns to "00", a 1 goes in front and
    // `point` moves to 2, giving "10".
    if (roundUp) {
        size_t i = kept;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(0, 1, '1');
            ++point;
        } else {
            ++digits[i - 1];
        }
    }
    std::string out = digits.substr(0, static_cast<size_t>(point));
    const size_t first = out.find_first_not_of('0');
    out = first == std::string::npos ? "0" : out.substr(first);
    // A zero decimal is dropped, so 3 is written "3" and not "3.0".
    if (digits.back() != '0') (out += '.') += digits.back();
    // Tested after rounding, so -0.04 gives "0" without a sign.
    if (negative && out != "0") out.insert(0, 1, '-');
    return out;
}

}  // namespace krov
