/*
 * Chooses the levels used in battle from a rule row: one switch maps card rarity to a revision
 * column, the other maps a lane. Both first ask the same activation test, and both fall back to
 * the caller's level for an unlisted value.
 */
#include "tables/battle/TableBattleRule.h"

#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/LineType.h"

namespace krov {

KROV_TABLE_DEFINE(BattleRule, "tabledata/250_BattleRule")

namespace {

bool RevisionsActive(const TableBattleRuleData& rule) {
    return rule.battleRevisionActivateType() == BattleRevisionActivateType::Activate;
}

}  // namespace

int RevisedCardLevel(const TableBattleRuleData& rule, CardRarity rarity, int ownLevel) {
    if (!RevisionsActive(rule)) return ownLevel;
    // A revision replaces the level and is not added to it: a rare card of level 9 under a
    // revision of 5 plays at 5, and a revision of 0 gives 0.
    switch (rarity) {
        case CardRarity::Normal: return rule.normalCardLvRevision();
        case CardRarity::Rare: return rule.rareCardLvRevision();
        case CardRarity::Unique: return rule.uniqueCardLvRevision();
        case CardRarity::Hero: return rule.heroCardLvRevision();
        case CardRarity::Legend: return rule.legendCardLvRevision();
        default: return ownLevel;
    }
}

int RevisedPlacementLevel(const TableBattleRuleData& rule, LineType lane, int playerLevel) {
    if (!RevisionsActive(rule)) return playerLevel;
    switch (lane) {
        case LineType::Middle: return rule.castleLvRevision();
        case LineType::Top:
        case LineType::Bottom: return rule.guardianLvRevision();
        default: return playerLevel;
    }
}

}  // namespace krov
