/*
 * Checks two stores that build a record once and then hand out the same object. The stat store
 * combines a stat row with a card's adjustment and caches the result under an encoded key; its
 * fixture writes small sheets with one card per adjustment case. The controller store copies
 * animation timings out of a unit view, filed by key and summon type; UnitView builds those views.
 * Clearing a store makes it forget its records, and input that cannot be encoded or does not fit
 * is logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/enums/BattleEnums.h"
#include "framework/enums/UnitSummonType.h"
#include "state/StorageUnit.h"
#include "state/StorageUnitStat.h"
#include "state/records/battleobjects/UnitControllerData.h"
#include "state/records/battleobjects/UnitStatData.h"
#include "state/records/battleobjects/UnitViewTiming.h"
#include "tables/battle/CardTables.h"
#include "tables/indexes/IndexedTableFixture.h"

namespace {

using krov::BulletMoveType;
using krov::StorageUnit;
using krov::StorageUnitStat;
using krov::UnitAddStatType;
using krov::UnitSummonType;
using krov::UnitViewTiming;
using testing::ElementsAre;

// Shared by CardLine and the header built in the fixture, which writes "no" and then c1 to c73.
// Both must give the same number of columns.
constexpr int kCardColumns = 74;

// Card `no` with the add-stat type and value in columns 13 and 14; its texts are UI strings 100 to 103.
std::string CardLine(int no, int addStatType, int addStatValue) {
    // Cells start as "0", and the groups below then overwrite the columns that need something
    // else, so a later assignment wins over an earlier one.
    std::vector<std::string> cells(kCardColumns, "0");
    cells[0] = std::to_string(no);
    // Covers columns 17 to 52; the upper bound 53 is exclusive.
    for (int c = 17; c < 17 + 36; ++c) cells[static_cast<size_t>(c)] = "-1";
    for (int c : {55, 56, 57, 58, 62, 63, 66, 68, 70, 72}) cells[static_cast<size_t>(c)] = "text";
    cells[1] = "100";
    cells[60] = "101";
    cells[64] = "102";
    cells[65] = "103";
    cells[13] = std::to_string(addStatType);
    cells[14] = std::to_string(addStatValue);
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line + "\n";
}

// The sheets are written in the constructor, before a test body looks up a card or a stat row. The
// store is a plain member, and since a new fixture object is made for each test, its cache starts
// empty.
class StorageUnitStatTest : public testsupport::IndexedTableFixture {
protected:
    StorageUnitStatTest() {
        // Rows 100 to 103 have to exist here because each line from CardLine refers to them in
        // columns 1, 60, 64 and 65.
        WriteSheet("tabledata/1001_UIString", "no\ttext\n100\ta\n101\tb\n102\tc\n103\td\n");
        WriteSheet("tabledatalocalize/1001_UIString_KOR", "no\ttext\n100\ta\n101\tb\n102\tc\n103\td\n");
        WriteSheet("tabledata/111_UnitStat",
                   "no\tlv\thp\tatk\tbatk\tshield\tminion\tduration\n"
                   "5\t1\t120\t33\t10\t0\t0\t0\n6\t2\t150\t40\t12\t0\t0\t0\n");
        std::string cards = "no";
        for (int c = 1; c < kCardColumns; ++c) cards += "\tc" + std::to_string(c);
        // Card 1 has a value but no type, card 2 a type with value 0, and card 3 a usable 150. The
        // other three cannot be encoded: card 4's value reaches the key multiplier, card 5's is
        // negative, and card 6's type is too large.
        cards += "\n" + CardLine(1, 0, 55) + CardLine(2, 1, 0) + CardLine(3, 2, 150) + CardLine(4, 2, 10'000'000) +
                 CardLine(5, 3, -20) + CardLine(6, 300, 150);
        WriteSheet("tabledata/51_Card", cards);
    }
    static const krov::TableCardData* Card(int no) { return krov::TableCard::GetData(no); }

    StorageUnitStat store;
};

// The key is type * 10,000,000 + value, so Attack (2) with 150 gives 20,000,150. Values stay below
// the multiplier to keep types apart: the largest ShieldHP key, 49,999,999, ends just under the
// range of type 5.
TEST_F(StorageUnitStatTest, AddStatKeyEncodesTypeAndValue) {
    EXPECT_EQ(StorageUnitStat::GetUnitAddStatKey(UnitAddStatType::NONE, 0), 0);
    EXPECT_EQ(StorageUnitStat::GetUnitAddStatKey(UnitAddStatType::BaseHp, 0), 10'000'000);
    EXPECT_EQ(StorageUnitStat::GetUnitAddStatKey(UnitAddStatType::Attack, 150), 20'000'150);
    EXPECT_EQ(StorageUnitStat::GetUnitAddStatKey(UnitAddStatType::ShieldHP, 9'999'999), 49'999'999);
    // The last type that fits a 32-bit int: 2,140,000,001 is below 2,147,483,647, while type 215
    // would need 2,150,000,001.
    EXPECT_EQ(StorageUnitStat::GetUnitAddStatKey(static_cast<UnitAddStatType>(214), 1), 2'140'000'001);
    engine::LogCapture log;
    // Let through, this would give 30,000,000, the same key as type 3 with value 0. The refusal
    // returns 0, which is also the key for no adjustment.
    EXPECT_EQ(StorageUnitStat::GetUnitAddStatKey(UnitAddStatType::Attack, 10'000'000), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[StorageUnitStat] GetUnitAddStatKey, unitStatMultiplyValue over MULTIPLY_VALUE_FOR_KEY"));
    // A type far off the sheet's range would overflow the key.
    for (int type : {215, 300, -215}) {
        log.Clear();
        EXPECT_EQ(StorageUnitStat::GetUnitAddStatKey(static_cast<UnitAddStatType>(type), 1), 0) << type;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "[StorageUnitStat] GetUnitAddStatKey, unitAddStatType out of range. type=" +
                                     std::to_string(type)));
    }
}

TEST_F(StorageUnitStatTest, EachRowAndAdjustmentIsBuiltOnceAndShared) {
    const auto plain = store.GetUnitStatData(5, nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->baseHp(), 120);
    EXPECT_EQ(store.GetUnitStatData(5, nullptr), plain);
    EXPECT_EQ(store.GetUnitStatData(5, Card(1)), plain) << "a card without a type is not adjusted, whatever its value";

    const auto noHp = store.GetUnitStatData(5, Card(2));
    EXPECT_NE(noHp, plain);
    // A value of 0 with a type is a real adjustment, 0 percent of 120, and has its own key
    // 10,000,000. It must not be taken for a card without an adjustment.
    EXPECT_EQ(noHp->baseHp(), 0);

    const auto strong = store.GetUnitStatData(5, Card(3));
    // 33 * 150 / 100 is 49.5 and the fraction is dropped. The type picks the one stat to scale, so
    // base hp and building attack keep the row's values.
    EXPECT_EQ(strong->attack(), 49);
    EXPECT_EQ(strong->baseHp(), 120);
    EXPECT_EQ(strong->buildingAttack(), 10);
    EXPECT_EQ(store.GetUnitStatData(5, Card(3)), strong);
    EXPECT_EQ(store.GetUnitStatData(6, Card(3))->attack(), 60) << "another row, another record";

    store.ClearData();
    // A different pointer shows that the row was built again after the clearing and not served
    // from the cache.
    EXPECT_NE(store.GetUnitStatData(5, nullptr), plain);
}

TEST_F(StorageUnitStatTest, UnencodableAdjustmentsGetTheUnadjustedStats) {
    engine::LogCapture log;
    const auto large = store.GetUnitStatData(5, Card(4));
    // This call is the first to fill key 0 for row 5, so it matters that the card's value is
    // dropped along with its key. Were the stats still scaled, the later request without a card
    // would receive them from the cache.
    EXPECT_EQ(large->attack(), 33);
    EXPECT_TRUE(log.Contains("[StorageUnitStat] GetUnitAddStatKey, unitStatMultiplyValue over MULTIPLY_VALUE_FOR_KEY"));
    EXPECT_EQ(store.GetUnitStatData(5, nullptr), large) << "key 0 holds only unadjusted stats";

    log.Clear();
    const auto negative = store.GetUnitStatData(5, Card(5));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[StorageUnitStat] GetUnitStatData, unitStatMultiplyValue is lower than 0"));
    // The negative value is caught in GetUnitStatData itself, as the message shows, and ends at
    // the same shared record as the two refusals made by the key function.
    EXPECT_EQ(negative, large);
    EXPECT_EQ(negative->buildingAttack(), 10);

    log.Clear();
    const auto farOff = store.GetUnitStatData(5, Card(6));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[StorageUnitStat] GetUnitAddStatKey, unitAddStatType out of range. type=300"));
    EXPECT_EQ(farOff, large);
}

// The missing row is reported even though the card is valid. The static builder has its own null
// check because it can be called without the lookup.
TEST_F(StorageUnitStatTest, MissingRowIsLogged) {
    engine::LogCapture log;
    EXPECT_EQ(store.GetUnitStatData(99, Card(3)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[StorageUnitStat] GetUnitStatData, unitStatTableData is null. tableNo=99"));
    EXPECT_EQ(StorageUnitStat::CreateUnitStatData(nullptr, UnitAddStatType::NONE, 0), nullptr);
    EXPECT_TRUE(log.Contains("[StorageUnitStat] CreateUnitStatData, unitStatTableData is null"));
}

// The times differ from one another so that a field copied from the wrong source shows up. The
// attack time is a parameter because it tells two views apart when both are added under one key.
UnitViewTiming UnitView(float attackAnimationTime) {
    UnitViewTiming view;
    // Has to come first: the reference taken next points into this object.
    view.hitPointObject.emplace();
    auto& attack = view.hitPointObject->attackAnimationData;
    attack.animationPlayTime = attackAnimationTime;
    attack.attackTriggerTime = 0.25f;
    attack.damageTriggerTime = 0.5f;
    attack.multiAttackTriggerTimeList->assign({0.25f, 0.75f});
    attack.bulletOriginObjectList = {{BulletMoveType::Forward}, {BulletMoveType::Laser}};
    view.hitPointObject->specialAnimationData.animationPlayTime = 2.0f;
    view.hitPointObject->specialAnimationData.bulletOriginObjectList = {{BulletMoveType::ForwardWithDirection}};
    view.hitPointObject->fusionDestroyAnimationTime = 0.9f;
    return view;
}

class StorageUnitTest : public testsupport::EngineFixture {
protected:
    StorageUnit store;
};

TEST_F(StorageUnitTest, UnitViewTimingsAreCopiedOnce) {
    const UnitViewTiming view = UnitView(1.0f);
    store.AddUnitControllerData(UnitSummonType::Unit, 7, view);
    // Units and buildings share one key space, so this second view for key 7 is ignored and the
    // attack time stays 1.0, not 3.0. The spell added afterwards under the same key must not
    // disturb the unit either.
    store.AddUnitControllerData(UnitSummonType::Building, 7, UnitView(3.0f));
    UnitViewTiming spell;
    spell.rangeSpell.emplace();
    store.AddUnitControllerData(UnitSummonType::Spell, 7, spell);

    const auto data = store.GetUnitControllerData(7);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->attackAnimationTime(), 1.0f) << "the first view wins";
    EXPECT_FLOAT_EQ(data->attackTriggerTime(), 0.25f);
    EXPECT_FLOAT_EQ(data->attackDamageTriggerTime(), 0.5f);
    EXPECT_FLOAT_EQ(data->specialAnimationTime(), 2.0f);
    EXPECT_FLOAT_EQ(data->fusionDestroyAnimationTime(), 0.9f);
    // Compares the list pointers, not the numbers: the record refers to the view's list without
    // duplicating it.
    EXPECT_EQ(data->attackMultiTriggerTimeList(), view.hitPointObject->attackAnimationData.multiAttackTriggerTimeList)
        << "the template's own list";
    EXPECT_THAT(data->attackBulletMoveTypeList(), ElementsAre(BulletMoveType::Forward, BulletMoveType::Laser));
    EXPECT_THAT(data->specialBulletMoveTypeList(), ElementsAre(BulletMoveType::ForwardWithDirection));
    EXPECT_FALSE(data->addCampData());
    EXPECT_EQ(store.GetUnitControllerData(7), data);
    EXPECT_TRUE(store.HasControllerData(7));
}

TEST_F(StorageUnitTest, CampsCarryTheirAwakeningAndSpellsTheirTriggers) {
    UnitViewTiming camp = UnitView(1.0f);
    // A camp needs both parts, the hit point object from UnitView and this awakening time. Without
    // the second it is refused, as the mismatch test shows.
    camp.camp = UnitViewTiming::CampView{1.5f};
    store.AddUnitControllerData(UnitSummonType::Camp, 16, camp);
    ASSERT_TRUE(store.GetUnitControllerData(16)->addCampData());
    EXPECT_FLOAT_EQ(store.GetUnitControllerData(16)->addCampData()->awakePlayTime(), 1.5f);

    UnitViewTiming spell;
    spell.rangeSpell = UnitViewTiming::RangeSpellView{0.1, std::make_shared<std::vector<float>>(2, 0.5f)};
    store.AddUnitControllerData(UnitSummonType::Spell, 9, spell);
    const auto spellData = store.GetSpellControllerData(9);
    ASSERT_TRUE(spellData);
    // Exact comparison is fine here, because 0.1 converted to float is the same value as 0.1f.
    EXPECT_EQ(spellData->attackTriggerTime(), 0.1f);
    EXPECT_EQ(spellData->attackMultiTriggerTimeList(), spell.rangeSpell->attackMultiTriggerTimeList);

    store.ClearData();
    EXPECT_FALSE(store.HasControllerData(16));
    EXPECT_FALSE(store.HasControllerData(9));
}

TEST_F(StorageUnitTest, MissingAndMismatchedViewsAreLogged) {
    engine::LogCapture log;
    store.AddUnitControllerData(UnitSummonType::Camp, 1, UnitView(1.0f));  // a camp without its awakening
    store.AddUnitControllerData(UnitSummonType::Spell, 2, UnitView(1.0f));
    store.AddUnitControllerData(UnitSummonType::NONE, 3, UnitView(1.0f));
    store.AddUnitControllerData(UnitSummonType::All, 4, UnitView(1.0f));
    for (int key : {1, 2, 3, 4}) EXPECT_FALSE(store.HasControllerData(key)) << key;
    // Two and not four: the camp without an awakening and the spell without a range part are
    // logged as misfits, while the types NONE and All store nothing and do not write this message.
    EXPECT_EQ(log.Count("[StorageUnit] AddUnitControllerData, the view does not fit its summon type."), 2);

    EXPECT_EQ(store.GetUnitControllerData(5), nullptr);
    EXPECT_TRUE(log.Contains("[StorageUnit] GetUnitContollerData, _unitControllerDataList not conatin key. key= 5"));
    EXPECT_EQ(store.GetSpellControllerData(6), nullptr);
    EXPECT_TRUE(log.Contains("[StorageUnit] GetSpellControllerData, _spellControllerDataList not contain key. key= 6"));
}

}  // namespace
