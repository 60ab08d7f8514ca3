/*
 * Turns one entry of a card's info-control row into a stat line: a value, an optional gain for the
 * next level, and a highlight when the card's additional stat matches. SetData picks the entry by
 * order, resets what the line showed before and calls ValueOf, which returns value, gain and
 * matching stat type together. Bad rows and parameters are reported by throwing, and SetData turns
 * that into a log entry and an empty value. Lines about a unit's level also fill the info fields
 * that InfoButtonClick later passes on. The second class is a tag that fits its width to its text.
 */
#include "cards/info/CardInfoSingleStatItem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/NumberRead.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/Debug.h"
#include "framework/NumberedRegistry.h"
#include "framework/QVConst.h"
#include "framework/QVPlayerPrefs.h"
#include "framework/TREE.h"
#include "framework/TextFormat.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "rules/CardRules.h"
#include "state/StorageUnitStat.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "tables/battle/CardSideTables.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/UnitStatusEffectTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableUIString.h"

namespace krov {
namespace {

// Serves only as a non-empty marker for Formatted, which does not interpret the pattern.
constexpr const char* kOneDecimal = "0.0";
constexpr int kLevelTextString = 399;
constexpr int kSecondsUnitString = 650;

// One decimal place, halves rounded away from zero.
std::string OneDecimal(double value) {
    char buffer[64];
    // Rounding before printing settles the ties: 2.25 becomes 22.5, then 23, and prints as 2.3,
    // while "%.1f" alone would usually print 2.2.
    std::snprintf(buffer, sizeof buffer, "%.1f", std::round(value * 10) / 10);
    return buffer;
}

std::string Formatted(float value, const std::string& format) {
    // An empty format selects the plain float text and any other format selects one decimal.
    return format.empty() ? QVPlayerPrefs::FloatText(value) : OneDecimal(value);
}

// A single-precision value as the decimal of at most seven significant digits.
double ToDecimal(float value) {
    // Seven significant digits drop the binary noise of a float: 1.1f, stored as about 1.10000002,
    // comes back as the double nearest to 1.1.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return std::strtod(buffer, nullptr);
}

// Subtracts the values as they read in decimal. From 1.1 to 1.2 this gives 0.1, whereas
// subtracting the floats directly gives about 0.10000002, which would show up in the gain text.
float DecimalDifference(float current, float next) { return static_cast<float>(ToDecimal(next) - ToDecimal(current)); }

// Turns a missing row into a failure that carries its number. FailMissingTableKey must not return,
// since the row is dereferenced right after it.
template <class Row>
const Row& Require(const Row* row, int no) {
    if (!row) FailMissingTableKey(no);
    return *row;
}

// Bounds-checked access that names the table row on failure. The sign is tested before the cast,
// so index -1, as a level of 0 would produce, is rejected too. The returned reference lives only
// as long as the list.
template <class T>
const T& Entry(const std::vector<T>& list, int index, int tableNo) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) FailTableOrder(tableNo, index, list.size());
    return list[static_cast<size_t>(index)];
}

// The parts of "a/b[/c]" as numbers of type N; none when the count differs. A part that is no such number
// is a malformed row, which reaches the caller.
template <class N>
std::optional<std::vector<N>> SplitNumbers(const std::string& text, size_t count) {
    // The pieces are views into text, so no characters are copied, and they are used only while
    // text is alive.
    std::vector<std::string_view> pieces;
    const std::string_view whole(text);
    size_t start = 0;
    // Empty pieces are kept: "5/" gives "5" and an empty piece, and an empty text gives one empty
    // piece. An empty param therefore never matches the counts of 2 or 3 asked for here.
    while (true) {
        const size_t slash = whole.find('/', start);
        pieces.push_back(whole.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // A wrong count is a quiet "no value" that leaves the line empty, unlike a part that cannot be
    // read, which throws and gets logged.
    if (pieces.size() != count) return std::nullopt;
    std::vector<N> parts(count);
    for (size_t i = 0; i < count; ++i)
        if (engine::ReadNumber(pieces[i], parts[i]) != engine::NumberFault::None)
            throw std::invalid_argument("param part is not a number: " + text);
    return parts;
}

int ParamInt(const std::string& param) {
    int value = 0;
    // Throws instead of falling back to 0, because 0 plus the level would silently address some
    // other status row.
    if (engine::ReadNumber(std::string_view(param), value) != engine::NumberFault::None)
        throw std::invalid_argument("param is not a number: " + param);
    return value;
}

float ParamFloat(const std::string& param) {
    float value = 0;
    if (engine::ReadNumber(std::string_view(param), value) != engine::NumberFault::None)
        throw std::invalid_argument("param is not a number: " + param);
    return value;
}

const TableUnitStatusEffectData& StatusRow(int no) { return Require(TableUnitStatusEffect::GetData(no), no); }

// Index is the zero-based level within the control's list. The callers test the result for null,
// so a missing stat record has to be handled by them.
std::shared_ptr<const UnitStatData> StatsAt(int statControlNo, int index, const TableCardData* card) {
    const auto& control = Require(TableUnitStatControl::GetData(statControlNo), statControlNo);
    return StorageUnitStat::instance().GetUnitStatData(Entry(control.statTableLinkList(), index, statControlNo), card);
}

// With one decimal, a step from 10 ~ 20 to 12 ~ 24 reads " +2.0 ~ 4.0". The low end alone decides
// whether a gain is shown.
std::string RangeGain(float lowNow, float highNow, float lowNext, float highNext, const std::string& format) {
    if (!(lowNext > lowNow)) return {};
    const float low = DecimalDifference(lowNow, lowNext);
    const float high = DecimalDifference(highNow, highNext);
    // Tested again after the decimal subtraction, because two floats that differ only beyond the
    // seventh digit give a difference of 0.
    if (!(low > 0)) return {};
    return "[8FDB29FF] +" + Formatted(low, format) + " ~ " + Formatted(high, format) + "[-]";
}

}  // namespace

// What ValueOf hands back for one line. The gain is kept apart from the value because a non-empty
// gain also starts the tweeners.
struct CardInfoSingleStatItem::LineText {
    std::string value;
    std::string gain;
    // The additional stat that belongs to this line. NONE means the line is not highlighted.
    UnitAddStatType match = UnitAddStatType::NONE;
};

std::string CardInfoSingleStatItem::GetPlusString(float currentValue, float nextValue, const std::string& stringFormat) {
    const float difference = DecimalDifference(currentValue, nextValue);
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // differences. Only improvements are shown, never a loss.
    if (!(difference > 0)) return {};
    return "[8FDB29FF] +" + Formatted(difference, stringFormat) + "[-]";
}

void CardInfoSingleStatItem::Initialize() {
    // SetData calls this for each card, so the guard keeps the click handler from being added
    // twice, which would run the action twice per click.
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    // The background and the info button are in some line templates only.
    if (engine::GameObject* background = OptionalPartOf(parts, static_cast<int>(Parts::kBackground)))
        _backgroundSprite = background->GetComponent<engine::UISprite>();
    _statValue = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kValueLabel));
    _statIcon = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::kIconSprite));
    _statName = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kNameLabel));
    if (engine::GameObject* info = OptionalPartOf(parts, static_cast<int>(Parts::kInfoButton)))
        _infoButton = info->GetComponent<engine::UIButton>();
    if (_infoButton) {
        // The handler keeps a Ref instead of a raw this pointer and checks it on each click, so
        // the click is dropped once the Ref gives null.
        engine::Ref<CardInfoSingleStatItem> self(this);
        _infoButton->onClick.Add([self] {
            if (auto* live = self.get()) live->InfoButtonClick();
        });
    }
    // Only tweeners at or below the value label and the icon are collected; an animation on the
    // name or the background is left alone.
    for (auto* owner : {_statValue ? &_statValue->gameObject() : nullptr, _statIcon ? &_statIcon->gameObject() : nullptr}) {
        if (!owner) continue;
        for (auto* tweener : owner->GetComponentsInChildren<engine::UITweener>(true)) _statTweeners.emplace_back(tweener);
    }
}

// The line has to be active when this is called: it hides itself when there is nothing to show,
// but does not turn itself on again. The next-level stats may be null, which means that no gain is
// shown.
void CardInfoSingleStatItem::SetData(int tableLevel, const TableCardData* cardTableData,
                                     const TableUnitData* unitTableData, const UnitStatData* statData,
                                     const UnitStatData* nextStatTable, const TableCardInfoControlData* infoData,
                                     int infoOrder, bool isPossibleUpgrade) {
    // A null infoData gives an empty list and so ends as NONE. Past the check below, infoData is
    // therefore non-null and infoOrder lies within the list.
    const auto& types = infoData ? infoData->unitInfoList() : std::vector<UnitInfoControlType>{};
    const UnitInfoControlType type =
        infoOrder >= 0 && static_cast<size_t>(infoOrder) < types.size() ? types[static_cast<size_t>(infoOrder)]
                                                                         : UnitInfoControlType::NONE;
    if (type == UnitInfoControlType::NONE) {
        gameObject().SetActive(false);
        return;
    }
    Initialize();
    // A reused line may still be animating the previous card's gain, so the tweeners are stopped
    // before anything else is decided.
    EnableTweeners(false);
    if (!unitTableData || !statData) {
        gameObject().SetActive(false);
        return;
    }
    _isPossibleUpgrade = isPossibleUpgrade;
    _infoOrder = infoOrder;
    const auto order = static_cast<size_t>(infoOrder);
    // Name and icon come from lists parallel to the type list. A shorter list is logged, and only
    // the text or icon it lacks is skipped.
    if (order >= infoData->unitInfoStringTextList().size() || order >= infoData->infoResourceStringList().size())
        Debug::LogError("[CardInfoSingleStatItem] SetData, info control " + std::to_string(infoData->no()) +
                        " has no name or icon at order " + std::to_string(infoOrder));
    if (_statName && order < infoData->unitInfoStringTextList().size())
        _statName->SetText(infoData->unitInfoStringTextList()[order]);
    if (_statIcon && order < infoData->infoResourceStringList().size())
        _statIcon->spriteName = infoData->infoResourceStringList()[order];
    // The info button and its fields are cleared for each card, because only the unit level
    // entries set them again. Without this, a line that showed a unit level before would keep a
    // button that opens the old unit.
    SetInfoButtonActive(false);
    _infoUnitLevel = _infoUnitNextLevel = _infoUnitInfoTableNo = 0;
    _infoCardTableData = cardTableData;
    _infoUnitTableData = nullptr;

    LineText line;
    // The handler covers the value only: a line with a bad row still shows its name and icon.
    try {
        line = ValueOf(tableLevel, cardTableData, *unitTableData, *statData, nextStatTable, *infoData, infoOrder);
    } catch (const std::exception& e) {
        // A row or parameter the line names is missing or malformed: the value stays empty.
        Debug::LogError(std::string("[CardInfoSingleStatItem] SetData, ") + e.what());
        line = LineText{};
    }
    if (_statValue) _statValue->SetText(line.gain.empty() ? line.value : line.value + line.gain);
    // The tweeners run only while a gain is shown; the call above has already stopped them for the
    // other case.
    if (!line.gain.empty()) EnableTweeners(true);

    SpecialRarityType rarity = SpecialRarityType::NONE;
    // NONE is ruled out first, because a line without a matching stat also carries NONE and would
    // otherwise count as a match. A card with additional attack highlights its damage lines, but
    // not its hit points line.
    if (cardTableData && cardTableData->unitAddStatType() != UnitAddStatType::NONE &&
        cardTableData->unitAddStatValue() >= 1 && cardTableData->unitAddStatType() == line.match) {
        rarity = cardTableData->specialRarityType();
        if (rarity == SpecialRarityType::NONE)
            Debug::Log("[CardInfoSingleStatItem] SetData, Card has additional stat but specialRarityType is none.");
    }
    // Has to follow the SetText above, since it puts a colour prefix in front of the text that the
    // label holds at that moment. It is called with NONE as well, so that a reused line loses an
    // earlier highlight.
    SetAdditionalStatUI(static_cast<int>(rarity));
}

// Computes the texts without touching the labels; its side effects are limited to the info button
// and the info fields. The caller has already checked that infoOrder is within the type list.
CardInfoSingleStatItem::LineText CardInfoSingleStatItem::ValueOf(int tableLevel, const TableCardData* card,
                                                                 const TableUnitData& unit, const UnitStatData& stats,
                                                                 const UnitStatData* next,
                                                                 const TableCardInfoControlData& info, int infoOrder) {
    using T = UnitInfoControlType;
    const auto order = static_cast<size_t>(infoOrder);
    // A type list longer than the parameter list gives an empty param, which matters only to the
    // types that read one.
    const std::string param =
        order < info.unitInfoTypeStringTextList().size() ? info.unitInfoTypeStringTextList()[order] : std::string();
    const std::string unitText = TableUIString::GetUIString(kSecondsUnitString);
    const T type = info.unitInfoList()[order];
    LineText line;
    // For whole-number stats. GetPlusString works with seven significant digits, so gains are
    // exact while the values stay below ten million.
    auto intGain = [&](int now, std::optional<int> later) {
        if (later && *later > now) line.gain = GetPlusString(static_cast<float>(now), static_cast<float>(*later), "");
    };
    // Reads a stat from the next level through a member pointer, so the test for a missing next
    // level is written once.
    auto nextOf = [&](auto member) -> std::optional<int> {
        if (!next) return std::nullopt;
        return (next->*member)();
    };
    // Attack speed is the time between hits, as the HitSpeed entry shows with its unit: 90 damage
    // at 1.5 gives 60 a second.
    auto perSecond = [&](float damage) { return damage / unit.attackSpeed(); };
    auto statusGain = [&](const float& (TableUnitStatusEffectData::*column)() const) {
        // Status rows are numbered consecutively by level from the number in param: with param
        // 5000 and table level 3, the current row is 5003 and the next one 5004. A missing row at
        // either level throws and leaves the line empty.
        const int no = ParamInt(param) + tableLevel;
        const float now = (StatusRow(no).*column)();
        line.value = QVPlayerPrefs::FloatText(now);
        if (next) {
            const float later = (StatusRow(no + 1).*column)();
            if (later > now) line.gain = GetPlusString(now, later, "");
        }
        return now;
    };
    switch (type) {
        case T::HitPoints:
            line.value = std::to_string(stats.baseHp());
            intGain(stats.baseHp(), nextOf(&UnitStatData::baseHp));
            line.match = UnitAddStatType::BaseHp;
            break;
        case T::ShieldHitPoints:
            line.value = std::to_string(stats.shieldHP());
            intGain(stats.shieldHP(), nextOf(&UnitStatData::shieldHP));
            line.match = UnitAddStatType::ShieldHP;
            break;
        case T::Damage:
        case T::AreaDamage:
        case T::DoubleDamage:
            line.value = std::to_string(stats.attack());
            intGain(stats.attack(), nextOf(&UnitStatData::attack));
            // The conditional picks the string itself, not a copy, so the suffix lands at the very
            // end: "120 x2" without a gain, and "120 +10 x2" with one, leaving aside the colour
            // tags.
            if (type == T::DoubleDamage) (line.gain.empty() ? line.value : line.gain) += " x2";
            line.match = UnitAddStatType::Attack;
            break;
        case T::BuildingDamage:
            line.value = std::to_string(stats.buildingAttack());
            intGain(stats.buildingAttack(), nextOf(&UnitStatData::buildingAttack));
            line.match = UnitAddStatType::BuildingAttack;
            break;
        case T::DamagePerSecond:
        case T::DoubleDamagePerSecond:
        case T::BuildingDamagePerSecond: {
            const bool building = type == T::BuildingDamagePerSecond;
            // The gain is taken from the unrounded rates, so it can differ by a tenth from the
            // difference of the two printed values.
            const float now = perSecond(static_cast<float>(building ? stats.buildingAttack() : stats.attack()));
            line.value = OneDecimal(now);
            if (next) {
                const float later = perSecond(static_cast<float>(building ? next->buildingAttack() : next->attack()));
                if (later > now) line.gain = GetPlusString(now, later, kOneDecimal);
            }
            if (type == T::DoubleDamagePerSecond) (line.gain.empty() ? line.value : line.gain) += " x2";
            line.match = building ? UnitAddStatType::BuildingAttack : UnitAddStatType::Attack;
            break;
        }
        case T::PropertyDamage:
        case T::PropertyBuildingDamage: {
            const bool building = type == T::PropertyBuildingDamage;
            // The param is a multiplier on the card's damage: 0.5 with an attack of 120 shows 60,
            // and a next-level attack of 130 adds a gain of 5.
            const float factor = ParamFloat(param);
            const float now = factor * static_cast<float>(building ? stats.buildingAttack() : stats.attack());
            line.value = QVPlayerPrefs::FloatText(now);
            if (next) {
                const float later = factor * static_cast<float>(building ? next->buildingAttack() : next->attack());
                if (later > now) line.gain = GetPlusString(now, later, "");
            }
            line.match = building ? UnitAddStatType::BuildingAttack : UnitAddStatType::Attack;
            break;
        }
        case T::SpawnDamage: {
            // The damage shown is that of the spawned minion at the level which the parent's stats
            // prescribe, not the parent's own attack.
            const int level = stats.minionLV();
            const int nextLevel = next ? next->minionLV() : level;
            // The minion number is looked up as a card, whose first linked stat control holds the
            // minion's levels. An empty link list fails in Entry.
            const auto& minionCard = Require(TableCard::GetData(unit.minionNo()), unit.minionNo());
            const int control = Entry(minionCard.unitLinkStatList(), 0, minionCard.no());
            // Minion levels start at 1 and the list at 0. A missing record here empties the line,
            // while a missing one for the next level only drops the gain.
            const auto minion = StatsAt(control, level - 1, &minionCard);
            if (!minion) throw std::runtime_error("minion stats missing");
            line.value = std::to_string(minion->attack());
            // The card can gain a level without its minions doing so; the second lookup is then
            // not needed.
            if (level < nextLevel) {
                const auto minionNext = StatsAt(control, nextLevel - 1, &minionCard);
                if (minionNext) intGain(minion->attack(), minionNext->attack());
            }
            line.match = UnitAddStatType::Attack;
            break;
        }
        case T::GearDamage:
        case T::GearBuildingDamage:
        case T::GearDamagePerSecond:
        case T::GearBuildingDamagePerSecond: {
            const bool building = type == T::GearBuildingDamage || type == T::GearBuildingDamagePerSecond;
            const bool rate = type == T::GearDamagePerSecond || type == T::GearBuildingDamagePerSecond;
            line.match = building ? UnitAddStatType::BuildingAttack : UnitAddStatType::Attack;
            // The param holds the factors for the low and the high end. With "0.5/1.5" and an
            // attack of 100 the line reads 50 ~ 150, or 25.0 ~ 75.0 for the rates at an attack
            // speed of 2.
            const auto factors = SplitNumbers<float>(param, 2);
            if (!factors) break;
            // Each end is the factor times the damage, then divided by the attack speed for the rates.
            auto ends = [&](const UnitStatData& of) {
                const float damage = static_cast<float>(building ? of.buildingAttack() : of.attack());
                auto end = [&](float factor) { return rate ? perSecond(factor * damage) : factor * damage; };
                return std::pair<float, float>{end((*factors)[0]), end((*factors)[1])};
            };
            const auto [low, high] = ends(stats);
            const std::string format = rate ? kOneDecimal : "";
            line.value = Formatted(low, format) + " ~ " + Formatted(high, format);
            if (next) {
                const auto [nextLow, nextHigh] = ends(*next);
                line.gain = RangeGain(low, high, nextLow, nextHigh, format);
            }
            break;
        }
        case T::StatusDamagePerSecond:
        case T::StatusBuildingDamagePerSecond: {
            const bool building = type == T::StatusBuildingDamagePerSecond;
            // Spreads the unit's damage over the effect's duration: 60 damage over 3 gives 20.0.
            // One duration serves both levels, so a gain here comes from the damage alone.
            const float duration = StatusRow(ParamInt(param) + tableLevel).cardInfoDurationValue();
            const float now = static_cast<float>(building ? stats.buildingAttack() : stats.attack()) / duration;
            line.value = OneDecimal(now);
            if (next) {
                const float later = static_cast<float>(building ? next->buildingAttack() : next->attack()) / duration;
                if (later > now) line.gain = GetPlusString(now, later, kOneDecimal);
            }
            line.match = building ? UnitAddStatType::BuildingAttack : UnitAddStatType::Attack;
            break;
        }
        // These entries differ only in the column they read. They leave match at NONE, so an
        // additional stat does not highlight them.
        case T::DotDamage: statusGain(&TableUnitStatusEffectData::specialDamage); break;
        case T::DotBuildingDamage: statusGain(&TableUnitStatusEffectData::specialBuildingDamage); break;
        case T::StatusDamageDecrease: statusGain(&TableUnitStatusEffectData::damageValue); break;
        case T::KnockbackPow: statusGain(&TableUnitStatusEffectData::knockbackPow); break;
        case T::StatusDurationTime:
        case T::InvokeTime:
            // The unit text is appended after statusGain has run, because only then is it known
            // whether a gain follows the value: "2 +0.5" takes the unit once, at its end.
            statusGain(type == T::InvokeTime ? &TableUnitStatusEffectData::statusEffectApplyTime
                                              : &TableUnitStatusEffectData::cardInfoDurationValue);
            (line.gain.empty() ? line.value : line.gain) += unitText;
            break;
        case T::Duration:
            line.value = QVPlayerPrefs::FloatText(stats.duration());
            if (next && next->duration() > stats.duration()) line.gain = GetPlusString(stats.duration(), next->duration(), "");
            (line.gain.empty() ? line.value : line.gain) += unitText;
            break;
        // Shows damage and hits together, as in "30 x 4", and either number may carry its own
        // gain.
        case T::SpecialUnitDamage:
        case T::SpecialBuildingDamage: {
            auto damageOf = [&](const TableUnitStatusEffectData& row) {
                return type == T::SpecialUnitDamage ? row.specialDamage() : row.specialBuildingDamage();
            };
            const int no = ParamInt(param) + tableLevel;
            const auto& row = StatusRow(no);
            // Hits a second: an effect applied at no interval is a malformed row, not a count.
            const auto hitsOf = [](const TableUnitStatusEffectData& effect) {
                if (!(effect.statusEffectApplyTime() > 0))
                    throw std::invalid_argument("status effect " + std::to_string(effect.no()) +
                                                " has no apply time");
                return 1 / effect.statusEffectApplyTime();
            };
            // An apply time of 0.25 gives 4 hits and 0.4 gives 2, as the fraction of 2.5 is cut
            // off. The check in hitsOf matters for this cast: a zero would give infinity, whose
            // conversion to int is undefined.
            const int hits = static_cast<int>(hitsOf(row));
            std::string damageGain;
            if (next) {
                const auto& nextRow = StatusRow(no + 1);
                // The gain in hits is looked at only when the damage grows. The damage gain goes
                // into the middle of the value, before the " x ", while the hit gain follows at
                // the end.
                if (damageOf(nextRow) > damageOf(row)) {
                    damageGain = GetPlusString(damageOf(row), damageOf(nextRow), "");
                    line.gain = GetPlusString(hitsOf(row), hitsOf(nextRow), "");
                }
            }
            line.value = QVPlayerPrefs::FloatText(damageOf(row)) + damageGain + " x " + std::to_string(hits);
            break;
        }
        // These entries read the card row instead of the unit's stats, so without a card the value
        // stays empty.
        case T::DeployTime:
        case T::SpawnSpeed:
            if (card) line.value = QVPlayerPrefs::FloatText(card->summonCoolTime()) + unitText;
            break;
        case T::LifeTime: line.value = std::to_string(unit.buildingLifeTime()) + unitText; break;
        case T::HitSpeed: line.value = QVPlayerPrefs::FloatText(unit.attackSpeed()) + unitText; break;
        case T::Range: line.value = QVPlayerPrefs::FloatText(unit.attackReach()); break;
        case T::TileRange: line.value = QVPlayerPrefs::FloatText(unit.strikeRange()); break;
        case T::MoveSpeed: line.value = OneDecimal(unit.moveSpeed()); break;
        // The number of units is the length of the card's unit link list, so repeated entries
        // count separately.
        case T::Count:
            if (card) line.value = std::to_string(card->unitLinkList().size());
            break;
        // The param is shown as it stands, without being parsed.
        case T::Targets:
        case T::PropertyDurationTime:
        case T::String: line.value = param; break;
        case T::SummonUnitLevel:
        case T::UnitLevel: {
            // Takes over the card's own additional stat type, so this line matches whichever stat
            // the card adds.
            if (card) line.match = card->unitAddStatType();
            const bool isSummon = type == T::SummonUnitLevel;
            // A summon entry has two parts, the unit and the info table number; the other kind
            // adds a stat control number. With a wrong count the line stays empty and the info
            // button stays hidden.
            const auto numbers = SplitNumbers<int>(param, isSummon ? 2 : 3);
            if (!numbers) break;
            const int unitNo = (*numbers)[0];
            // The unit row is required before the button is switched on, so a missing unit does
            // not leave a button without a target.
            const auto& shownUnit = Require(TableUnit::GetData(unitNo), unitNo);
            SetInfoButtonActive(true);
            _infoUnitTableData = &shownUnit;
            _infoUnitInfoTableNo = (*numbers)[1];
            int level = 0;
            std::optional<int> nextLevel;
            // A summoned unit takes its level from the card's stats. The other kind uses the
            // card's level for the info panel, but shows the level found in its own stat control's
            // row.
            if (isSummon) {
                level = stats.minionLV();
                _infoUnitLevel = _infoUnitNextLevel = level;
                if (next) {
                    _infoUnitNextLevel = next->minionLV();
                    nextLevel = next->minionLV();
                }
            } else {
                const int control = (*numbers)[2];
                // The panel gets one-based levels: table level 3 is passed as 4, and as 5 for the
                // next level.
                _infoUnitLevel = _infoUnitNextLevel = tableLevel + 1;
                const auto current = StatsAt(control, tableLevel, card);
                if (!current) throw std::runtime_error("unit stats missing");
                level = current->unitLv();
                const auto& links = Require(TableUnitStatControl::GetData(control), control).statTableLinkList();
                // At the end of the control's list there is no further level; this test keeps
                // StatsAt from throwing there, so the level is shown without a gain.
                if (next && static_cast<size_t>(tableLevel + 1) < links.size()) {
                    ++_infoUnitNextLevel;
                    if (const auto later = StatsAt(control, tableLevel + 1, card)) nextLevel = later->unitLv();
                }
            }
            // The level text depends on the unit's own rarity, not on that of the card.
            line.value = TextFormat::Format(TableUIString::GetUIString(kLevelTextString),
                                            {KROVUtil::GetCardUILevel(shownUnit.unitRarity(), level)},
                                            TextFormat::MissingArgument::Empty);
            intGain(level, nextLevel);
            break;
        }
        // A type without a case leaves the value empty, while the line keeps its name and icon.
        default: break;
    }
    return line;
}

// Restyles the line for a rarity, with NONE as the ordinary look. A template without a background
// gets no highlight at all, as the text colours are skipped with it.
void CardInfoSingleStatItem::SetAdditionalStatUI(int specialRarity) {
    if (!_backgroundSprite) return;
    const auto rarity = static_cast<SpecialRarityType>(specialRarity);
    // A rarity missing from a table falls back to its NONE entry. The tables must have one, since
    // at throws otherwise, and this runs outside the handler in SetData.
    auto lookup = [rarity](const auto& table) {
        auto it = table.find(rarity);
        return it != table.end() ? it->second : table.at(SpecialRarityType::NONE);
    };
    _backgroundSprite->spriteName = std::string(lookup(QVConst::STAT_SPECIAL_RARITY_TYPE_BACKGROUND_SPRITE_NAME));
    if (_statValue) {
        const std::string_view prefix = lookup(QVConst::STAT_SPECIAL_RARITY_TYPE_VALUE_COLOR_STRING);
        // The prefix is added to the current text, so calling this twice without a new SetText in
        // between would add it twice.
        if (!prefix.empty()) _statValue->SetText(std::string(prefix) + _statValue->text());
        _statValue->effectColor = lookup(QVConst::STAT_SPECIAL_RARITY_TYPE_VALUE_OUTLINE_COLOR).ToColor();
    }
    if (_statName) _statName->color = lookup(QVConst::STAT_SPECIAL_RARITY_TYPE_NAME_COLOR).ToColor();
}

void CardInfoSingleStatItem::SetInfoButtonActive(bool isActive) {
    if (_infoButton) _infoButton->gameObject().SetActive(isActive);
}

void CardInfoSingleStatItem::EnableTweeners(bool isEnable) {
    for (auto& tweener : _statTweeners) {
        if (!tweener) continue;
        // SetEnabled comes last, so that the requested state stands whatever the two calls before
        // it do to the tweener.
        tweener->PlayForward();
        tweener->ResetToBeginning();
        tweener->SetEnabled(isEnable);
    }
}

// Passes on the fields that the latest SetData stored, so the panel opens for the card now shown.
// The button's position goes along to tell the panel where to appear.
void CardInfoSingleStatItem::InfoButtonClick() {
    if (!_infoButtonClickAction) return;
    const engine::Vec3 position = _infoButton ? _infoButton->gameObject().position() : engine::Vec3{};
    _infoButtonClickAction(_infoUnitLevel, _infoUnitNextLevel, _infoCardTableData, _infoUnitTableData,
                           _infoUnitInfoTableNo, _isPossibleUpgrade, position);
}

// ---- CardInfoSpecialTypeItem

void CardInfoSpecialTypeItem::Initialize() {
    if (_isInitialize) return;
    _isInitialize = true;
    auto parts = TREE::GetChildList<engine::GameObject>(&gameObject());
    _background = PartOf<engine::UISprite>(parts, static_cast<int>(Parts::Background));
    _typeInfoLabel = PartOf<engine::UILabel>(parts, static_cast<int>(Parts::kLabel));
}

// Resolves the parts on first use, so a freshly created tag can be filled at once.
void CardInfoSpecialTypeItem::SetData(const std::string& typeInfo) {
    Initialize();
    if (!_typeInfoLabel) return;
    _typeInfoLabel->SetText(typeInfo);
    // The text has to be set first, because the printed size depends on it. Rounding up keeps the
    // last pixel column: a text 57.2 wide gets a label of 58. With edge offsets of -12 and 12 the
    // background then becomes 82 wide.
    if (_typeInfoLabel->overflow == engine::UILabel::Overflow::ResizeFreely)
        _typeInfoLabel->width = static_cast<int>(std::ceil(_typeInfoLabel->printedSize().x));
    // A background anchored to the label's edges takes the label's width plus its margins.
    if (_background && (_background->leftAnchorAbsolute != 0 || _background->rightAnchorAbsolute != 0))
        _background->width =
            _typeInfoLabel->width + std::abs(_background->leftAnchorAbsolute) + std::abs(_background->rightAnchorAbsolute);
}

// Follows the text only after SetData, and gives 0 while no background has been resolved.
int CardInfoSpecialTypeItem::width() const { return _background ? _background->width : 0; }

}  // namespace krov
