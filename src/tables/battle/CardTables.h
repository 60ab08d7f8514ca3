/*
 * Declares the card table as a single column list that is expanded into the row type and its
 * accessors. Each entry gives a kind, a value type where the kind needs one, the member name and
 * the column name. Callers reach cards through the table class's static methods and read a row
 * through accessors named after the members, such as `row->rarity()`. Links to units, specials and
 * info pages are plain row numbers, so following one takes a further lookup in the table
 * concerned.
 */
#pragma once

#include <string>
#include <vector>

#include "tables/core/Table.h"

namespace krov {

// The fixed `int` underlying type makes these enums complete without their enumerators, so a row
// can hold them by value. Code that names an enumerator, such as `CardPublicType::Open`, must
// include the defining header, and that definition has to keep `int` or the two declarations
// conflict.
enum class CardDifferentiateType : int;
enum class CardFrameType : int;
enum class CardPublicType : int;
// Other table headers declare this enum too; repeating the declaration is legal as long as the
// underlying type agrees.
enum class CardRarity : int;
enum class IPType : int;
enum class SpecialRarityType : int;
enum class SummonRangeActivateType : int;
enum class UnitAddStatType : int;
enum class UnitLocationType : int;
enum class UnitSummonType : int;

// "tabledata/51_Card": every card a player can own and play, with the up to
// twelve objects one play spawns (unit row, mana given back on removal,
// stat-control row; the three lists are indexed together).
#define KROV_TABLE_Card(X)                                                              \
    X(TEXT, name, Name)                                                                 \
    X(SCALAR, UnitSummonType, unitSummonType, UnitSummonType)                           \
    X(SCALAR, IPType, iPType, IPType)                                                   \
    X(SCALAR, CardPublicType, cardPublicType, CardPublicType)                           \
    X(SCALAR, CardRarity, rarity, Rarity)                                               \
    X(SCALAR, int, cardChangeTime, CardChangeTime)                                      \
    X(SCALAR, UnitLocationType, unitLocationType, UnitLocationType)                     \
    X(SCALAR, float, summonCoolTime, SummonCoolTime)                                    \
    X(SCALAR, int, summonCost, SummonCost)                                              \
    X(SCALAR, int, cardSpecialLink, CardSpecialLink)                                    \
    X(SCALAR, int, cardSlotSpecialLink, CardSlotSpecialLink)                            \
    X(SCALAR, SpecialRarityType, specialRarityType, SpecialRarityType)                  \
    X(SCALAR, UnitAddStatType, unitAddStatType, UnitAddStatType)                        \
    X(SCALAR, int, unitAddStatValue, UnitAddStatValue)                                  \
    X(SCALAR, SummonRangeActivateType, summonRangeActivateType, SummonRangeActivateType) \
    X(SCALAR, float, summonRangeValue, SummonRangeValue)                                \
    X(GROUP, 12, 3)                                                                     \
    X(LIST, int, unitLinkList, UnitLink, 12)                                            \
    X(LIST, float, returnManaList, ReturnMana, 12)                                      \
    X(LIST, int, unitLinkStatList, UnitLinkStat, 12)                                    \
    X(SCALAR, CardFrameType, cardFrame, CardFrame)                                      \
    X(SCALAR, CardDifferentiateType, cardDifferentiateType, CardDifferentiateType)      \
    X(SCALAR, std::string, thumbnailResourceRoute, ThumbnailResourceRoute)              \
    X(SCALAR, std::string, thumbnailResourceName, ThumbnailResourceName)                \
    X(SCALAR, std::string, subThumbnailResourceName, SubThumbnailResourceName)          \
    X(SCALAR, std::string, illustrationResourceName, IllustrationResourceName)          \
    X(SCALAR, int, unitInfo, UnitInfo)                                                  \
    X(TEXT, simpleDescription, SimpleDescription)                                       \
    X(SCALAR, int, unitFeatureLink, UnitFeatureLink)                                    \
    X(SCALAR, std::string, skillIconRoute, SkillIconRoute)                              \
    X(SCALAR, std::string, skillIconlResourceName, SkillIconlResourceName)              \
    X(TEXT, skillName, SkillName)                                                       \
    X(TEXT, skillDescription, SkillDescription)                                         \
    X(SCALAR, std::string, preStartUnitSound, preStartUnitSound)                        \
    X(SCALAR, float, preStartUnitDelayTime, preStartUnitDelayTime)                      \
    X(SCALAR, std::string, startUnitSound, StartUnitSound)                              \
    X(SCALAR, float, startUnitDelayTime, StartUnitDelayTime)                            \
    X(SCALAR, std::string, preStartEffectSound, preStartEffectSound)                    \
    X(SCALAR, float, preStartEffectDelayTime, preStartEffectDelayTime)                  \
    X(SCALAR, std::string, startEffectSound, StartEffectSound)                          \
    X(SCALAR, float, startEffectDelayTime, StartEffectDelayTime)
// The column list above must be defined before this line uses it. Counting `name` as column 1,
// sixteen columns precede the spawn group, whose 12 x 3 columns are interleaved: object i has its
// unit in column 17 + 3i, its mana in 18 + 3i and its stat row in 19 + 3i. Object 0 thus takes
// columns 17 to 19 and object 11 takes 50 to 52, with `cardFrame` next at 53.
KROV_TABLE_ROW(Card)

class TableCard : public TableBase<TableCard, TableCardData> {
public:
    // The table names no missing-row policy, so it takes the default, under which a number without
    // a row fails the caller instead of giving an empty answer.
    KROV_TABLE_ACCESSORS(Card)
    TableCard();

    // The public cards (Open) of exactly that summon type, in file order; a
    // new list on every call. All matches no card.
    static std::vector<const TableCardData*> GetOpenedCardTableDataListByUnitSummonType(UnitSummonType unitSummonType);
};

}  // namespace krov
