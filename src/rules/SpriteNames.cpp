// Sprite and texture names of card types, stats, series, kingdom ranks,
// arenas and card frames.

#include "rules/SpriteNames.h"

#include "framework/QVConst.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServiceEnums.h"
#include "framework/enums/SocialEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "rules/RuleSupport.h"
#include "tables/battle/CardTables.h"
#include "tables/battle/LadderTables.h"
#include "tables/battle/UnitTables.h"
#include "tables/core/TableErrors.h"

namespace krov {

// Every summon type except Unit is settled by the switch alone and never looks at the unit list.
// Unit goes on to combine the movement of the first unit with the reach of all listed units, and a
// null or empty list there gives an empty name.
std::string KROVUtil::GetUnitTypeIconSpriteName(UnitSummonType unitSummonType, const std::vector<int>* unitTableNoList) {
    switch (unitSummonType) {
        case UnitSummonType::Unit: break;
        case UnitSummonType::Camp: return std::string(QVConst::UNIT_TYPE_CASTLE_IMG_NAME);
        case UnitSummonType::Guardian: return std::string(QVConst::UNIT_TYPE_GUARDIAN_IMG_NAME);
        case UnitSummonType::Spell: return std::string(QVConst::UNIT_TYPE_SPELL_IMG_NAME);
        case UnitSummonType::Building: return std::string(QVConst::UNIT_TYPE_BUILDING_IMG_NAME);
        default: return {};
    }
    if (!unitTableNoList || unitTableNoList->empty()) return {};

    // A first unit without a row has no movement of its own: the column
    // accessor has logged it, and the card shows as neither ground nor flying.
    FlyingType movement = FlyingType::NONE;
    try {
        movement = TableUnit::GetFlyingType(unitTableNoList->front());
    } catch (const TableKeyError&) {
    }
    bool hasRanged = false;
    bool hasMelee = false;
    // Numbers without a unit row are skipped. A reach equal to UNIT_RANGER_REACH_VALUE already
    // counts as ranged, and one ranged plus one melee unit is enough for the mixed sprite.
    for (int unitNo : *unitTableNoList) {
        const auto* unit = TableUnit::GetData(unitNo);
        if (!unit) continue;
        (unit->attackReach() >= QVConst::UNIT_RANGER_REACH_VALUE ? hasRanged : hasMelee) = true;
    }
    // Only Ground selects the ground sprites; any other movement value takes the air set.
    const bool ground = movement == FlyingType::Ground;
    if (hasRanged && hasMelee)
        return std::string(ground ? QVConst::UNIT_TYPE_UNIT_GROUND_IMG_MIXED : QVConst::UNIT_TYPE_UNIT_AIR_IMG_MIXED);
    if (hasRanged)
        return std::string(ground ? QVConst::UNIT_TYPE_UNIT_GROUND_IMG_RANGER_NAME
                                  : QVConst::UNIT_TYPE_UNIT_AIR_IMG_RANGER_NAME);
    // Also the answer when none of the listed units has a row, since both flags are then still
    // false.
    return std::string(ground ? QVConst::UNIT_TYPE_UNIT_GROUND_IMG_MELEE_NAME : QVConst::UNIT_TYPE_UNIT_AIR_IMG_MELEE_NAME);
}

// The stat value is a percentage around 100 and the name carries the difference: 130 ends in "30",
// 80 in "-20". A value of 0 means no stat, and a type without an entry in the icon map also gives
// an empty name.
std::string KROVUtil::GetUnitAdditionalStatWithValueSpriteName(UnitAddStatType unitAddStatType, int unitAddStatValue) {
    if (unitAddStatType == UnitAddStatType::NONE || unitAddStatValue == 0) return {};
    const auto entry = QVConst::UNIT_ADDITIONAL_STAT_ICON_WITH_VALUE.find(unitAddStatType);
    if (entry == QVConst::UNIT_ADDITIONAL_STAT_ICON_WITH_VALUE.end()) return {};
    return std::string(entry->second) + std::to_string(unitAddStatValue - 100);
}

// The name is built from the enumerator's own text, so renaming an enumerator changes which sprite
// is asked for.
std::string KROVUtil::GetIPTypeLogoSpriteName(IPType ipType) { return rules::ToLower(EnumName(ipType)) + "_logo"; }

// A tier without a row gives an empty name and logs nothing here, unlike GetArenaIconTexturePath.
std::string KROVUtil::GetIPLogoSpriteNameByTier(LadderTier tier) {
    const auto* row = TableLadderTier::GetData(static_cast<int>(tier));
    return row ? row->lobbyResourceIPIcon() : std::string();
}

std::string KROVUtil::GetKingdomMemberTypeLogoSpriteName(KingdomMemberType memberType) {
    return "kingdom_position_" + rules::ToLower(EnumName(memberType));
}

// isInLeague decides both whose row is read and which file is named: the league tier's own map, or
// the fixed icon under the ladder tier's route. Route and name are joined as they stand, so the
// route column has to end in its own separator.
std::string KROVUtil::GetArenaIconTexturePath(LadderTier ladderTier, LadderTier leagueTier, bool isInLeague) {
    const LadderTier tier = isInLeague ? leagueTier : ladderTier;
    const auto* row = TableLadderTier::GetData(static_cast<int>(tier));
    if (!row) {
        rules::LogRuleError("GetArenaIconTexturePath", "ladderTierData is null. tier= " + EnumName(tier));
        return {};
    }
    return row->dioramaMapResourceRoute() + (isInLeague ? row->dioramaMapResourceName() : "non_challenge_icon");
}

std::string KROVUtil::GetIPTypeBackgroundTexturePath(IPType ipType, bool isCastleGuardian) {
    return std::string(QVConst::SPECIAL_BACKGROUND_PATH_PREFIX) + rules::ToLower(EnumName(ipType)) +
           (isCastleGuardian ? "_castle" : "");
}

// For cards other than Camp and Guardian the postfix is the lower-case rarity, and
// isAppendSpecialRarity has no effect. A Limited Guardian with the flag set gives
// "costume_guardian_limited"; without the flag it stays "costume_guardian".
std::string KROVUtil::GetCardFramePostfix(const TableCardData* cardTableData, bool isAppendSpecialRarity) {
    if (!cardTableData) return {};
    const UnitSummonType type = cardTableData->unitSummonType();
    if (type != UnitSummonType::Camp && type != UnitSummonType::Guardian)
        return rules::ToLower(EnumName(cardTableData->rarity()));
    std::string postfix = type == UnitSummonType::Camp ? "costume" : "costume_guardian";
    if (isAppendSpecialRarity) {
        if (cardTableData->specialRarityType() == SpecialRarityType::Special) postfix += "_special";
        if (cardTableData->specialRarityType() == SpecialRarityType::Limited) postfix += "_limited";
    }
    return postfix;
}

}  // namespace krov
