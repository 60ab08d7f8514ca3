/*
 * Checks the records that hold a player's decks, wave placements and lane cards.
 * OutGameWaveDeckData keeps placements per deck slot, one for each card number, and tests every
 * new one against the bounds in the wave table before storing it. PrivateUserData builds decks and
 * waves from the reply's user object and sends the waves through the same test, so bad entries are
 * logged and dropped while the rest load. The remaining tests cover replacing a card in a deck and
 * updating the card of a lane.
 */
#include <gmock/gmock.h>

#include "RecordsFixture.h"
#include "framework/enums/LineType.h"
#include "framework/enums/UnitSummonType.h"
#include "state/DeckRecords.h"
#include "state/records/modes/WaveDeckData.h"
#include "tables/battle/CardTables.h"

namespace {

using namespace krov;

// Both texts stop where the wave number follows. Tests join the number on with WithData, or use
// the bare text to look for a refusal of any wave.
constexpr const char* kUnavailable = "[StorageUser] AddWaveDeckData, Unavailable WaveNo... waveNo = ";
constexpr const char* kFull = "[StorageUser] AddWaveDeckData, Wave to DeckSetting is Full... waveNo = ";

// The fixture's wave row: three waves of at least 1, 2, 0 and at most 2, 3, 3 cards.
class WaveDeckTest : public testsupport::RecordsFixture {
protected:
    static std::shared_ptr<WaveDeckData> Placement(uint64_t cardNo, int waveNo, int tileIdx = 0,
                                                   LineType line = LineType::Top) {
        return std::make_shared<WaveDeckData>(cardNo, waveNo, line, tileIdx, UnitSummonType::Unit);
    }
    // Places cards numbered from `firstCardNo` in the wave of the slot.
    void Fill(int slotIdx, int waveNo, int count, uint64_t firstCardNo) {
        // The counter gives both card number and tile. Callers must pick first numbers that do not
        // overlap, since a number already placed in the slot replaces its earlier placement
        // instead of adding one.
        for (int i = 0; i < count; ++i)
            waves.AddDeckSlotIdxToWaveDeckData(slotIdx, Placement(firstCardNo + static_cast<uint64_t>(i), waveNo, i));
    }

    OutGameWaveDeckData waves;
};

TEST_F(WaveDeckTest, WavesOutsideTheModeAreLoggedWithTheirNumberAndDropped) {
    // Waves count from 1 to 3, so 0 and 4 are the nearest numbers outside.
    for (int waveNo : {0, 4}) waves.AddDeckSlotIdxToWaveDeckData(1, Placement(10 + waveNo, waveNo));
    waves.AddDeckSlotIdxToWaveDeckData(1, Placement(13, 3));

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, WithData(kUnavailable, "0")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, WithData(kUnavailable, "4")));
    // Only card 13 is listed, so the refused placements left no empty entry behind.
    EXPECT_THAT(waves.GetDeckSlotIdxToWaveDeckList(1).size(), 1u);
    EXPECT_NE(waves.GetWaveDeckDataByDeckSlotIdxAndCardNo(1, 13), nullptr);
}

TEST_F(WaveDeckTest, AFullWaveRefusesEveryPlacementItsOwnCardsIncluded) {
    Fill(1, 1, 2, 100);
    // Wave 1 takes at most two cards, and 100 and 101 fill it.
    waves.AddDeckSlotIdxToWaveDeckData(1, Placement(102, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, WithData(kFull, "1")));
    EXPECT_EQ(waves.GetDeckDataSetCountByDeckSlotIdxAndWaveNoTo(1, 1), 2);

    // A card already in the full wave counts itself: it cannot move to another tile of it.
    log.Clear();
    waves.AddDeckSlotIdxToWaveDeckData(1, Placement(100, 1, 5, LineType::Bottom));
    EXPECT_TRUE(log.Contains(WithData(kFull, "1")));
    EXPECT_EQ(waves.GetWaveDeckDataByDeckSlotIdxAndCardNo(1, 100)->tileIdx(), 0);

    // Below the maximum, a card placed again replaces its own placement.
    waves.AddDeckSlotIdxToWaveDeckData(1, Placement(200, 2));
    waves.AddDeckSlotIdxToWaveDeckData(1, Placement(200, 2, 4));
    EXPECT_EQ(waves.GetDeckDataSetCountByDeckSlotIdxAndWaveNoTo(1, 2), 1);
    EXPECT_EQ(waves.GetWaveDeckDataByDeckSlotIdxAndCardNo(1, 200)->tileIdx(), 4);

    // A card of another wave still finds the full wave full; other slots are apart.
    waves.AddDeckSlotIdxToWaveDeckData(1, Placement(200, 1));
    // The refusal comes before the old placement is touched. Were the card taken out of wave 2
    // first, a failed move would lose it.
    EXPECT_EQ(waves.GetWaveDeckDataByDeckSlotIdxAndCardNo(1, 200)->waveNo(), 2);
    // The same cards 100 and 101 may stand in another slot, which counts its waves separately.
    Fill(2, 1, 2, 100);
    EXPECT_EQ(waves.GetDeckDataSetCountByDeckSlotIdxAndWaveNoTo(2, 1), 2);
}

TEST_F(WaveDeckTest, ASlotIsPlayableWithinEveryWavesBoundsAndFullAtEveryMaximum) {
    // An empty slot fails on wave 1, which needs at least one card; wave 3 may stay empty.
    EXPECT_FALSE(waves.IsDeckSlotIdxToSettingDeckBattlePossible(1));
    EXPECT_FALSE(waves.IsDeckSlotIdxToSettingDeckCardFullCheck(1));
    EXPECT_FALSE(waves.IsAllDeckSettingCardInUsed());

    Fill(1, 1, 1, 100);
    Fill(1, 2, 1, 200);
    EXPECT_TRUE(waves.IsAllDeckSettingCardInUsed());
    EXPECT_FALSE(waves.IsDeckSlotIdxToSettingDeckBattlePossible(1)) << "wave 2 holds fewer than 2";
    // Wave 2 now holds 200, 210 and 211, its maximum. Cards 200 and 210 share tile 0 and both
    // count, as the full check further down needs all three.
    Fill(1, 2, 2, 210);
    EXPECT_TRUE(waves.IsDeckSlotIdxToSettingDeckBattlePossible(1));
    // Playable but not full: wave 1 has one of two cards and wave 3 none of three.
    EXPECT_FALSE(waves.IsDeckSlotIdxToSettingDeckCardFullCheck(1));

    // Brings the waves to 2, 3 and 3 cards, the maximum of each. A slot filled to its limits is
    // still playable, so the upper bound is inclusive.
    Fill(1, 1, 1, 110);
    Fill(1, 3, 3, 300);
    EXPECT_TRUE(waves.IsDeckSlotIdxToSettingDeckCardFullCheck(1));
    EXPECT_TRUE(waves.IsDeckSlotIdxToSettingDeckBattlePossible(1));

    // Clearing empties all waves of the slot at once.
    waves.ClearDeckSlotIdxToWaveDeckData(1);
    EXPECT_FALSE(waves.IsAllDeckSettingCardInUsed());
    EXPECT_FALSE(waves.IsDeckSlotIdxToSettingDeckBattlePossible(1)) << "wave 1 holds fewer than 1";
}

TEST_F(WaveDeckTest, AWaveIsBoundedByItsCardCountsAloneWhateverItsOtherListsHold) {
    // The row is replaced after the wave decks were made, so they must not work with bounds taken
    // at construction.
    WriteWaveRow("2", "\t50\t0\t3\t-1\t-1");  // no mana or spell bound for the third wave
    // The third wave is the one whose other bounds are gone; it must still take its full three
    // cards.
    Fill(1, 3, 3, 300);
    EXPECT_FALSE(log.Contains(kFull));
    EXPECT_EQ(waves.GetDeckDataSetCountByDeckSlotIdxAndWaveNoTo(1, 3), 3);
    Fill(1, 1, 2, 100);
    Fill(1, 2, 3, 200);
    EXPECT_TRUE(waves.IsDeckSlotIdxToSettingDeckCardFullCheck(1));
    EXPECT_TRUE(waves.IsDeckSlotIdxToSettingDeckBattlePossible(1));
}

TEST_F(WaveDeckTest, WithoutTheWaveRowNothingIsPlacedAndNoSlotIsPlayable) {
    WriteWaveRow("9");
    // With no row there are no bounds, and even wave 1 is refused rather than treated as
    // unlimited.
    waves.AddDeckSlotIdxToWaveDeckData(1, Placement(100, 1));
    EXPECT_FALSE(waves.IsAllDeckSettingCardInUsed());
    EXPECT_FALSE(waves.IsDeckSlotIdxToSettingDeckBattlePossible(1));
}

TEST_F(WaveDeckTest, ReadsOfAnEmptySlotGiveNewEmptyMaps) {
    // Before a slot is selected, the current list is already readable and empty.
    EXPECT_TRUE(waves.GetCurrentSelectedWaveDeckList().empty());
    Fill(1, 2, 2, 100);
    Fill(1, 1, 1, 200);
    waves.SetSelectDeckSlotIdx(1);
    // Counted in cards over all waves of the slot: two in wave 2 and one in wave 1.
    EXPECT_EQ(waves.GetCurrentSelectedWaveDeckList().size(), 3u);
    EXPECT_EQ(waves.GetDeckDataListByDeckSlotIdxAndWaveNoTo(1, 2).size(), 2u);
    // Slot 7 was never filled. Its lists come back empty and its count 0, while looking for a
    // single card gives null.
    EXPECT_TRUE(waves.GetDeckSlotIdxToWaveDeckList(7).empty());
    EXPECT_EQ(waves.GetDeckDataSetCountByDeckSlotIdxAndWaveNoTo(7, 1), 0);
    EXPECT_EQ(waves.GetWaveDeckDataByDeckSlotIdxAndCardNo(7, 100), nullptr);
}

class PrivateUserDataTest : public testsupport::RecordsFixture {};

TEST_F(PrivateUserDataTest, ConvertsDecksAndWaveDecksOfTheUserObject) {
    // The data holds one bad entry of each kind: deck number 2 comes twice, and wave 5 lies
    // outside the mode.
    auto data = PrivateUserData::ConvertToData(Json(R"({
        "selectedDeckIdx": 2,
        "decks": [{"idx": 1, "cards": [{"cardNo": 11}, {"cardNo": 12}]},
                  {"idx": 2, "cards": [{"cardNo": 21}]},
                  {"idx": 2, "cards": [{"cardNo": 99}]}],
        "selectedWaveIdx": 3,
        "waves": [{"userNo": 1, "slotIdx": 3, "waveNo": 1, "idx": 0, "lineIdx": 0, "tileIdx": 4, "cardNo": 11,
                   "unitSummonType": 1},
                  {"slotIdx": 3, "waveNo": 5, "lineIdx": 2, "tileIdx": 0, "cardNo": 12, "unitSummonType": 1}],
        "kingdomWithdrawTime": "1700000000000"})"));
    ASSERT_NE(data, nullptr);

    EXPECT_EQ(data->deckDataDictionary().size(), 2u);
    ASSERT_NE(data->currentDeckData(), nullptr);
    // The first deck with a number wins: deck 2 keeps card 21, and the later one with card 99 is
    // logged and left out.
    EXPECT_THAT(data->currentDeckData()->cardUnitNoList(), ::testing::ElementsAre(21u));
    EXPECT_TRUE(log.Contains(
        WithData("[PrivateUserData] ConvertToData, deckDataDictionary already contain deckNo. deckNo= ", "2")));

    const auto& waves = *data->waveDeckData();
    EXPECT_EQ(waves.selectedDeckSlotIdx(), 3);
    auto placed = waves.GetWaveDeckDataByDeckSlotIdxAndCardNo(3, 11);
    ASSERT_NE(placed, nullptr);
    // Lanes count from 0 in "lineIdx", so 0 is Top here, whereas the "lineType" of a placement
    // slot uses 1 for Top.
    EXPECT_EQ(placed->line(), LineType::Top);
    EXPECT_EQ(placed->tileIdx(), 4);
    EXPECT_EQ(waves.GetWaveDeckDataByDeckSlotIdxAndCardNo(3, 12), nullptr);
    EXPECT_TRUE(log.Contains(WithData(kUnavailable, "5")));
    EXPECT_EQ(data->kingdomWithdrawTime(), "1700000000000");

    // Any number can be selected, even one without a deck; the current deck is then null, so
    // readers must test it.
    data->SetSelectedDeckNo(4);
    EXPECT_EQ(data->currentDeckData(), nullptr);
}

TEST_F(PrivateUserDataTest, AUserObjectWithoutDecksOrWavesGivesEmptyOnes) {
    auto data = PrivateUserData::ConvertToData(Json(R"({"selectedDeckIdx": 1})"));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->deckDataDictionary().empty());
    EXPECT_FALSE(data->waveDeckData()->IsAllDeckSettingCardInUsed());
    // A missing withdraw time reads as empty text, not as "0".
    EXPECT_EQ(data->kingdomWithdrawTime(), "");
    EXPECT_EQ(PrivateUserData::ConvertToData(Json("null")), nullptr);
}

// Readers of the wave decks never test for their absence: data made without
// a wave-deck record still has an empty one.
TEST_F(PrivateUserDataTest, DataMadeWithoutWaveDecksHasEmptyOnes) {
    const PrivateUserData data(1, DeckDataMap{}, nullptr, "");
    ASSERT_NE(data.waveDeckData(), nullptr);
    EXPECT_FALSE(data.waveDeckData()->IsAllDeckSettingCardInUsed());
}

TEST(OutGameDeckDataTest, ReplacesCardsOnlyAtSlotsTheDeckHas) {
    engine::LogCapture log;
    OutGameDeckData deck(1, {11, 12});
    deck.SetCardUnitNoInDeck(1, 13);
    // Slots count from 0, so 2 is one past the end of this two-card deck. The call is logged and
    // the deck does not grow.
    deck.SetCardUnitNoInDeck(2, 14);
    EXPECT_THAT(deck.cardUnitNoList(), ::testing::ElementsAre(11u, 13u));
    EXPECT_TRUE(deck.IsContainUnitNo(13));
    EXPECT_FALSE(deck.IsContainUnitNo(12));
    EXPECT_TRUE(log.Contains("[OutGameDeckData] SetCardUnitNoInDeck, the deck has no such slot. slotIdx= "));
}

class PlacementDeckSlotTest : public testsupport::RecordsFixture {};

TEST_F(PlacementDeckSlotTest, TakesTheCardOfTheSameLaneOnly) {
    auto top = PlacementDeckSlotData::ConverToData(Json(R"({"userNo": 4, "lineType": 1, "unitType": 2, "tableNo": 116})"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->cardTableData()->no(), 116);

    // The same user and a valid card, but another lane: the lane alone decides the refusal.
    PlacementDeckSlotData middle(4, LineType::Middle, UnitSummonType::Unit, 101);
    top->UpdateData(&middle);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[PlacementDeckSlotData] UpdateData, _lineType is not equal to placementDeckSlotData.lineType"));
    EXPECT_EQ(top->tableNo(), 116);
    top->UpdateData(nullptr);
    EXPECT_TRUE(log.Contains("[PlacementDeckSlotData] UpdateData, placementDeckSlotData is null"));

    // Carries another user number to show that it is not compared. The card and its row change to
    // 101, while the record keeps user 4.
    PlacementDeckSlotData newer(9, LineType::Top, UnitSummonType::Unit, 101);
    top->UpdateData(&newer);
    EXPECT_EQ(top->tableNo(), 101);
    EXPECT_EQ(top->cardTableData()->no(), 101);
    EXPECT_EQ(top->unitSummonType(), UnitSummonType::Unit);
    EXPECT_EQ(top->userNo(), 4u);
}

}  // namespace
