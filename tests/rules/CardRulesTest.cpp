/*
 * Runs the card, refund and level-up rules against small table sheets written by the fixture, so
 * an expected number can be worked out from the cells by hand. A test replaces the sheets it wants
 * to differ, installs a state source when a rule asks about the player, calls the rule and
 * compares the answer, often with the log line as well. The state source is global: installing one
 * replaces the whole of the previous one, and the fixture clears it before and after a test. A log
 * capture has to exist before the call whose line it should hold.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/enums/CardEnums.h"
#include "framework/enums/WealthType.h"
#include "rules/CardRules.h"
#include "rules/RuleSupport.h"
#include "rules/RulesFixture.h"
#include "tables/battle/CardTables.h"
#include "tables/indexes/TableCustomDataManager.h"

namespace {

namespace KROVUtil = krov::KROVUtil;
using krov::WealthType;
using krov::rules::CardView;
using testsupport::SheetRow;

// Cards 101 (normal), 102 (rare), 103 (unique, without cost rows). The
// normal rarity tops out at level 5 with 50 copies; experience per level
// 2, 4, 10, 20.
class CardRulesTest : public testsupport::RulesFixture {
protected:
    CardRulesTest() {
        WriteUIStrings({{761, "Gold is full"}, {762, "Candy is full"}});
        // This text is what the refund test finds in its popup when no usable refund row exists,
        // so both sheets have to be there for that case.
        WriteSheet("tabledata/1003_MainServerError", "no\terrorCode\tmessage\n1\t1\tUnknown error\n");
        WriteSheet("tabledatalocalize/1003_MainServerError_KOR", "no\tmessage\n1\tUnknown error\n");
        // Cell 5 of a card row holds the rarity. It links the card to the cost, start level,
        // kingdom and refund rows, so changing it here moves a card to other expectations in many
        // tests.
        WriteRows("tabledata/51_Card", 74,
                  {SheetRow(101, 74).Set(2, 1).Set(5, 1).Line(), SheetRow(102, 74).Set(2, 1).Set(5, 2).Line(),
                   SheetRow(103, 74).Set(2, 1).Set(5, 3).Line()});
        WriteRows("tabledata/52_CardExp", 16, {SheetRow(1, 16).Run(1, {"2", "4", "10", "20"}).Line()});
        // Cell 1 is the rarity, cell 2 its top level, cell 3 the copies held at the top, and the
        // upgrade costs run from cell 5. The rare row has a single cost and a top level of 8,
        // which lets tests step past the end of both lists.
        WriteRows("tabledata/53_CardUpgradeCost", 35,
                  {SheetRow(1, 35).Set(1, 1).Set(2, 5).Set(3, 50).Set(4, 0).Run(5, {"100", "200", "400", "800"}).Line(),
                   SheetRow(2, 35).Set(1, 2).Set(2, 8).Set(3, 30).Set(4, 0).Run(5, {"100"}).Line()});
        // Rarity 1 starts at 0 and rarity 2 at 2. The other rarities have no row, which the
        // shown-level tests rely on for their fallback.
        WriteRows("tabledata/59_RarityStartLv", 2, {"1\t0\n", "2\t2\n"});
        // Kingdom card costs: 4 the gauge at the top, copies per level from 6, points per level from 26.
        WriteRows("tabledata/512_KingdomUpgradeCost", 66,
                  {SheetRow(1, 66).Set(1, 1).Set(2, 0).Set(3, 0).Set(4, 40).Set(5, 0).Run(6, {"3", "6"}).Run(26, {"30", "60"}).Line()});
        krov::rules::SetStateSource({});
    }
    // Some tests install lambdas that hold references to their own local variables. Those
    // variables are gone once the test body ends, so the source must not outlive the test.
    ~CardRulesTest() override {
        krov::rules::SetStateSource({});
        krov::TableCustomDataManager::ClearTableCustomDataList();
    }

    // Builds the view the rules take, in the order row, level, top level, copies. The top level
    // given here is separate from the one in the cost row: it stays 5 for a rare card unless
    // passed, although the rare cost row says 8.
    static std::optional<CardView> Card(int cardNo, int level, int quantity, int maxLevel = 5) {
        return CardView{krov::TableCard::GetData(cardNo), level, maxLevel, quantity};
    }
    // Kingdom levels 1, 2, ... needing the experience given (cell 2 of each
    // row), with the top level given.
    void UseKingdomLevels(std::initializer_list<int> experience, int topLevel) {
        // Rows are numbered from 1 in the order of the list, so {0, 100, 200} makes kingdom levels
        // 1 to 3. A top level above the length of the list leaves levels without a row.
        std::string sheet = testsupport::Sheet(30, {});
        int level = 0;
        for (int exp : experience) sheet += SheetRow(++level, 30).Set(1, 1).Set(2, exp).Line();
        WriteSheet("tabledata/511_KingdomInfo", sheet);
        krov::rules::StateSource source;
        // The top level is captured by value because the source stays installed after this helper
        // has returned.
        source.kingdomMaxLevel = [topLevel] { return std::optional<int>(topLevel); };
        krov::rules::SetStateSource(source);
    }
};

// A stored level L reads entry L-1 of its list. With 2, 4, 10, 20, level 1 gives 2 and level 4
// gives 20; level 5 would need a fifth entry and level 0 an entry before the first, so both give 0
// instead of reading outside the list.
TEST_F(CardRulesTest, NextLevelExperienceAndCostReadTheEntryOfTheStoredLevel) {
    EXPECT_EQ(krov::rules::NextLevelCardExp(Card(101, 1, 0)), 2);
    EXPECT_EQ(krov::rules::NextLevelCardExp(Card(101, 4, 0)), 20) << "a list of exactly L entries gives entry L-1";
    engine::LogCapture log;
    EXPECT_EQ(krov::rules::NextLevelCardExp(Card(101, 5, 0)), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetNextLevelCardExp, unitExpTableData.nextLevelExpList is not enough"));
    EXPECT_EQ(krov::rules::NextLevelCardExp(Card(101, 0, 0)), 0) << "a stored level of 0 is not enough";
    EXPECT_EQ(krov::rules::NextLevelCardExp(std::nullopt), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetNextLevelCardExp, cardData is null"));

    // Level 3 reads the third cost, 400. The rare row holds one cost, so level 2 is already past
    // its end, and the unique rarity has no row; both answer 0 but log different reasons.
    EXPECT_EQ(krov::rules::NextLevelCardUpgradeCost(Card(101, 3, 0)), 400);
    EXPECT_EQ(krov::rules::NextLevelCardUpgradeCost(Card(102, 2, 0)), 0);
    EXPECT_TRUE(log.Contains("upgradeCostTableData.nextUpgradeCostList is not enough"));
    EXPECT_EQ(krov::rules::NextLevelCardUpgradeCost(Card(103, 1, 0)), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetNextLevelCardUpgradeCost, upgradeCostTableData is null"));
}

// Below the top the gauge is the experience of the stored level, so level 2 gives 4. The remaining
// copies are the entries from the stored level up to the top plus the 50 held there, less the
// copies already owned. At level 5 no entry is left to add, which makes 50 - 20 = 30.
TEST_F(CardRulesTest, GaugeAndRemainingCopiesUpToTheTopLevel) {
    EXPECT_EQ(krov::rules::CardGaugeMaxValue(Card(101, 2, 0)), 4);
    EXPECT_EQ(krov::rules::CardGaugeMaxValue(Card(101, 5, 0)), 50) << "at the top the gauge holds maxCardValue";
    EXPECT_EQ(krov::rules::RemainingCardCountToMaximum(Card(101, 3, 6)), 74) << "50 + 10 + 20 - 6";
    EXPECT_EQ(krov::rules::RemainingCardCountToMaximum(Card(101, 5, 20)), 30);
    // The limit is exclusive: at the top level 49 copies leave room for one more, 50 do not, and a
    // card already past the limit at 51 is refused as well.
    EXPECT_FALSE(krov::rules::AbleToGetCard(Card(101, 5, 50)));
    EXPECT_FALSE(krov::rules::AbleToGetCard(Card(101, 5, 51)));
    EXPECT_TRUE(krov::rules::AbleToGetCard(Card(101, 5, 49)));
    engine::LogCapture log;
    EXPECT_FALSE(krov::rules::AbleToGetCard(std::nullopt));
    EXPECT_TRUE(log.Contains("[KROVUtil] CheckCardLimitValue, cardData is null."));
}

TEST_F(CardRulesTest, RemainingCopiesReadOnlyTheExperienceEntriesThatExist) {
    // The rare rarity tops out at level 8, but the experience list holds 4 entries.
    engine::LogCapture log;
    // Levels 3 and 4 have entries 10 and 20, while the levels from 5 on have none and add nothing.
    // The logged tableLevel counts from zero, so 4 there is the entry of stored level 5.
    EXPECT_EQ(krov::rules::RemainingCardCountToMaximum(Card(102, 3, 0)), 30 + 10 + 20);
    EXPECT_TRUE(log.Contains("tableLevel over unitExpTableData.nextLevelExpList.Count. tableLevel= 4"));
    EXPECT_EQ(krov::rules::RemainingCardCountToMaximum(Card(102, 6, 0)), 30);
    EXPECT_TRUE(log.Contains("tableLevel= 5"));
    // The answer stays at the 30 copies of the top level. Had the walk gone on to the four entries
    // that exist, it would have been 30 + 2 + 4 + 10 + 20 = 66.
    EXPECT_EQ(krov::rules::RemainingCardCountToMaximum(Card(102, 0, 0)), 30) << "no level -1 is read";
    EXPECT_EQ(krov::rules::RemainingCardCountToMaximum(Card(103, 1, 0)), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetRemainingCardCountToMaximum, unitUpgradeCostTableData is null. cardRarity= Unique"));
}

TEST_F(CardRulesTest, MissingRowsAreLoggedAndAnsweredNeutrally) {
    // Moves the experience row from number 1 to number 2, so the cards of the fixture no longer
    // find one. The cost rows stay as they were, which shows what each rule can still answer
    // without experience.
    WriteRows("tabledata/52_CardExp", 16, {SheetRow(2, 16).Run(1, {"2", "4", "10", "20"}).Line()});
    WriteRows("tabledata/902_InitTable", 92, {SheetRow(1, 92).Set(44, 30).Line()});
    // The limit of the highest user level is read from the row one above it. Cell 44 of the init
    // table sets the highest level to 30, so row 31 is looked up, and a sheet holding row 30 alone
    // counts as having no limit row.
    WriteRows("tabledata/901_UserLevel", 2, {"30\t5000\n"});
    engine::LogCapture log;
    EXPECT_EQ(krov::rules::NextLevelCardExp(Card(101, 1, 0)), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetNextLevelCardExp, unitExpTableData is null"));
    EXPECT_EQ(krov::rules::CardGaugeMaxValue(Card(101, 2, 0)), 0) << "below the top the gauge is the next level's experience";
    // Levels 3 and 4 contribute nothing without the experience row, but the 50 copies of the top
    // level still come from the cost row. The rule goes on after logging rather than answering 0.
    EXPECT_EQ(krov::rules::RemainingCardCountToMaximum(Card(101, 3, 6)), 50 - 6);
    EXPECT_TRUE(log.Contains("tableLevel over unitExpTableData.nextLevelExpList.Count. tableLevel= 2"));
    // At its top level a card takes the gauge from the cost row and not from the experience, so
    // here it is the unique card's absent cost row that gives 0.
    EXPECT_EQ(krov::rules::CardGaugeMaxValue(Card(103, 5, 0)), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetCardGaugeMaxValue, upgradeCostTableData is null"));
    EXPECT_EQ(krov::rules::KingdomCardGaugeMaxValue(Card(102, 5, 0)), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetKingdomCardGaugeMaxValue, tempKingdomUpgradeCostData is null"));
    EXPECT_EQ(krov::rules::NextLevelKingdomCardExp(std::nullopt), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetNextLevelKingdomCardExp, cardData is null"));
    EXPECT_FALSE(KROVUtil::IsUserMaxLevelExpOverLimit(30, 99999));
    EXPECT_TRUE(log.Contains("[KROVUtil] IsUserMaxLevelExpOverLimit, tempUserLevelData is null. userMaxLevel= 30"));
}

// The shown level is the stored level plus the rarity's start level, and the way back subtracts
// it: a rare card goes 4 + 2 = 6 and 6 - 2 = 4. NONE passes the number through unchanged, while a
// rarity without a row gives 1 in both directions, so for such a rarity the two calls do not undo
// each other.
TEST_F(CardRulesTest, ShownLevelsAddTheRarityStartLevel) {
    using krov::CardRarity;
    EXPECT_EQ(KROVUtil::GetCardUILevel(CardRarity::NONE, 4), 4);
    EXPECT_EQ(KROVUtil::GetUILevelToCardLevel(CardRarity::NONE, 4), 4);
    EXPECT_EQ(KROVUtil::GetCardUILevel(CardRarity::Rare, 4), 6);
    EXPECT_EQ(KROVUtil::GetUILevelToCardLevel(CardRarity::Rare, 6), 4);
    EXPECT_EQ(KROVUtil::GetCardUILevel(CardRarity::Legend, 4), 1);
    EXPECT_EQ(KROVUtil::GetUILevelToCardLevel(CardRarity::Legend, 4), 1) << "a rarity without a row";
    EXPECT_EQ(krov::rules::CardUILevel(Card(102, 3, 0)), 5);
    EXPECT_EQ(krov::rules::CardUILevel(std::nullopt), 1);
    // A view can exist while its table row is null, so the rule has to check both. Either case
    // shows level 1.
    EXPECT_EQ(krov::rules::CardUILevel(CardView{nullptr, 3, 5, 0}), 1);
}

TEST_F(CardRulesTest, AStartLevelOfFourShowsStoredLevelOneAsFive) {
    WriteRows("tabledata/59_RarityStartLv", 2, {"3\t4\n"});
    EXPECT_EQ(KROVUtil::GetCardUILevel(krov::CardRarity::Unique, 1), 5);
    EXPECT_EQ(KROVUtil::GetUILevelToCardLevel(krov::CardRarity::Unique, 10), 6);
}

// The kingdom lists use the same L-1 entry as the normal ones: level 2 reads 6 out of {3, 6} and
// level 1 reads 30 out of {30, 60}. Level 3 is past both entries and gives 0. The rare card fails
// earlier, because the sheet has a row for rarity 1 alone.
TEST_F(CardRulesTest, KingdomCardsReadTheCostRowOfTheirRarity) {
    EXPECT_EQ(krov::rules::NextLevelKingdomCardExp(Card(101, 2, 0)), 6);
    EXPECT_EQ(krov::rules::NextLevelKingdomCardUpgradeCost(Card(101, 1, 0)), 30);
    EXPECT_EQ(krov::rules::KingdomCardGaugeMaxValue(Card(101, 5, 0)), 40);
    engine::LogCapture log;
    EXPECT_EQ(krov::rules::NextLevelKingdomCardExp(Card(101, 3, 0)), 0);
    EXPECT_TRUE(log.Contains(
        "[KROVUtil] GetNextLevelKingdomCardExp, tempKingdomUpgradeCostData.nextUpgradeCardCountList is not enough"));
    EXPECT_EQ(krov::rules::NextLevelKingdomCardUpgradeCost(Card(102, 1, 0)), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetNextLevelKingdomCardUpgradeCost, tempKingdomUpgradeCostData is null"));
}

TEST_F(CardRulesTest, SpecialRefundsFitTheLimitOrSayWhichWealthIsFull) {
    // Normal refunds 500 gold; rare a first row without wealth stops the walk; unique has no row;
    // hero refunds 5 candy; legend 2000 of a wealth that is neither gold nor candy.
    WriteRows("tabledata/51_Card", 74,
              {SheetRow(101, 74).Set(2, 1).Set(5, 1).Line(), SheetRow(102, 74).Set(2, 1).Set(5, 2).Line(),
               SheetRow(103, 74).Set(2, 1).Set(5, 3).Line(), SheetRow(104, 74).Set(2, 1).Set(5, 4).Line(),
               SheetRow(105, 74).Set(2, 1).Set(5, 5).Line()});
    // The cells are row number, rarity, wealth and amount. Rarity 2 has two rows on purpose: the
    // first has no wealth, the second would fit.
    WriteRows("tabledata/824_SpecialRefund", 4,
              {"1\t1\t1\t500\n", "2\t2\t0\t0\n", "3\t2\t2\t5\n", "4\t4\t2\t5\n", "5\t5\t3\t2000\n"});
    uint64_t heldGold = 0;
    uint64_t heldCandy = 995;
    krov::rules::StateSource source;
    // Captures the two amounts by reference, so assigning heldGold or heldCandy later changes what
    // the rule sees without installing the source again.
    source.heldWealth = [&](WealthType type) {
        return type == WealthType::Gold ? heldGold : type == WealthType::Candy ? heldCandy : 0;
    };
    source.wealthLimit = [](WealthType) -> std::optional<uint64_t> { return 1000; };
    krov::rules::SetStateSource(source);

    std::string popup = "untouched";
    EXPECT_TRUE(KROVUtil::IsAbleToReceiveSpecialRefound(101, popup));
    // 600 + 500 = 1100 is over the limit of 1000, whereas the call before had 0 + 500. The popup
    // text is written on refusal.
    heldGold = 600;
    EXPECT_FALSE(KROVUtil::IsAbleToReceiveSpecialRefound(101, popup));
    EXPECT_EQ(popup, "Gold is full");
    EXPECT_FALSE(KROVUtil::IsAbleToReceiveSpecialRefound(102, popup));
    EXPECT_EQ(popup, "Unknown error") << "later rows of the rarity are never looked at";
    // The marker text is put back before a call so that the check afterwards can tell a text
    // written by that call from one left over by the last.
    popup = "untouched";
    EXPECT_FALSE(KROVUtil::IsAbleToReceiveSpecialRefound(103, popup));
    EXPECT_EQ(popup, "Unknown error");
    popup = "untouched";
    // A number without a card row is refused before any text is chosen, unlike a card whose rarity
    // has no refund row.
    EXPECT_FALSE(KROVUtil::IsAbleToReceiveSpecialRefound(999, popup));
    EXPECT_EQ(popup, "untouched");

    EXPECT_TRUE(KROVUtil::IsAbleToReceiveSpecialRefound(104, popup)) << "995 + 5 candy is within the limit";
    heldCandy = 996;
    EXPECT_FALSE(KROVUtil::IsAbleToReceiveSpecialRefound(104, popup));
    EXPECT_EQ(popup, "Candy is full");
    popup = "untouched";
    EXPECT_FALSE(KROVUtil::IsAbleToReceiveSpecialRefound(105, popup));
    EXPECT_EQ(popup, "untouched") << "a full wealth other than gold or candy names no text";
}

// A refund row of a negative amount takes wealth away, so it never fills the
// wealth; read as a huge addition it would call the gold full.
TEST_F(CardRulesTest, ANegativeRefundNeverCallsTheWealthFull) {
    // Taken as an unsigned 64-bit number, -5 would be close to 2^64 and far over the limit of
    // 1000. The 3 held are fewer than the 5 taken away, so a plain unsigned subtraction would wrap
    // as well.
    WriteRows("tabledata/824_SpecialRefund", 4, {"1\t1\t1\t-5\n"});
    krov::rules::StateSource source;
    source.heldWealth = [](WealthType) -> uint64_t { return 3; };
    source.wealthLimit = [](WealthType) -> std::optional<uint64_t> { return 1000; };
    krov::rules::SetStateSource(source);
    std::string popup = "untouched";
    EXPECT_TRUE(KROVUtil::IsAbleToReceiveSpecialRefound(101, popup));
    EXPECT_EQ(popup, "untouched");
}

TEST_F(CardRulesTest, TopLevelExperience) {
    WriteRows("tabledata/902_InitTable", 92, {SheetRow(1, 92).Set(44, 30).Line()});
    // Row 31 holds the limit for a highest level of 30. Level 29 is below the top and is not over
    // the limit however much experience it has; at level 30 the limit is inclusive, so 5000 counts
    // and 4999 does not.
    WriteRows("tabledata/901_UserLevel", 2, {"31\t5000\n"});
    EXPECT_FALSE(KROVUtil::IsUserMaxLevelExpOverLimit(29, 99999));
    EXPECT_FALSE(KROVUtil::IsUserMaxLevelExpOverLimit(30, 4999));
    EXPECT_TRUE(KROVUtil::IsUserMaxLevelExpOverLimit(30, 5000));

    // From level 1 the rows of the levels above are added: 100 + 200 = 300. Row 4 does not exist
    // and adds nothing apart from its log line. The experience of the current level's own row is
    // not part of the sum.
    UseKingdomLevels({0, 100, 200}, 4);
    engine::LogCapture log;
    EXPECT_TRUE(KROVUtil::IsKingdomMaxLevelExpOverLimit(1, 300)) << "rows 2 and 3; row 4 is missing";
    EXPECT_TRUE(log.Contains("tempKingdomInfoTableData is null. tempKingdomLevel= 4"));
    EXPECT_FALSE(KROVUtil::IsKingdomMaxLevelExpOverLimit(1, 299));
    EXPECT_TRUE(KROVUtil::IsKingdomMaxLevelExpOverLimit(4, 0)) << "at the top any experience is over the limit";
}

// Levels whose experience adds up past the 32-bit range still need all of it:
// a sum that wrapped to a negative number would call an empty gauge full.
TEST_F(CardRulesTest, KingdomExperienceAddsUpPastTheThirtyTwoBitRange) {
    // From level 1 the need is 4,000,000,000, which in 32 signed bits would read -294,967,296, and
    // even 0 experience would reach that. From level 2 only row 3 counts, so exactly 2,000,000,000
    // is enough.
    UseKingdomLevels({0, 2000000000, 2000000000}, 3);
    EXPECT_FALSE(KROVUtil::IsKingdomMaxLevelExpOverLimit(1, 0));
    EXPECT_FALSE(KROVUtil::IsKingdomMaxLevelExpOverLimit(1, 2147483647));
    EXPECT_TRUE(KROVUtil::IsKingdomMaxLevelExpOverLimit(2, 2000000000));
}

TEST_F(CardRulesTest, RandomSelectionsKeepThreeToSixInTheirOrder) {
    std::vector<std::shared_ptr<krov::CardData>> cards;
    std::vector<std::shared_ptr<int>> owners;
    for (int i = 0; i < 10; ++i) {
        // Gives the handles rising numbers, which later stand for the position in the list.
        owners.push_back(std::make_shared<int>(i));
        // Distinct non-null handles; the selection never looks inside a card.
        cards.push_back(std::shared_ptr<krov::CardData>(owners.back(), reinterpret_cast<krov::CardData*>(owners.back().get())));
    }
    // The selection has to leave this null entry out, since the comparison below reads through the
    // picked pointers.
    cards.insert(cards.begin() + 3, nullptr);
    std::set<size_t> sizes;
    // The size is random, so many draws are needed before the set can be expected to hold all four
    // sizes.
    for (int run = 0; run < 200; ++run) {
        const auto picked = KROVUtil::GetRandomCardDataList(cards);
        sizes.insert(picked.size());
        // The numbers rise with the position, so a strict rise proves both that the order was kept
        // and that no card was picked twice.
        for (size_t i = 1; i < picked.size(); ++i)
            EXPECT_LT(*reinterpret_cast<int*>(picked[i - 1].get()), *reinterpret_cast<int*>(picked[i].get()));
    }
    EXPECT_EQ(sizes, (std::set<size_t>{3, 4, 5, 6}));
    // With fewer than three cards there is nothing to choose from, and the list comes back as it
    // is.
    const std::vector<std::shared_ptr<krov::CardData>> two(cards.begin(), cards.begin() + 2);
    EXPECT_EQ(KROVUtil::GetRandomCardDataList(two), two);
}

}  // namespace

#include "state/CardRecords.h"

namespace {

// The same rules reached through an owned card instead of a view. The record is card 101 at level
// 3 with 6 copies, so the numbers match those of the view tests: 50 + 10 + 20 - 6 = 74, experience
// 10, cost 400. A null record is logged and gives 0.
TEST_F(CardRulesTest, OwnedCardsAnswerThroughTheirRecord) {
    WriteRows("tabledata/301_LadderTier", 123, {SheetRow(1, 123).Set(1, 1).Line()});
    const auto card = std::make_shared<krov::CardData>(1, 101, 3, 6, 0, 0, 0, 0);
    EXPECT_EQ(KROVUtil::GetRemainingCardCountToMaximum(card.get()), 74);
    EXPECT_EQ(KROVUtil::GetNextLevelCardExp(card.get()), 10);
    EXPECT_EQ(KROVUtil::GetNextLevelCardUpgradeCost(card.get()), 400);
    EXPECT_TRUE(KROVUtil::CheckAbleToGetCard(card.get()));
    EXPECT_EQ(KROVUtil::GetCardUILevel(card.get()), 3);
    engine::LogCapture log;
    EXPECT_EQ(KROVUtil::GetRemainingCardCountToMaximum(nullptr), 0);
    EXPECT_TRUE(log.Contains("[KROVUtil] GetRemainingCardCountToMaximum, cardData is null."));
}

}  // namespace

namespace {

// An owned card whose card row is missing has no rarity to compare: it is passed over, not read.
TEST_F(CardRulesTest, DonationRequestsPassOverAnOwnedCardWithoutItsRow) {
    WriteRows("tabledata/301_LadderTier", 123, {SheetRow(1, 123).Set(1, 1).Line()});
    const auto rowless = std::make_shared<krov::CardData>(1, 999, 1, 0, 0, 0, 0, 0);
    krov::rules::StateSource source;
    source.ownedCards = [&] { return std::vector<std::shared_ptr<krov::CardData>>{rowless}; };
    krov::rules::SetStateSource(source);
    // The list starts with the card in it, so finding it empty afterwards shows that the call
    // clears old content even when nothing qualifies.
    std::vector<std::shared_ptr<krov::CardData>> list{rowless};
    EXPECT_FALSE(KROVUtil::GetRequestDonationAbleCardList(krov::CardRarity::Unique, &list));
    EXPECT_TRUE(list.empty());
}

TEST_F(CardRulesTest, DonationRequestsListOwnedCardsUpToTheRarityThatCanStillUseCopies) {
    WriteRows("tabledata/301_LadderTier", 123, {SheetRow(1, 123).Set(1, 1).Line()});
    // Both normal cards are at top level 5, where 50 copies is the limit: this one has no room
    // left, while the next, with 10, can still take 40.
    const auto full = std::make_shared<krov::CardData>(1, 101, 5, 50, 0, 0, 0, 0);
    const auto open = std::make_shared<krov::CardData>(2, 101, 5, 10, 0, 0, 0, 0);
    const auto rare = std::make_shared<krov::CardData>(3, 102, 1, 0, 0, 0, 0, 0);
    krov::rules::StateSource source;
    // The rare card is put between the two normal ones so that the result shows the order of the
    // owned cards, not an order by rarity.
    source.ownedCards = [&] { return std::vector<std::shared_ptr<krov::CardData>>{full, rare, open}; };
    krov::rules::SetStateSource(source);

    std::vector<std::shared_ptr<krov::CardData>> list{rare};
    EXPECT_TRUE(KROVUtil::GetRequestDonationAbleCardList(krov::CardRarity::Normal, &list));
    EXPECT_THAT(list, ::testing::ElementsAre(open));
    // The rarity is an upper bound: asking for rare lists normal cards too. The full card stays
    // out in both calls.
    EXPECT_TRUE(KROVUtil::GetRequestDonationAbleCardList(krov::CardRarity::Rare, &list));
    EXPECT_THAT(list, ::testing::ElementsAre(rare, open));
    // The list is optional. Without one the call still answers whether a card qualifies.
    EXPECT_TRUE(KROVUtil::GetRequestDonationAbleCardList(krov::CardRarity::Rare, nullptr));
    EXPECT_FALSE(KROVUtil::GetRequestDonationAbleCardList(krov::CardRarity::NONE, &list));
    EXPECT_TRUE(list.empty());
}

}  // namespace
