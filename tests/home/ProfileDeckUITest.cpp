/*
 * Checks the deck page of the profile popup: which cards it shows, the average cost it prints, and
 * what a tap on a card opens. Profile builds the data in memory, ShowDeck hands it to the popup of
 * the loaded lobby and turns the page, and the tests then read labels and grid items from the
 * scene. The lobby has to be loaded before ShowDeck, because the popup comes from that scene.
 */
#include "LobbyHomeFixture.h"

#include "cards/deck/DeckInfoItem.h"
#include "cards/info/UserCardInfoPopup.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/PopupBase.h"
#include "home/ProfileDeckUI.h"
#include "lobby/profile/ProfilePopup.h"
#include "state/CardRecords.h"
#include "state/DeckRecords.h"
#include "state/ProfileData.h"

namespace {

using krov::ProfileData;
using krov::ProfileDeckUI;

// Lookups of the page, its grid and its average label build on this scene path.
const std::string kDeckPage = "5_PopupView/13_ProfilePopup/2_BattleDeck";

// A profile whose selected deck 1 holds the given cards (numbered from 1);
// deck 0 holds the first card only. Each slot pair equips the second card
// into the first one's slot.
std::shared_ptr<ProfileData> Profile(const std::vector<int>& cardTableNos,
                                     const std::vector<std::pair<uint64_t, uint64_t>>& slotPairs = {}) {
    auto profile = std::make_shared<ProfileData>();
    ProfileData::Identity identity;
    identity.userNo = 8;
    // Selects the deck that holds the full list. Deck 0 holds one card, so a page that showed the
    // wrong deck would fail on the number of items.
    identity.selectedDeckIndex = 1;
    profile->SetProfileData(identity);
    ProfileData::CardMap cards;
    std::vector<uint64_t> deck;
    // Card numbers follow the list order from 1: {103, 107, 109} gives card 1 of table 103, card 2
    // of table 107 and card 3 of table 109.
    for (size_t i = 0; i < cardTableNos.size(); ++i) {
        const uint64_t no = i + 1;
        cards.Set(no, std::make_shared<krov::CardData>(no, cardTableNos[i], 1, 1, 0, 0, 0, 0));
        deck.push_back(no);
    }
    ProfileData::CardSlotMap slots;
    // Both numbers of a pair must belong to cards made above, since the results of Find are
    // dereferenced. The base card goes first in the record and the equipped one second, and the
    // record is filed under the base card's number. This has to happen before cards is moved away
    // below.
    for (const auto& [base, equipped] : slotPairs)
        slots.Set(base, std::make_shared<krov::CardSlotData>(krov::CardDataList{*cards.Find(base), *cards.Find(equipped)}));
    profile->SetCardDeckData(std::move(cards),
                             {std::make_shared<krov::OutGameDeckData>(0, std::vector<uint64_t>{1}),
                              std::make_shared<krov::OutGameDeckData>(1, deck)},
                             std::move(slots));
    return profile;
}

class ProfileDeckUITest : public lobbytest::LobbyHomeFixture {
protected:
    ProfileDeckUITest() { UseShippedData("ListItem/DeckCardInfoForMatchingPopup.json"); }

    // The profile popup of the loaded scene turned to its deck page.
    void ShowDeck(std::shared_ptr<ProfileData> profile) {
        // The steps depend on their order: the popup is opened, given the profile, and then moved
        // on one page to the deck. Calling this again swaps the profile within the same scene.
        auto* popup = krov::PopupBase::GetPopup<krov::ProfilePopup>(krov::UIPopupNo::kProfilePopup);
        popup->OpenPopup(false, true, true);
        popup->SetProfileData(std::move(profile), false, false);
        popup->OnNextPage();
    }
    std::string Average() { return Find(kDeckPage + "/2_ManaAverageCost")->GetComponent<engine::UILabel>()->text(); }
    // Adds the active flags as 0 or 1. The grid keeps its 8 items whatever the deck size and hides
    // the spare ones, so the plain number of children would say nothing.
    int ShownItems() {
        int shown = 0;
        for (engine::GameObject* item : Find(kDeckPage + "/1_DeckGrid")->children()) shown += item->activeSelf();
        return shown;
    }
};

TEST_F(ProfileDeckUITest, TheSelectedDeckShowsItsCardsAndTheirAverageCost) {
    LoadLobby();
    Answer("{}");
    ShowDeck(Profile({101, 102, 103, 104, 105, 106, 107, 108}));
    ASSERT_TRUE(Find(kDeckPage)->activeSelf());
    EXPECT_EQ(ShownItems(), 8);
    // 29 / 8 is 3.625, shown with one decimal as 3.6.
    EXPECT_EQ(Average(), "3.6") << "29 over 8";

    // A smaller deck after a full one: the five items left over from the first must be hidden
    // again.
    ShowDeck(Profile({103, 107, 109}));
    EXPECT_EQ(ShownItems(), 3);
    EXPECT_EQ(Average(), "4.0");

    ShowDeck(Profile({}));
    EXPECT_EQ(ShownItems(), 0);
    EXPECT_EQ(Average(), "0.0") << "a deck without cards has no average to divide out";
}

// A card of the page opens its information without buttons over the
// profile; an item without a card opens nothing and says so.
TEST_F(ProfileDeckUITest, ADeckCardOpensItsInformationOverTheProfile) {
    UseShippedData("UIPrefab/UserCardInfoPopupWithoutButton.json");
    LoadLobby();
    Answer("{}");
    ShowDeck(Profile({103, 107, 109}));
    const auto& items = Find(kDeckPage + "/1_DeckGrid")->children();
    ASSERT_EQ(items.size(), 8u);
    auto* info = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_NE(info, nullptr);

    // Starts capturing before the select event, so that its message is caught.
    engine::LogCapture log;
    items[7]->GetComponent<krov::DeckInfoItem>()->SelectCurrent();  // a hidden item, given no card
    Find(kDeckPage)->GetComponent<ProfileDeckUI>()->BattleDeckSlotSelectEvent();
    EXPECT_TRUE(log.Contains("[ProfilePopup] BattleDeckSlotSelectEvent, currentCardData is null"));
    EXPECT_FALSE(info->isOpen());

    // Index 1 is the second card of the deck, table number 107.
    items[1]->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(info->isOpen());
    ASSERT_NE(info->cardData(), nullptr);
    EXPECT_EQ(info->cardData()->tableNo(), 107);
    EXPECT_EQ(info->currentItemType(), krov::DeckInfoItem::CardInfoItemType::kInfo);
    EXPECT_TRUE(Find("5_PopupView/13_ProfilePopup")->activeSelf()) << "opened independent: the profile stays";
}

// The card equipped into a deck card's slot goes with it: its item holds the
// profile's slot record, and a tap hands that record to the information.
TEST_F(ProfileDeckUITest, ACardsSlotRecordGoesWithItsItemAndItsInformation) {
    UseShippedData("UIPrefab/UserCardInfoPopupWithoutButton.json");
    LoadLobby();
    Answer("{}");
    auto profile = Profile({103, 107, 109}, {{2, 3}});
    // Taken from the profile before it is shown, to compare with what the item and the information
    // popup hold later.
    const auto slot = profile->GetCardSlotSpecialData(2);
    ShowDeck(profile);
    const auto& items = Find(kDeckPage + "/1_DeckGrid")->children();
    // The pair {2, 3} files a record under card 2 only, so the item of card 1 has none.
    EXPECT_EQ(items[0]->GetComponent<krov::DeckInfoItem>()->cardSlotData(), nullptr) << "a card without a slot record";
    auto* item = items[1]->GetComponent<krov::DeckInfoItem>();
    EXPECT_EQ(item->cardSlotData(), slot);

    items[1]->GetComponent<engine::UIButton>()->OnPointerClick();
    auto* info = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_TRUE(info->isOpen());
    EXPECT_EQ(info->cardData()->cardNo(), 2u);
    EXPECT_EQ(info->cardSlotData(), slot);
}

// The arguments are the cost sum and the card count: 1 over 2 gives .5, and 20 over 2 gives 10.0.
// The "0.0" of an empty deck is therefore not what this pattern yields for values below one.
TEST(ProfileDeckAverage, OneDecimalWithoutALeadingZeroBelowOne) {
    EXPECT_EQ(ProfileDeckUI::FormatAverageCost(1, 2), ".5");
    EXPECT_EQ(ProfileDeckUI::FormatAverageCost(20, 2), "10.0");
}

}  // namespace
