/*
 * Checks the card records: which values come from a reply or constructor, which are derived from
 * the card tables, and what an update may change. CardData derives its highest level and ladder
 * tier from the row it is made with, and a costume later swaps only the row shown. CardSlotData
 * turns through shared cards by index. The costume and unique-card records refuse an update whose
 * identifying numbers differ from their own, log it and stay as they were.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "RecordsFixture.h"
#include "engine/Log.h"
#include "framework/enums/LadderTier.h"
#include "state/CardRecords.h"
#include "tables/battle/CardTables.h"
#include "wire/http/HTTPResponse.h"

namespace {

using namespace krov;

// Sample cards: 101 is Normal (highest level 14) and appears from tier
// Prologue; 107 is Rare (12) and appears from Show1; 114 is Legend (6)
// and no tier lists it.
class CardRecordsTest : public testsupport::RecordsFixture {};

TEST_F(CardRecordsTest, DerivesMaxLevelAndLadderTierFromItsOwnRow) {
    struct Case {
        int tableNo;
        int maxLevel;
        LadderTier tier;
    };
    // Card 114 is in no tier's list, so its tier is NONE although its row exists and gives a
    // highest level.
    for (const Case& c : {Case{101, 14, LadderTier::Prologue}, Case{107, 12, LadderTier::Show1},
                          Case{114, 6, LadderTier::NONE}}) {
        SCOPED_TRACE(c.tableNo);
        // The arguments are card number, table number, level, quantity, arena rank, arena trophy,
        // then previous rank and previous trophy.
        CardData card(1, c.tableNo, 3, 10, 2, 40, 1, 30);
        EXPECT_EQ(card.maxLevel(), c.maxLevel);
        EXPECT_EQ(card.ladderTier(), c.tier);
        ASSERT_NE(card.cardTableData(), nullptr);
        EXPECT_EQ(card.cardTableData()->no(), c.tableNo);
    }
}

TEST_F(CardRecordsTest, ACostumeChangesTheRowShownButNotTheDerivedValues) {
    CardData card(7, 101, 3, 10, 2, 40, 1, 30);
    card.SetSpecialData(107);

    EXPECT_EQ(card.tableNo(), 107);
    EXPECT_EQ(card.originTableNo(), 101);
    EXPECT_EQ(card.cardTableData()->no(), 107);
    // Still the 14 of card 101; reading it from the costume row 107 would give 12.
    EXPECT_EQ(card.maxLevel(), 14);
    EXPECT_EQ(card.ladderTier(), LadderTier::Prologue);
}

TEST_F(CardRecordsTest, ACopyKeepsTheCostumeRowAndResetsThePreviousValues) {
    CardData card(7, 101, 3, 10, 2, 40, 1, 30);
    card.SetSpecialData(107);

    // Copying is not neutral for a costumed card: the source keeps the highest level 14 of card
    // 101, while the copy works its own out afresh.
    auto copy = CardData::Copy(card);
    EXPECT_EQ(copy->cardNo(), 7u);
    EXPECT_EQ(copy->tableNo(), 107);
    EXPECT_EQ(copy->originTableNo(), 101);
    EXPECT_EQ(copy->level(), 3);
    EXPECT_EQ(copy->quantity(), 10);
    EXPECT_EQ(copy->arenaRank(), 2);
    EXPECT_EQ(copy->arenaTrophy(), 40);
    // The source holds 1 and 30 here; neither is carried over.
    EXPECT_EQ(copy->prevArenaRank(), 0);
    EXPECT_EQ(copy->prevArenaTrophy(), 0);
    // Derived from the costume row it now starts from.
    EXPECT_EQ(copy->maxLevel(), 12);
    EXPECT_EQ(copy->ladderTier(), LadderTier::Show1);
}

TEST_F(CardRecordsTest, ConvertsAReplyCardWithMissingMembersAsZero) {
    // The card number is sent as text and still read as a number, while "rank" and "trophy" fill
    // the arena values.
    auto card = CardData::ConvertToData(Json(R"({"no": "900", "tableNo": 103, "level": 4, "quantity": 2,
                                                 "rank": 5, "trophy": 60})"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cardNo(), 900u);
    EXPECT_EQ(card->tableNo(), 103);
    EXPECT_EQ(card->arenaRank(), 5);
    EXPECT_EQ(card->arenaTrophy(), 60);
    EXPECT_EQ(card->prevArenaRank(), 0);
    EXPECT_EQ(card->prevArenaTrophy(), 0);
    // A JSON null gives no record at all, unlike an object with members left out, so callers must
    // test the pointer.
    EXPECT_EQ(CardData::ConvertToData(Json("null")), nullptr);
}

TEST_F(CardRecordsTest, AChangeBeyondWhatTheCountHoldsIsLoggedAndNotApplied) {
    engine::LogCapture log;
    // Both pairs leave the range of int, one at each end: 231 plus the largest int, and -2 plus
    // the smallest.
    for (const auto& [quantity, delta] : {std::pair{231, std::numeric_limits<int>::max()},
                                          std::pair{-2, std::numeric_limits<int>::min()}}) {
        SCOPED_TRACE(delta);
        CardData card(7, 101, 3, quantity, 2, 40, 1, 30);
        card.UpdateDeltaQtyCardData(delta);
        // The change is refused whole, not clamped to the limit.
        EXPECT_EQ(card.quantity(), quantity);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CardData] UpdateDeltaQtyCardData, the count is out of range. "
                                                          "cardNo= 7, quantity= " + std::to_string(quantity)));
    }
}

TEST_F(CardRecordsTest, QuantityAndUpdatesTouchOnlyTheirFields) {
    CardData card(7, 101, 3, 3, 2, 40, 1, 30);
    // The count may go below zero: 3 - 5 gives -2, which is both returned and stored. Adding 4
    // then gives 2.
    EXPECT_EQ(card.DecreaseCardQty(5), -2);
    card.UpdateDeltaQtyCardData(4);
    EXPECT_EQ(card.quantity(), 2);

    card.SetSpecialData(107);
    // Every field of the source differs, so each check shows whether it was taken. Level,
    // quantity, rank and trophy are; table number 102 and the previous values 6 and 50 are not.
    card.UpdateCardData(CardData(7, 102, 9, 20, 8, 70, 6, 50));
    EXPECT_EQ(card.level(), 9);
    EXPECT_EQ(card.quantity(), 20);
    EXPECT_EQ(card.arenaRank(), 8);
    EXPECT_EQ(card.arenaTrophy(), 70);
    // The old rank 2 does not move into the previous rank either; an update leaves the previous
    // pair at 1 and 30.
    EXPECT_EQ(card.prevArenaRank(), 1);
    EXPECT_EQ(card.prevArenaTrophy(), 30);
    EXPECT_EQ(card.tableNo(), 107);
    EXPECT_EQ(card.originTableNo(), 101);
}

TEST_F(CardRecordsTest, ACardOfAMissingRowIsLoggedAndKeepsNoRow) {
    // Construction succeeds even without a row, so code that reads cardTableData must allow for
    // null.
    CardData card(7, 999, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(card.cardTableData(), nullptr);
    EXPECT_EQ(card.maxLevel(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CardData] SetTableRow, card table row is missing. tableNo= 999"));
}

TEST_F(CardRecordsTest, ASlotShowsItsCardsInTurnAndWraps) {
    auto base = std::make_shared<CardData>(1, 101, 1, 1, 0, 0, 0, 0);
    auto costume = std::make_shared<CardData>(2, 107, 1, 1, 0, 0, 0, 0);
    CardSlotData slot({base, costume});

    EXPECT_EQ(slot.mainCard(), base);
    EXPECT_EQ(slot.subCard(), costume);
    // The index goes 0, 1, 0 with two cards, and the sub card is the one not showing.
    slot.ChangeCard();
    EXPECT_EQ(slot.mainCardNo(), 2u);
    EXPECT_EQ(slot.subCardNo(), 1u);
    slot.ChangeCard();
    EXPECT_EQ(slot.curIdx(), 0);
    EXPECT_EQ(slot.mainCard(), base);

    CardSlotData single({base});
    EXPECT_EQ(single.subCard(), nullptr);
    EXPECT_EQ(single.subCardNo(), 0u);
    // With one card the turn wraps straight back to index 0, so the slot keeps showing it.
    single.ChangeCard();
    EXPECT_EQ(single.curIdx(), 0);

    // A slot without cards answers null and 0 instead of reading past its list.
    CardSlotData empty({});
    EXPECT_EQ(empty.mainCard(), nullptr);
    EXPECT_EQ(empty.mainCardNo(), 0u);
}

TEST_F(CardRecordsTest, ACostumeRecordTakesOnlyTheWornFlagOfTheSameCostume) {
    auto special = CardSpecialData::ConvertToData(Json(R"({"no": 5, "tableNo": 101, "cardTableNo": 107,
                                                          "slotIdx": 1, "used": false})"));
    ASSERT_NE(special, nullptr);
    EXPECT_THROW(CardSpecialData::ConvertToData(Json(R"({"no": 5, "tableNo": 101, "cardTableNo": 107, "slotIdx": "x"})")),
                 krov::HTTPDecodeError)
        << "the slot index is read though not kept";
    // A null update is ignored; the matching one after it still takes effect.
    special->UpdateData(nullptr);
    special->UpdateData(std::make_shared<CardSpecialData>(5, 101, 107, true).get());
    EXPECT_TRUE(special->isUsed());

    struct Case {
        CardSpecialData other;
        const char* line;
    };
    // Each case differs in just one of the three identifying numbers and carries a cleared flag.
    // If any were accepted, isUsed would turn false.
    for (const Case& c : {Case{{6, 101, 107, false}, "[CardSpecialData] UpdateData, _no is not equal."},
                          Case{{5, 102, 107, false}, "[CardSpecialData] UpdateData, _specialTableNo is not equal."},
                          Case{{5, 101, 108, false}, "[CardSpecialData] UpdateData, _cardTableNo is not equal."}}) {
        SCOPED_TRACE(c.line);
        special->UpdateData(&c.other);
        EXPECT_TRUE(special->isUsed());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
    }
}

TEST_F(CardRecordsTest, AUniqueCardLooksUpItsRowAndLogsAnyOtherRecord) {
    auto unique = UniqueCardData::ConvertToData(Json(R"({"userNo": 3, "tableNo": 115})"));
    ASSERT_NE(unique, nullptr);
    EXPECT_EQ(unique->cardTableData()->no(), 115);
    unique->UpdateData(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UniqueCardData] UpdateData, uniqueCardData is null"));
    // Same user but another table number: the record keeps its own card and row, here 115.
    UniqueCardData other(3, 116);
    unique->UpdateData(&other);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[UniqueCardData] UpdateData, _tableNo not equal to uniqueCardData.tableNo"));
    EXPECT_EQ(unique->tableNo(), 115);
}

}  // namespace
