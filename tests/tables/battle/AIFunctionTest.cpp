/*
 * Checks how TableAIFunction splits one 94-cell row into a list of function types, a list of
 * activation types and single parameters. Parameters builds a row whose values follow from their
 * column numbers. Each test then fills slot cells on top, writes the sheet and reads it back
 * through the accessors, so a wrong column shows up as a wrong number.
 */
#include <gmock/gmock.h>

#include "framework/enums/BattleEnums.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/SocialEnums.h"
#include "tables/battle/TableAIFunction.h"
#include "tables/core/SheetRow.h"
#include "tables/core/TableFixture.h"

namespace {

using namespace krov;
using ::testing::ElementsAre;
using testsupport::Sheet;
using testsupport::SheetRow;

// The first cell of each of the 26 function slots.
constexpr int kSlotColumns[] = {1,  7,  12, 14, 19, 22, 24, 26, 28, 30, 32, 36, 38,
                                45, 49, 53, 56, 59, 65, 73, 75, 77, 80, 82, 85, 88};

class AIFunctionTest : public testsupport::TableFixture {
protected:
    // Parameters hold their column number, so each accessor shows where it reads.
    static SheetRow Parameters(int no) {
        // Slot cells are not filled here; the tests rely on them being -1 until set.
        SheetRow row(no, 94);
        for (int c : {3, 6, 9, 10, 11, 17, 35, 40, 41, 42, 67, 79, 84, 87, 90, 91}) row.Set(c, c);
        // The fraction shows that these columns are read as floats: 5.5 would not survive an
        // integer read.
        for (int c : {4, 5, 16, 18, 21, 34, 47, 51, 61, 62, 92, 93}) row.Set(c, std::to_string(c) + ".5");
        // The remainder keeps the cells between 0 and 7 because they are read as emoticon numbers.
        // Values repeat: 48 and 64 both give 0.
        for (int c : {48, 52, 55, 58, 63, 64}) row.Set(c, c % 8);
        return row;
    }
};

TEST_F(AIFunctionTest, SlotsScatteredBetweenParametersFillTwoLists) {
    SheetRow row = Parameters(1);
    // A slot is two neighbouring cells, type then activation. Slot 2 starts at column 12, so
    // column 12 gets 3 and column 13 gets 0.
    for (int slot = 0; slot < 26; ++slot) row.Set(kSlotColumns[slot], slot + 1).Set(kSlotColumns[slot] + 1, slot % 2);
    // Column 43 starts the attackable types and column 68 the five random emoji cells. The two -1
    // cells there are skipped, so 2, 8 and 5 remain, in that order.
    row.Run(43, {"1", "3"}).Run(68, {"2", "8", "-1", "5", "-1"});
    WriteSheet("tabledata/705_AIFunction", Sheet(94, {row.Line(), Parameters(2).Line()}));

    const auto& types = TableAIFunction::GetAIFunctionTypeList(1);
    // Fatal on purpose: the loop below indexes 26 entries.
    ASSERT_EQ(types.size(), 26u);
    for (int slot = 0; slot < 26; ++slot) {
        EXPECT_EQ(types[static_cast<size_t>(slot)], static_cast<AIFunctionType>(slot + 1)) << slot;
        EXPECT_EQ(TableAIFunction::GetAIFunctionActivateTypeByOrder(1, slot),
                  static_cast<AIFunctionActivateType>(slot % 2));
    }
    EXPECT_EQ(TableAIFunction::GetMiddleUnitCount(1), 3);
    EXPECT_FLOAT_EQ(TableAIFunction::GetUnitMiddleSummonPercentage(1), 5.5f);
    EXPECT_EQ(TableAIFunction::GetCastleGuardianWeightMagnification(1), 11);
    EXPECT_FLOAT_EQ(TableAIFunction::GetTileScrambleActivatePercentage(1), 18.5f);
    EXPECT_FLOAT_EQ(TableAIFunction::GetUnitMiddleSummonSpecialActivatePercentage(1), 21.5f);
    EXPECT_EQ(TableAIFunction::GetSpellCoolDownTime(1), 35);
    EXPECT_EQ(TableAIFunction::GetAggroUnitWeightValue(1), 42);
    EXPECT_THAT(TableAIFunction::GetAISpellAttackableTypeListList(1),
                ElementsAre(UnitDetailType::Tanker, UnitDetailType::BuffSpell));
    EXPECT_EQ(TableAIFunction::GetReservationStartEmojiData(1), EmoticonType::Compliment);  // 48 % 8
    EXPECT_EQ(TableAIFunction::GetReservationEndEmojiData(1), EmoticonType::Anger);         // 52 % 8
    EXPECT_FLOAT_EQ(TableAIFunction::GetSituationUnitDestroyPercentage(1), 62.5f);
    EXPECT_EQ(TableAIFunction::GetAIUnitDiminishEmojiData(1), EmoticonType::Compliment);
    EXPECT_EQ(TableAIFunction::GetRandomEmojiActivateTime(1), 67);
    EXPECT_THAT(TableAIFunction::GetRandomEmojiDataList(1),
                ElementsAre(EmoticonType::Hi, EmoticonType::Count, EmoticonType::Provocation));
    EXPECT_EQ(TableAIFunction::GetMiddleLineTotalManaCondition(1), 79);
    EXPECT_EQ(TableAIFunction::GetUnitCount(1), 84);
    EXPECT_EQ(TableAIFunction::GetTotalUnitCost(1), 87);
    EXPECT_EQ(TableAIFunction::GetWeightValue(1), 91);
    EXPECT_FLOAT_EQ(TableAIFunction::GetAttackSpellSingleHPBelow(1), 93.5f);

    // Unfilled slots add no placeholders, so a row without functions gives two empty lists.
    EXPECT_TRUE(TableAIFunction::GetAIFunctionTypeList(2).empty()) << "every slot -1";
    EXPECT_TRUE(TableAIFunction::GetAIFunctionActivateTypeList(2).empty());
}

TEST_F(AIFunctionTest, HalfFilledSlotShiftsThePairing) {
    SheetRow row = Parameters(1);
    // Slot 2 has type 3 but activation -1, and slot 3 has type 4 with activation 1. Each list
    // skips its own -1 cells, leaving two types and one activation. Index 0 therefore pairs slot
    // 2's type with slot 3's activation.
    row.Run(kSlotColumns[2], {"3", "-1"}).Run(kSlotColumns[3], {"4", "1"});
    WriteSheet("tabledata/705_AIFunction", Sheet(94, {row.Line()}));
    EXPECT_THAT(TableAIFunction::GetAIFunctionTypeList(1),
                ElementsAre(AIFunctionType::UnitTileScramble, AIFunctionType::UnitMiddleSummonSpecial));
    EXPECT_THAT(TableAIFunction::GetAIFunctionActivateTypeList(1), ElementsAre(AIFunctionActivateType::Activate));
}

}  // namespace
