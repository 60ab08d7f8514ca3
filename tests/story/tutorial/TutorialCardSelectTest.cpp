/*
 * Exercises the popup in which a new player picks one of several card packs and sees the starter
 * cards. The fixture edits copies of the repository tables, builds a small popup tree and captures
 * outgoing selection requests, holding back the server's answer until a test calls reply. A tap on
 * a choice reveals its select button, that button sends the request, and the answer closes the
 * popup. Opening the popup locks the back key and closing it unlocks the key, which the tests
 * check on the normal path and after failures. The remaining tests damage a table or template
 * before opening and check what still works.
 */
#include <gtest/gtest.h>

#include "cards/CardComponents.h"
#include "cards/UserCardInfoPopup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/BackButton.h"
#include "framework/GlobalUIEventBlocker.h"
#include "net/http/GameRequestSender.h"
#include "state/CardRecords.h"
#include "state/StorageUser.h"
#include "story/tutorial/TutorialCardSelectPopup.h"
#include "story/tutorial/TutorialFixture.h"
#include "tables/core/TableErrors.h"
#include "tables/core/TableUIString.h"
#include "widgets/InGameCard.h"

namespace {

using krov::TutorialCardSelectPopup;

// The card-select row offers packs 1, 2 and 3; packs 1 and 2 hold cards 101 and 102.
class TutorialCardSelectTest : public testsupport::TutorialFixture {
protected:
    // Order matters here: the sheets are copied before single cells are edited, and the popups are
    // registered by InitializePopupBase before GetPopup looks one up.
    TutorialCardSelectTest() {
        krov::RegisterCardComponents();
        CopyRepositorySheets();
        EditSheet("tabledata/62_TutorialCardSelect", 1,
                  {{"firstInitCardEmoticonData1", "1"}, {"firstInitCardEmoticonData2", "2"}, {"firstInitCardEmoticonData3", "3"}});
        // These values decide which card a choice shows: pack 1 leads to card 101 and pack 2 to
        // card 102.
        EditSheet("tabledata/801_ShopItem", 1, {{"wealthValue", "101"}});
        EditSheet("tabledata/801_ShopItem", 2, {{"wealthValue", "102"}});
        // Of these cells only 12 and 35 turn up among the starter cards; 0 and -1 add none. The
        // third starter the tests expect, 154, does not come from this row.
        Cells units{{"initUnitNo1", "0"}, {"initUnitNo2", "12"}, {"initUnitNo3", "35"}};
        for (int i = 4; i <= 8; ++i) units["initUnitNo" + std::to_string(i)] = "-1";
        EditSheet("tabledata/902_InitTable", 1, units);
        CopyTemplate("ListItem/InitSelectCardEmoticonItem");
        CopyTemplate("ListItem/TutorialCardInfo");
        CopyTemplate("UIUnitCard/SummonCard");
        // The numbers in front of the child names matter to the tests: parts().at(1) is the
        // explanation label and parts().at(4) the close button.
        auto* root = Build(R"({"name":"Popups","components":[{"type":"UIPanel"}],"children":[
            {"name":"10_CardSelect","components":[{"type":"TutorialCardSelectPopup"},{"type":"UIPanel"}],"children":[
              {"name":"1_Explain","components":[{"type":"UILabel"}]},
              {"name":"2_Choices","components":[{"type":"UIGrid"}]},
              {"name":"3_Starters","components":[{"type":"UIGrid"}]},
              {"name":"4_Close","components":[{"type":"UIButton"}]}]},
            {"name":"22_CardInfo","components":[{"type":"UserCardInfoPopup"},{"type":"UIPanel"}]}]})",
                           engine().FindObject("UI Root"));
        krov::PopupBase::InitializePopupBase(root);
        popup = krov::PopupBase::GetPopup<TutorialCardSelectPopup>(krov::UIPopupNo::kTutorialCardSelectPopup);
        krov::BackButton::instance()->Initialize();
        // Requests of other types are dropped without an answer. A selection is recorded and its
        // answer parked in reply, so a test can look at the popup while the request is still under
        // way, or never answer at all.
        krov::GameRequestSender::Install([this](krov::HTTPRequest request, krov::GameInfoNetManager::ReplyHandler onReply) {
            if (request.Type() != "product/select") return;
            const auto body = nlohmann::json::parse(request.ToJsonText());
            // Keeps the table number and the chosen pack numbers, for example 1 with {2, 58}.
            requests.push_back({body.at("tableNo").get<int>(), body.at("rewardTableNos").get<std::vector<int>>()});
            // The handler is moved into the closure, so it outlives this call and can run later,
            // when the test asks for it.
            reply = [onReply = std::move(onReply)] {
                onReply(krov::HTTPResponse::Parse(
                    R"({"products":[],"cards":[],"costumes":[],"emoticons":[],"decks":[],"selectedRewards":[]})"));
            };
        });
    }
    // Presses the button on the item itself, which marks the choice. Sending it takes a second
    // press, on the item's select button.
    void Tap(krov::InitSelectCardEmoticonItem* item) { item->gameObject().GetComponent<engine::UIButton>()->OnPointerClick(); }
    static bool SelectShown(krov::InitSelectCardEmoticonItem* item) { return item->selectButton()->gameObject().activeSelf(); }
    void TapClose() { popup->parts().at(4)->GetComponent<engine::UIButton>()->OnPointerClick(); }
    // The key release is only queued by the injection; the frame that follows lets the back button
    // see it.
    void PressBackKey() {
        engine().input().InjectKeyUp(engine::KeyCode::Escape);
        Step();
    }
    // The same popup serves the choices and the starter cards, so its cardData tells which of them
    // was opened last.
    krov::UserCardInfoPopup* CardInfo() {
        return krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    }

    TutorialCardSelectPopup* popup = nullptr;
    std::vector<std::pair<int, std::vector<int>>> requests;
    // Empty until a selection request has been captured, so a test may call it only after checking
    // requests.
    std::function<void()> reply;
};

TEST_F(TutorialCardSelectTest, TheLastTappedChoiceIsSentOnceWithTheFixedSecondPackage) {
    popup->OpenDefaultPopup();
    EXPECT_TRUE(krov::BackButton::instance()->isLock());
    const auto& choices = popup->mainCardList();
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0]->cardData()->tableNo(), 101);
    EXPECT_FALSE(SelectShown(choices[0]));

    // Tapping the second choice takes the select button away from the first, so at most one of the
    // two can be confirmed.
    Tap(choices[0]);
    Tap(choices[1]);
    EXPECT_FALSE(SelectShown(choices[0]));
    EXPECT_TRUE(SelectShown(choices[1]));
    choices[1]->infoButton()->OnPointerClick();
    auto* info = CardInfo();
    EXPECT_TRUE(info->isOpen());
    EXPECT_EQ(info->cardData()->tableNo(), 102);

    // The second press arrives while the first request is unanswered and must not add another.
    choices[1]->selectButton()->OnPointerClick();
    choices[1]->selectButton()->OnPointerClick();
    ASSERT_EQ(requests.size(), 1u) << "a second tap before the reply sends nothing";
    EXPECT_EQ(requests[0].first, 1);
    // 2 is the pack tapped last; 58 is the second package, which goes along whatever the player
    // picks. The other test that sends a choice gets {1, 58}.
    EXPECT_EQ(requests[0].second, (std::vector<int>{2, 58}));
    EXPECT_TRUE(popup->isOpen());
    // The server's answer is what closes the popup and releases the back key; until then it stays
    // open.
    reply();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

TEST_F(TutorialCardSelectTest, TheStarterCardsFadeInAfterAQuarterSecond) {
    popup->OpenDefaultPopup();
    std::vector<int> cards;
    for (auto* item : popup->defaultCardInfoList()) {
        cards.push_back(item->inGameCard()->cardData()->tableNo());
        EXPECT_FLOAT_EQ(item->tweenAlpha()->delay, 0.25f);
    }
    EXPECT_EQ(cards, (std::vector<int>{12, 35, 154}));
    popup->defaultCardInfoList()[2]->gameObject().Find("2_Info")->GetComponent<engine::UIButton>()->OnPointerClick();
    ASSERT_TRUE(CardInfo()->isOpen()) << "a starter card's info button shows the card";
    EXPECT_EQ(CardInfo()->cardData()->tableNo(), 154);
    auto* first = popup->defaultCardInfoList()[0];
    EXPECT_FALSE(first->inGameCard()->costBG()->gameObject().activeSelf()) << "the mana cost is hidden";
    EXPECT_FALSE(first->inGameCard()->costLabel()->gameObject().activeSelf());
    EXPECT_FALSE(first->inGameCard()->gameObject().GetComponent<engine::UIButton>()->isEnabled())
        << "the card's own button is off: the item's info button opens the card";
    // 0.2 seconds is still inside the 0.25 second delay, so the card is fully transparent. Another
    // 0.5 seconds brings the total to 0.7, enough for the delay and the fade.
    Step(0.2);
    EXPECT_FLOAT_EQ(first->tweenAlpha()->value(), 0);
    RunFor(0.5, 0.05);
    EXPECT_FLOAT_EQ(first->tweenAlpha()->value(), 1);
}

// The back key is refused from opening to closing; a choice the server never
// answers keeps the popup open, sends nothing more, and the close button
// still closes it and frees the back key.
TEST_F(TutorialCardSelectTest, AnUnansweredChoiceStaysUntilTheCloseButtonWhichFreesTheBackKey) {
    // No tutorial step is playing and the input is free: only the popup's lock refuses the back key.
    krov::TutorialState::Install(std::make_shared<krov::TutorialStateOfStory>());
    // Guards the premise: with input blocked, the key press below would be ignored for another
    // reason and the test would prove nothing.
    ASSERT_FALSE(krov::GlobalUIEventBlocker::instance()->isBlocked());
    popup->OpenDefaultPopup();
    EXPECT_EQ(popup->parts().at(1)->GetComponent<engine::UILabel>()->text(), krov::TableUIString::GetUIString(1307));
    PressBackKey();
    EXPECT_TRUE(popup->isOpen()) << "the back key does nothing while the popup is open";

    const auto& choices = popup->mainCardList();
    Tap(choices[0]);
    choices[0]->selectButton()->OnPointerClick();
    // Moving to another choice after one was sent does not open a second request; the recorded one
    // keeps pack 1.
    Tap(choices[1]);
    choices[1]->selectButton()->OnPointerClick();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].second, (std::vector<int>{1, 58}));
    // The choice counts as complete once it has been sent, while the user's record of a selected
    // reward stays false without an answer.
    EXPECT_TRUE(popup->isSelectComplete());
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(krov::StorageUser::instance().hasTutorialSelectedRewardCard());

    TapClose();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
    // Another popup is opened because the back key needs something to close; its closing shows
    // that the lock is really gone.
    CardInfo()->OpenDefaultPopup();
    PressBackKey();
    EXPECT_FALSE(CardInfo()->isOpen()) << "after closing, the back key closes the popup on top again";
}

// A pack number without a row leaves the slot as it was; a pack whose first
// shop item the table lacks is logged and the failure ends the set-up.
TEST_F(TutorialCardSelectTest, MissingPackAndShopItemRows) {
    // The first two packs stay intact, so the set-up gets as far as the third choice before it
    // fails on item 999.
    EditSheet("tabledata/802_ShopItemPack", 3, {{"shopItemLink1", "999"}});
    engine::LogCapture log;
    EXPECT_THROW(popup->OpenDefaultPopup(), krov::TableKeyError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The key is not valid : 999"));
    const auto& choices = popup->mainCardList();
    // The third choice is already in the list when its lookup throws, so it is present but has no
    // card.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[2]->cardData(), nullptr);

    // The slot takes the new pack number even though no row exists for it, while the card of pack
    // 1 stays.
    choices[0]->SetData(4242);
    EXPECT_EQ(choices[0]->shopItemPackTableNo(), 4242);
    ASSERT_NE(choices[0]->cardData(), nullptr) << "a pack without a row keeps the slot's card";
    EXPECT_EQ(choices[0]->cardData()->tableNo(), 101);

    // Although opening ended in an exception, closing must still work and leave the back key free.
    TapClose();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

// A choice template without its slot is reported, is not left on screen, and
// offers nothing to choose; the starter cards still show and the close
// button still frees the back key.
TEST_F(TutorialCardSelectTest, AChoiceTemplateWithoutItsSlotIsAnErrorAndOffersNoChoice) {
    // Replaces the template the constructor copied, before the popup first uses it. The new object
    // has a name but no components.
    WriteTemplate("ListItem/InitSelectCardEmoticonItem", R"({"name":"NotAChoice"})");
    engine::LogCapture log;
    popup->OpenDefaultPopup();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[TutorialCardSelectPopup] GetMainCardListItem, Can't create item. "
                                                      "path= ListItem/InitSelectCardEmoticonItem"));
    EXPECT_TRUE(popup->mainCardList().empty());
    // Lets a frame pass before counting children, since the removal of the bad copy need not show
    // at once.
    Step();
    EXPECT_EQ(popup->gameObject().Find("2_Choices")->childCount(), 0) << "the damaged copy is gone";
    EXPECT_EQ(popup->defaultCardInfoList().size(), 3u);
    TapClose();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(krov::BackButton::instance()->isLock());
}

// A card-select table without its row offers no choice, and the choice
// cannot be sent: the attempt is an error and nothing goes to the server.
TEST_F(TutorialCardSelectTest, ACardSelectTableWithoutItsRowOffersAndSendsNothing) {
    // Leaves a header without rows. The starter cards still number three, so they do not depend on
    // this table.
    WriteSheet("tabledata/62_TutorialCardSelect", "no\tfirstInitCardEmoticonData1\tsecondInitCardData1\n");
    engine::LogCapture log;
    popup->OpenDefaultPopup();
    EXPECT_TRUE(popup->mainCardList().empty());
    EXPECT_EQ(popup->defaultCardInfoList().size(), 3u);
    // Called directly because there is no choice to tap; with no row to send from, it logs an
    // error and creates no request.
    popup->RequestTutorialCardSelect();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[TutorialCardSelectPopup] RequestTutorialCardSelect, the choice cannot be sent."));
    EXPECT_TRUE(requests.empty());
    popup->MainItemConfirmAction();
    EXPECT_FALSE(popup->isSelectComplete()) << "nothing was selected to confirm";
    EXPECT_TRUE(requests.empty());
    TapClose();
    EXPECT_FALSE(popup->isOpen());
}

}  // namespace
