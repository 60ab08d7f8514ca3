/*
 * Checks how a granted product becomes a step for display: a key, the user's holding, the amount
 * granted, a count of card copies and, where one applies, a card. The fixture fills the shared
 * StorageUser singleton with one card and two balances, and the tests pass products to
 * PackDirectionData::ConvertToData, which looks the rest up in that state. Kingdom products go
 * further, through the user and kingdom pools, so those have to be filled before converting. The
 * last test builds steps directly and covers the display value and the merging of two steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "framework/enums/EconomyEnums.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/WealthType.h"
#include "shop/PackDirectionData.h"
#include "shop/ShopFixture.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "state/UserData.h"
#include "state/records/kingdom/KingdomBaseData.h"
#include "state/KingdomCardData.h"
#include "state/KingdomData.h"
#include "state/KingdomPoolRecords.h"
#include "state/records/shop/ShopItemPackData.h"
#include "wire/http/HTTPResponse.h"

using krov::DirectionType;
using krov::PackDirectionData;
using krov::ProductData;
using krov::WealthType;

namespace {

// Takes the type and direction first and the number after them, unlike the ProductData
// constructor. The sub value is cast to uint64_t, so it should not be negative; the delta stays
// signed.
ProductData Product(WealthType type, DirectionType direction, uint64_t no, int subValue, int delta) {
    return ProductData(no, type, direction, static_cast<uint64_t>(subValue), delta);
}

// Sample card 103 is Rare; a Rare excess copy returns 10 gold.
class PackDirectionDataTest : public testsupport::ShopFixture {
protected:
    PackDirectionDataTest() {
        for (const char* path : {"tabledata/51_Card", "tabledata/53_CardUpgradeCost", "tabledata/58_CardSpecial", "tabledata/301_LadderTier",
                                 "tabledata/52_CardExp", "tabledata/902_InitTable"})
            CopyRepositorySheet(path);
        // The tests count on these numbers: card number 77, table number 103 and 4 copies held,
        // next to 900 gold and 40 candy.
        user.SetCardData(std::make_shared<krov::CardData>(77, 103, 1, 4, 0, 0, 0, 0), false);
        user.SetUserWealth(WealthType::Gold, 900);
        user.SetUserWealth(WealthType::Candy, 40);
    }
    // Although declared below the constructor, this reference is bound before the constructor body
    // runs, so the body can already use it.
    krov::StorageUser& user = krov::StorageUser::instance();
};

// The number is 77 and the sub value 5, so the result shows which of the two became the key. An
// ordinary card is keyed by its number.
TEST_F(PackDirectionDataTest, KeysOfKingdomCardsAndGuardiansAreTheirSubValue) {
    EXPECT_EQ(ProductData::GetKeyValue(Product(WealthType::KingdomCard, DirectionType::NONE, 77, 5, 1)), 5u);
    EXPECT_EQ(ProductData::GetKeyValue(Product(WealthType::CastleGuardian, DirectionType::NONE, 77, 5, 1)), 5u);
    EXPECT_EQ(ProductData::GetKeyValue(Product(WealthType::Card, DirectionType::NONE, 77, 5, 1)), 77u);
}

TEST_F(PackDirectionDataTest, StepsReadTheHoldingsAfterTheGrant) {
    // The holding already includes the grant: 4 is expected, not 4 + 2. The delta of 2 becomes the
    // count of copies gained.
    const auto card = PackDirectionData::ConvertToData(77, Product(WealthType::Card, DirectionType::NONE, 77, 103, 2));
    EXPECT_EQ(card->currentValue(), 4u);
    EXPECT_EQ(card->gainCardQuantity(), 2);
    EXPECT_EQ(card->cardData(), user.GetCardData(77));

    // For gold with a Card direction the sub value is the card number, 77, whereas in the card
    // product above it is the table number, 103. The current value is the gold balance, not the
    // copies of the card.
    const auto returned = PackDirectionData::ConvertToData(1, Product(WealthType::Gold, DirectionType::Card, 1, 77, 25));
    EXPECT_EQ(returned->currentValue(), 900u);
    EXPECT_EQ(returned->gainCardQuantity(), 3);  // 25 gold at 10 a copy, rounded up
    EXPECT_EQ(returned->cardData(), user.GetCardData(77));

    const auto candy = PackDirectionData::ConvertToData(2, Product(WealthType::Candy, DirectionType::NONE, 2, 0, 5));
    EXPECT_EQ(candy->currentValue(), 40u);
    EXPECT_EQ(candy->deltaValue(), 5);
    EXPECT_EQ(candy->cardData(), nullptr);
}

// A grant naming a card the records do not hold (a server out of step with
// them) gives a step without a card that holds nothing and counts no copies
// turned into gold.
TEST_F(PackDirectionDataTest, AGrantOfACardTheRecordsLackGivesAStepWithoutACard) {
    const auto card = PackDirectionData::ConvertToData(78, Product(WealthType::Card, DirectionType::NONE, 78, 103, 2));
    EXPECT_EQ(card->cardData(), nullptr);
    EXPECT_EQ(card->currentValue(), 0u);
    // The copies gained come from the product's delta, so they survive the missing record. The
    // gold case below needs the card to find its return per copy and therefore counts 0, while the
    // gold balance is still read.
    EXPECT_EQ(card->gainCardQuantity(), 2);
    const auto returned = PackDirectionData::ConvertToData(1, Product(WealthType::Gold, DirectionType::Card, 1, 78, 25));
    EXPECT_EQ(returned->cardData(), nullptr);
    EXPECT_EQ(returned->currentValue(), 900u);
    EXPECT_EQ(returned->gainCardQuantity(), 0);
}

// Special and guardian steps show a card built for the display and hold
// nothing; costume coins hold the coins and show the duplicate they paid for.
TEST_F(PackDirectionDataTest, SpecialsGuardiansAndCostumeCoinsShowACardBuiltForTheDisplay) {
    user.SetSpecialData(std::make_shared<krov::CardSpecialData>(500, 101, 103, false), false);
    // The guardian cases find this record by its second number, 115, which the displayed card also
    // takes as its card number.
    user.AddOwnedPlacementUniqueCardData(std::make_shared<krov::UniqueCardData>(7, 115), false);
    user.SetUserWealth(WealthType::CostumeCoin, 60);
    struct Case {
        const char* what;
        ProductData product;
        uint64_t current;
        uint64_t cardNo;  // 0: no card
        int cardTableNo;  // the costume the special record wears
    };
    // The direction decides whether coins show a card: plain coins carry the sub value 500, which
    // matches a held special, yet get none. A special is looked up by its product number, but by
    // the sub value when coins were paid for it.
    for (const Case& c : std::vector<Case>{
             {"special", Product(WealthType::Special, DirectionType::NONE, 500, 0, 1), 0, 500, 103},
             {"special not held", Product(WealthType::Special, DirectionType::NONE, 501, 0, 1), 0, 0, 0},
             {"guardian", Product(WealthType::CastleGuardian, DirectionType::NONE, 9, 115, 1), 0, 115, 115},
             {"guardian not owned", Product(WealthType::CastleGuardian, DirectionType::NONE, 9, 116, 1), 0, 0, 0},
             {"coins for a guardian", Product(WealthType::CostumeCoin, DirectionType::CastleGuardian, 9, 115, 30), 60, 115, 115},
             {"coins for a special", Product(WealthType::CostumeCoin, DirectionType::Special, 9, 500, 30), 60, 500, 103},
             {"plain coins", Product(WealthType::CostumeCoin, DirectionType::NONE, 9, 500, 30), 60, 0, 0}}) {
        SCOPED_TRACE(c.what);
        const auto step = PackDirectionData::ConvertToData(4, c.product);
        EXPECT_EQ(step->currentValue(), c.current);
        EXPECT_EQ(step->displayValue(), c.current);
        EXPECT_EQ(step->gainCardQuantity(), 0);
        EXPECT_EQ(step->deltaValue(), c.product.deltaQuantity());
        if (c.cardNo == 0) {
            EXPECT_EQ(step->cardData(), nullptr);
            continue;
        }
        // A fatal assertion, because the lines after it dereference the card.
        ASSERT_NE(step->cardData(), nullptr);
        EXPECT_EQ(step->cardData()->cardNo(), c.cardNo);
        EXPECT_EQ(step->cardData()->tableNo(), c.cardTableNo);
        EXPECT_EQ(step->cardData()->level(), 1);
        EXPECT_EQ(step->cardData()->quantity(), 1);
    }
}

// Without a cost row for the card's rarity no copies are counted; a row that
// returns nothing per copy counts none rather than dividing by zero.
TEST_F(PackDirectionDataTest, GoldFromACardWithoutAReturnPerCopyCountsNoCopies) {
    // The first table has only a row for 1, so the Rare card finds none. The second adds a row for
    // 2 whose column 4, the return per copy, is 0.
    for (const auto& rows : std::vector<std::vector<std::vector<std::pair<int, std::string>>>>{
             {{{0, "1"}, {1, "1"}}}, {{{0, "1"}, {1, "1"}}, {{0, "2"}, {1, "2"}, {4, "0"}}}}) {
        WriteRows("tabledata/53_CardUpgradeCost", rows);
        Reset();
        // The card is set again after Reset but the gold is not, so the 900 expected below relies
        // on the balance outlasting Reset.
        user.SetCardData(std::make_shared<krov::CardData>(77, 103, 1, 4, 0, 0, 0, 0), false);
        const auto returned = PackDirectionData::ConvertToData(1, Product(WealthType::Gold, DirectionType::Card, 1, 77, 25));
        EXPECT_EQ(returned->gainCardQuantity(), 0);
        EXPECT_EQ(returned->currentValue(), 900u);
        EXPECT_EQ(returned->cardData(), user.GetCardData(77));
    }
}

TEST_F(PackDirectionDataTest, KingdomStepWithoutAKingdomIsLoggedAndEmpty) {
    const auto step =
        PackDirectionData::ConvertToData(3, Product(WealthType::KingdomPoint, DirectionType::KingdomCard, 3, 9, 40));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[PackDirectionData] ConvertToData, User kingdomNo is 0 when processing KingdomPoint."));
    EXPECT_EQ(step->currentValue(), 0u);
    EXPECT_EQ(step->gainCardQuantity(), 0);
    EXPECT_EQ(step->cardData(), nullptr);
}

TEST_F(PackDirectionDataTest, KingdomStepsReadTheUsersPooledKingdom) {
    CopyRepositorySheet("tabledata/520_KingdomFilter");
    CopyRepositorySheet("tabledata/1002_CounntyCodeString");
    // The lookup runs from user number 7 to the pooled user 7, from its base data to kingdom 4,
    // and from there to the pooled kingdom. The numbers must agree at each link.
    user.SetUserNo(7);
    auto me = std::make_shared<krov::UserData>(7, "Me", "me", 1, 0, krov::LadderTier::Prologue, 0,
                                               krov::LadderTier::Prologue, 0);
    me->SetKingdomBaseDataLink(krov::KingdomBaseData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4})")));
    krov::UserDataPoolManager::instance().AddUserData(me);
    krov::KingdomDataPoolManager::instance().AddKingdomData(
        krov::KingdomData::ConvertToData(krov::HTTPResponse::Parse(R"({"kingdomNo": 4,
            "wealth": [{"tableNo": 8, "quantity": 120}], "cards": [{"tableNo": 103, "level": 2, "quantity": 3}]})"),
                                         nullptr));

    const auto card = PackDirectionData::ConvertToData(103, Product(WealthType::KingdomCard, DirectionType::NONE, 1, 103, 1));
    ASSERT_NE(card->cardData(), nullptr);
    const std::shared_ptr<krov::CardData> record =
        krov::KingdomDataPoolManager::instance().GetKingdomData(4)->GetKingdomCardData(103);
    // Compares pointers, so a copy with equal contents would fail.
    EXPECT_EQ(card->cardData(), record)
        << "the kingdom's own record";
    EXPECT_EQ(card->cardData()->tableNo(), 103);
    EXPECT_EQ(card->currentValue(), 3u);
    const auto point = PackDirectionData::ConvertToData(8, Product(WealthType::KingdomPoint, DirectionType::NONE, 8, 0, 40));
    // The 120 comes from the kingdom's wealth entry, not from the user's own balances.
    EXPECT_EQ(point->currentValue(), 120u);
}

TEST_F(PackDirectionDataTest, DisplayValueAndMergingOfSteps) {
    PackDirectionData step(1, WealthType::Gold, DirectionType::NONE, 100, 10, nullptr, 1);
    // The argument is subtracted from the current value: 100 - 30 = 70, and -30 gives 130. Zero
    // leaves the earlier display value alone instead of bringing back 100.
    step.SetDisplayValue(30);
    EXPECT_EQ(step.displayValue(), 70u);
    step.SetDisplayValue(-30);
    EXPECT_EQ(step.displayValue(), 130u);
    step.SetDisplayValue(0);
    EXPECT_EQ(step.displayValue(), 130u);
    PackDirectionData spent(1, WealthType::Gold, DirectionType::NONE, 100, 10, nullptr, 1);
    // 100 - 130 would be negative, and the value is unsigned, so it stops at 0.
    spent.SetDisplayValue(130);
    EXPECT_EQ(spent.displayValue(), 0u) << "a holding below the later grants does not wrap";

    // A step with another key is refused with a log entry and leaves the holding at 100.
    step.UpdateData(PackDirectionData(2, WealthType::Gold, DirectionType::NONE, 500, 7, nullptr, 4));
    EXPECT_TRUE(log.Contains("[PackDirectionData] UpdateData, key is not equal."));
    EXPECT_EQ(step.currentValue(), 100u);

    const auto card = user.GetCardData(77);
    // With equal keys the newer holding replaces the old one, while deltas and copies add up: 10 +
    // 7 = 17 and 1 + 4 = 5. The card is taken over too.
    step.UpdateData(PackDirectionData(1, WealthType::Gold, DirectionType::NONE, 500, 7, card, 4));
    EXPECT_EQ(step.currentValue(), 500u);
    EXPECT_EQ(step.deltaValue(), 17);
    EXPECT_EQ(step.gainCardQuantity(), 5);
    EXPECT_EQ(step.cardData(), card);
    // Merging does not recompute the display value, even though the holding is now 500.
    EXPECT_EQ(step.displayValue(), 130u);
}

}  // namespace
