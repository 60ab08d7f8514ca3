/*
 * Drives the event quest popup through the lobby fixture and checks what its pages, target
 * widgets, reminders and grants do for a given quest state. A test writes the table rows with
 * Chain, stores the user's position with Record, and calls Open, which loads the lobby and returns
 * the active page. Rows and a first record are in place before the page opens; a later Record is
 * followed by RefreshUI or by a reply. Requests are collected in the fixture's lists and answered
 * by hand with Answer, so the state between a claim and its reply can be checked too. The stamp
 * arithmetic at the end needs no fixture.
 */
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/popup/EventPopup.h"
#include "events/popup/EventPopupDetail.h"
#include "cards/info/UserCardInfoPopup.h"
#include "events/popup/EventQuestTargets.h"
#include "framework/LocalPushBase.h"
#include "framework/LocalPushManager.h"
#include "framework/MessagePopup.h"
#include "framework/enums/WealthType.h"
#include "net/http/RewardRequests.h"
#include "platform/Device.h"
#include "rules/LocalAlarms.h"
#include "shop/GrantNoticePopups.h"
#include "state/CardRecords.h"
#include "state/SmallRecords.h"
#include "state/StorageEvent.h"
#include "state/records/events/QuestData.h"
#include "tables/battle/CardTables.h"
#include "tables/content/GuideTables.h"
#include "tables/economy/TableEmoticon.h"
#include "tables/economy/TableShopItem.h"
#include "tables/core/TableUIString.h"
#include "framework/TextFormat.h"
#include "widgets/ToastMessage.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace event_popup_claim_test {

using krov::EventPopup;
using krov::EventPopupDetailBase;
using krov::EventQuestButton;
using krov::QuestData;

// Path of the node that holds the detail pages. Open appends a page name to it, and the calendar
// test appends a whole path below a page.
const std::string kPages = "5_PopupView/700_EventPopup/10_Details/";
// A claim reply whose lists are all empty: it completes the request without granting anything, for
// tests that look only at the page or the reminders. It carries no quest state either, so a test
// moves the record itself before answering.
constexpr const char* kEmptyReward =
    R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [], "products": [], "productsFromPack": []})";

// Event 11 on quest 40, whose chain is steps 50 -> 51 -> 52 (-> 53 when
// asked), each of the given target type and count, rewarding shop item 1
// (100 gold) unless told otherwise; reminder pushes 1, 2, 3 on steps 50-52.
class EventPopupClaimTest : public lobbytest::EventLobbyFixture {
protected:
    // The templates are put in place in the constructor, ahead of any test body, because Open
    // builds the popup from them. Tests that open further popups add those templates themselves,
    // and one test overwrites the tooltip's template before it opens the page.
    EventPopupClaimTest() {
        for (const char* path : {"UIPrefab/EventPopup.json", "UIPrefab/EventQuestTargetList.json", "ListItem/EventPopupDetailRewardObject.json", "ListItem/EventQuestButton.json",
                                 "UIPrefab/BoosterPackDetailInfoTooltip.json",
                                 "ListItem/EventPopupDetailAchievementButtonListItem.json"})
            UseShippedData(path);
    }
    // Writes the quest, the event that links to it and the steps, as copies of each sheet's row 1
    // with some columns replaced. The layout picks the page: 1 goes with 1_QuestSeven, 2 with
    // 2_AchievementOne, 3 with 3_AchievementButton and 10 with 6_TwentyEightDays, so it has to
    // match the name given to Open. Tests that change a single step copy its row onto itself after
    // this call; done earlier, the change would be overwritten here.
    void Chain(int layout, int targetType, int questCount, int steps = 3, int itemCode = 1) {
        CopySheetRow("601_Quest", 1, 40, {{"questType", "3"}, {"beginDetailNo", "50"}});
        CopySheetRow("1105_EventQuest", 1, 11, {{"eventUIType", std::to_string(layout)}, {"questTableLink", "40"}});
        // Each step links to the next number and the last one to -1, which ends the chain. With 3
        // steps, i = 0 writes row 50 linking to 51, i = 1 writes 51 linking to 52, and i = 2
        // writes 52 linking to -1.
        for (int i = 0; i < steps; ++i)
            CopySheetRow("602_QuestDetail", 1, 50 + i,
                         {{"questTargetType", std::to_string(targetType)}, {"questCount", std::to_string(questCount)},
                          {"questLinkTableNo", i + 1 < steps ? std::to_string(51 + i) : "-1"},
                          {"itemCode1", std::to_string(itemCode)}, {"localPushMessageTableNo", std::to_string(i + 1)}});
    }
    // Replaces the user's whole record of quest 40: the step it stands on, the count reached there
    // and whether that step is complete. The time is fixed at 0, so tests about a countdown build
    // their QuestData themselves.
    static void Record(int detailNo, int count, bool done = false) {
        krov::StorageUser::instance().SetQuestData(40, std::make_shared<QuestData>(40, detailNo, count, done, 0));
    }
    // Opens the popup with event 11 as its only event and returns the page it shows. The page is
    // looked up by path, so a name that does not match the layout given to Chain fails the active
    // check.
    EventPopupDetailBase* Open(const std::string& page) {
        LoadLobby();
        // Drops what the lobby load left waiting, so that a later Answer is for the request the
        // test itself causes.
        pending.clear();
        // The increase of 11 names the event row that Chain wrote. The start at 0 and the far end
        // keep the event running whatever the clock says.
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
            R"([{"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 9e15, "increase": 11}])"));
        krov::PopupBase::GetPopup<EventPopup>(krov::UIPopupNo::kEventQuestPopup)->OpenDefaultPopup();
        auto* shown = Find(kPages + page)->GetComponent<EventPopupDetailBase>();
        // EXPECT is used because an ASSERT can only stand in a function that returns void, and
        // this one returns the page.
        EXPECT_TRUE(shown->gameObject().activeSelf());
        return shown;
    }
    // Tells whether the message popup now showing carries the given UI string. Every label is
    // compared, inactive ones included, and the expected text is read from the table, so the check
    // does not depend on the language. With no message up the answer is false.
    static bool Asks(int uiString) {
        krov::MessagePopup* ask = krov::MessagePopup::currentMessagePopup();
        if (!ask) return false;
        for (auto* label : ask->gameObject().GetComponentsInChildren<engine::UILabel>(true))
            if (label->text() == krov::TableUIString::GetUIString(uiString)) return true;
        return false;
    }
    // Counts the claims sent since the test began. The number only grows, so a test with a second
    // claim expects 2, not 1 again.
    size_t RewardRequests() const { return static_cast<size_t>(std::count(paths.begin(), paths.end(), "quest/reward")); }
};

TEST_F(EventPopupClaimTest, AStepIsClaimedOnceItsCountReachesItsTarget) {
    Chain(1, 1, 2);
    Record(50, 1);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* target = page->currentEventQuestTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->gameObject().Find("4_Receive")->activeSelf());
    EXPECT_TRUE(target->gameObject().Find("3_ProgressLabel")->activeSelf());
    EXPECT_EQ(target->gameObject().Find("3_ProgressLabel")->GetComponent<engine::UILabel>()->text(), "1/2");
    // Calls the page's claim handler directly, past the hidden button, so the page itself has to
    // refuse a count of 1 against a target of 2.
    page->GetRewardClick();
    EXPECT_EQ(RewardRequests(), 0u) << "one below the target";

    Record(50, 2);
    page->RefreshUI();
    // The widget is asked for again after the refresh, since the page chooses its target widget
    // from the record.
    target = page->currentEventQuestTarget();
    EXPECT_TRUE(target->gameObject().Find("4_Receive")->activeSelf());
    EXPECT_FALSE(target->gameObject().Find("3_ProgressLabel")->activeSelf());
    // This claim goes through the button's own click event, which also proves that the button is
    // wired to the page's claim.
    target->gameObject().Find("4_Receive")->GetComponent<engine::UIButton>()->onClick.Execute();
    ASSERT_EQ(RewardRequests(), 1u);
    EXPECT_EQ(bodies.back()["tableNo"], 40);
    // The order matters: the answer makes the page redraw from the stored record, so the record
    // has to stand on step 51 before the reply is delivered. Slot 0 then shows step 50 as received
    // and slot 1 shows step 51 in progress.
    Record(51, 0);  // the reply moved the quest on
    Answer(kEmptyReward);
    EXPECT_TRUE(page->eventPopupDetailRewardObjectList()[0]->isReceived()) << "the page shows the next step";
    EXPECT_TRUE(page->eventPopupDetailRewardObjectList()[1]->isProgress());
}

// The shared widget over a chain of three steps: the count against the target
// until it is reached, then the receive button; a complete quest shows none of
// them, and the finished-chain mark only on the chain's last step.
TEST_F(EventPopupClaimTest, TheTargetShowsProgressThenTheButtonAndMarksOnlyTheFinishedChain) {
    Chain(1, 84, 2);
    Record(50, 1);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    struct Case {
        int detailNo, count;
        bool isComplete, title, bar, label, button, mark;
    };
    // The first three values are the record, the last five the expected visibility of title, bar,
    // label, button and mark. Steps 51 and 52 are both complete, but 51 still links to 52 and so
    // shows no mark, while 52 links to -1 and does.
    const Case cases[] = {{50, 1, false, true, true, true, false, false},
                          {50, 2, false, true, false, false, true, false},
                          {51, 2, true, false, false, false, false, false},
                          {52, 2, true, false, false, false, false, true}};
    for (const Case& c : cases) {
        Record(c.detailNo, c.count, c.isComplete);
        page->RefreshUI();
        auto* target = page->currentEventQuestTarget();
        ASSERT_NE(target, nullptr) << c.detailNo;
        // Makes sure the refresh bound the widget to the step of this case; otherwise the
        // visibility checks below would judge the step of the case before.
        ASSERT_EQ(target->questDetailTableData()->no(), c.detailNo);
        auto shown = [target](const char* part) { return target->gameObject().Find(part)->activeSelf(); };
        const std::string at = std::to_string(c.detailNo) + (c.isComplete ? " complete" : "") + " count " + std::to_string(c.count);
        EXPECT_EQ(shown("1_Explanation"), c.title) << at;
        EXPECT_EQ(shown("2_Progress"), c.bar) << at;
        EXPECT_EQ(shown("3_ProgressLabel"), c.label) << at;
        EXPECT_EQ(shown("4_Receive"), c.button) << at;
        EXPECT_EQ(shown("5_AllComplete"), c.mark) << at;
    }
}

// Attendance stamps count the steps of the chain; a chain that loops back on
// itself still gives the page its stamps.
TEST_F(EventPopupClaimTest, AStampChainThatLoopsBackStillDrawsItsStamps) {
    // Two steps are written, then the -1 at the end of step 51 is replaced by a link to 50. A walk
    // that waits for -1 would never leave this chain.
    Chain(1, 91, 1, 2);
    CopySheetRow("602_QuestDetail", 51, 51, {{"questLinkTableNo", "50"}});
    Record(50, 1);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* target = page->currentEventQuestTarget();
    ASSERT_NE(target, nullptr);
    engine::GameObject* stamps = target->gameObject().Find("101_Progress");
    EXPECT_TRUE(stamps->activeSelf());
    // The steps counted on this chain outnumber the stamps, so no stamp stands for a whole step
    // and none is filled, although the record has a count of 1. It is the same rule as the case of
    // 5 icons and 7 steps in the stamp test at the end.
    for (auto* stamp : stamps->GetComponentsInChildren<engine::UISprite>(true))
        EXPECT_EQ(stamp->spriteName, krov::EventPopupQuestTargetStampBase::ICON_NOTYET) << "more steps than stamps";
}

// The shipped target list has no widget for gold collection (3).
TEST_F(EventPopupClaimTest, AStepWhoseTargetHasNoWidgetShowsNoneAndNamesTheTargetType) {
    Chain(1, 3, 2);
    Record(50, 2);
    // The capture has to exist before the page is opened, because the error is logged while the
    // page is being set up.
    engine::LogCapture log;
    EventPopupDetailBase* page = Open("1_QuestSeven");
    EXPECT_EQ(page->currentEventQuestTarget(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[EventPopupDetailBase] SetUI, _currentEventQuestTarget is null. targetType= GoldCollection"));
    EXPECT_TRUE(page->eventPopupDetailRewardObjectList()[0]->gameObject().activeSelf()) << "the strip is still filled";
}

TEST_F(EventPopupClaimTest, ACurrentStepWithoutRewardsEndsTheStripWithoutBecomingTheGrantsStart) {
    Chain(1, 1, 2);
    // All three reward columns are emptied, since a single one left filled would still give the
    // step a reward to show.
    CopySheetRow("602_QuestDetail", 51, 51, {{"itemCode1", "-1"}, {"itemCode2", "-1"}, {"itemCode3", "-1"}});
    Record(51, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    const auto& rewards = page->eventPopupDetailRewardObjectList();
    ASSERT_GE(rewards.size(), 2u);
    EXPECT_TRUE(rewards[0]->gameObject().activeSelf());
    EXPECT_FALSE(rewards[1]->gameObject().activeSelf()) << "the walk ends at the step without rewards";
    // The record stands on the second step, index 1, but the strip ended before a slot was filled
    // for it. The order therefore stays 0 instead of pointing at a slot that is not shown.
    EXPECT_EQ(page->currentEventQuestDetailOrder(), 0);
}

TEST_F(EventPopupClaimTest, GoldOverItsLimitAsksFirstAndAnUnownedCardNever) {
    Chain(1, 1, 2);
    Record(50, 2);
    // The 100 gold of shop item 1 on top of this amount passes the gold limit, which is what makes
    // the claim ask first.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, 999'999'999'999);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    page->GetRewardClick();
    EXPECT_EQ(RewardRequests(), 0u);
    // Both strings have to be in the same message. String 570 also appears when a card is at its
    // maximum, while 787 belongs to the gold case and 995 to the card case.
    EXPECT_TRUE(Asks(570));
    EXPECT_TRUE(Asks(787));
    krov::MessagePopup::currentMessagePopup()->CancelButtonClick();
    EXPECT_EQ(RewardRequests(), 0u) << "no sends nothing";
    // Cancelling must not count as consent: the second click asks again, and only the OK button
    // lets the one request out.
    page->GetRewardClick();
    krov::MessagePopup::currentMessagePopup()->OkButtonClick();
    EXPECT_EQ(RewardRequests(), 1u);
}

TEST_F(EventPopupClaimTest, AnUnownedCardRewardIsClaimedWithoutAsking) {
    Chain(1, 1, 2, 3, 7);  // shop item 7: card 101, which the user does not own
    Record(50, 2);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    page->GetRewardClick();
    EXPECT_EQ(RewardRequests(), 1u);
    // Checks that nothing was asked at all, not merely that the request went out: a message that
    // opened along with the request would fail here.
    EXPECT_EQ(krov::MessagePopup::currentMessagePopup(), nullptr);
}

TEST_F(EventPopupClaimTest, ACardAtItsMaximumAsksFirst) {
    Chain(1, 1, 2, 3, 7);
    Record(50, 2);
    // The reward is the same as in the test before. The only difference is that the user now owns
    // card 101 and holds it at its maximum, so the claim has to wait for the answer.
    krov::StorageUser::instance().SetCardData(std::make_shared<krov::CardData>(1, 101, 1, 999'999, 0, 0, 0, 0), false);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    page->GetRewardClick();
    EXPECT_EQ(RewardRequests(), 0u);
    EXPECT_TRUE(Asks(570));
    EXPECT_TRUE(Asks(995));
}

TEST_F(EventPopupClaimTest, AClaimRegistersTheReminderOfItsStepAndRemovesTheEarlierOnes) {
    Chain(1, 1, 2);
    // The user claims the middle step, so the chain has a step before the claimed one, whose
    // reminder has to go, and one after it, whose reminder must not be set yet.
    Record(51, 2);
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    auto* pushes = krov::LocalPushManager::instance();
    pushes->isLocalPushEnable(true);
    // Plants step 50's reminder so that its removal can be seen. Reminder n is looked up under
    // 1000 + n: 1001 belongs to step 50, 1002 to step 51 and 1003 to step 52.
    krov::KROVUtil::AddLocalPushData(1, 1000);
    ASSERT_NE(pushes->localPush()->GetPushInfo(1001), nullptr);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    page->GetRewardClick();
    // With the record moved to 52 the reply sorts the reminders by where each step leads. Step 51
    // links to 52, so its reminder is set; step 50 links to 51, so its reminder is removed; step
    // 52 links to -1 and is not visited.
    Record(52, 0);
    Answer(kEmptyReward);
    EXPECT_EQ(pushes->localPush()->GetPushInfo(1001), nullptr) << "step 50's reminder is gone";
    EXPECT_NE(pushes->localPush()->GetPushInfo(1002), nullptr) << "step 51's is set";
    EXPECT_EQ(pushes->localPush()->GetPushInfo(1003), nullptr) << "the last step is not visited";
    // The push manager is reached through a shared instance, so the test switches the pushes off
    // again when it is done.
    pushes->isLocalPushEnable(false);
}

// Steps 50 -> 51 -> 50 again; only step 51 has a reminder, and it does not
// lead to the step the claim moved the record to.
TEST_F(EventPopupClaimTest, AClaimOnAChainThatLoopsBackEndsItsReminderWalk) {
    Chain(1, 1, 2, 2);
    // A message number of 0 means that the step has no reminder, so the claim of step 50 sets
    // none.
    CopySheetRow("602_QuestDetail", 50, 50, {{"localPushMessageTableNo", "0"}});
    CopySheetRow("602_QuestDetail", 51, 51, {{"questLinkTableNo", "50"}});
    Record(50, 2);
    platform::Device::SetPlatform(platform::RuntimePlatform::Android);
    auto* pushes = krov::LocalPushManager::instance();
    pushes->isLocalPushEnable(true);
    // Plants step 51's reminder under 1002, so that its absence at the end proves a removal.
    krov::KROVUtil::AddLocalPushData(2, 1000);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    // The capture starts after the page has opened, so what it holds comes from the claim and its
    // reply and not from setting up the page.
    engine::LogCapture log;
    page->GetRewardClick();
    // The claim moves the record from 50 to 51. The walk passes 50, which has no reminder, then
    // 51, which links to 50 and so loses its reminder. It then meets 50 a second time, logs the
    // loop and ends, after which the page still refreshes.
    Record(51, 0);
    Answer(kEmptyReward);
    EXPECT_EQ(pushes->localPush()->GetPushInfo(1002), nullptr) << "step 51's reminder, not leading to 51, is removed";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[EventPopupDetailBase] RequestRewardReceive, quest detail chain loops at 50"));
    EXPECT_TRUE(page->eventPopupDetailRewardObjectList()[1]->isProgress()) << "the page shows the new step";
    pushes->isLocalPushEnable(false);
}

TEST_F(EventPopupClaimTest, StepButtonsShowEveryStepAndAnotherStepHasNoReceiveButton) {
    Chain(3, 20, 3, 4);  // AchieveLeague: League3
    // The count stays at 0 of 3 on purpose: for this target the user's league decides whether the
    // claim is open, not the count in the record. Step 51 is the second of four, so the first
    // button reads as received and the second as selected.
    Record(51, 0);
    const nlohmann::json league = {
        {"leagueTier", 102}, {"currMaxLeagueTier", 102}, {"rank", 1}, {"seasonScore", 0}, {"prevLeagueTier", 100},
        {"prevRank", 1}, {"achievedLeagueTier", 102}, {"maxLeagueTier", 102}, {"maxRank", 1}, {"maxSeasonScore", 0},
        {"currLeagueNo", 12}, {"prevLeagueNo", 11}, {"lastRewardLeagueNo", 0}, {"ableToRequestReward", false},
        {"winningStreakCount", 0}, {"maxWinningStreakCount", 0}};
    // The league data goes through the same decoding and conversion as a server reply before it is
    // linked to the user. It is set before the page opens, because the target widget reads it when
    // it is shown.
    const krov::ReplyMembers members = krov::HTTPResponse(league).DecodeDic();
    me->SetLeagueUserDataLink(krov::ArenaUserData::ConvertToData(&members));
    // The list of step buttons belongs to this page type and not to the base type that Open
    // returns, hence the cast; a null here would mean that another page was found.
    auto* page = dynamic_cast<krov::EventPopupDetailAchievementButton*>(Open("3_AchievementButton"));
    ASSERT_NE(page, nullptr);
    const auto& buttons = page->questListItems();
    ASSERT_EQ(buttons.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(buttons[i]->gameObject().Find("10_Index")->GetComponent<engine::UILabel>()->text(), std::to_string(i + 1));
    EXPECT_TRUE(buttons[0]->gameObject().Find("11_Received")->activeSelf());
    EXPECT_TRUE(buttons[1]->gameObject().Find("1_Selected")->activeSelf());
    auto* league3 = dynamic_cast<krov::EventPopupQuestTargetAchieveLeague*>(page->currentEventQuestTarget());
    ASSERT_NE(league3, nullptr);
    EXPECT_TRUE(league3->isConditionSatisfied()) << "League3 102 reaches a target of 3";
    EXPECT_TRUE(league3->gameObject().Find("4_Receive")->activeSelf());
    // This kind signals an unmet league with a lock on the receive button, so an open claim is the
    // button shown and its lock hidden.
    EXPECT_FALSE(league3->gameObject().Find("4_Receive/1_Lock")->activeSelf());

    // Selecting step 52 only changes what the page displays; the record still stands on 51. The
    // slot therefore no longer counts as in progress, and the receive button goes even though the
    // league condition still holds.
    buttons[2]->ButtonClickAction();
    EXPECT_TRUE(buttons[2]->gameObject().Find("1_Selected")->activeSelf());
    EXPECT_FALSE(page->eventPopupDetailRewardObjectList()[0]->isProgress()) << "step 3 is not being played";
    EXPECT_FALSE(league3->gameObject().Find("4_Receive")->activeSelf());
}

// Steps 50 -> 51 -> 50 again: the step buttons stand for the two steps once.
TEST_F(EventPopupClaimTest, StepButtonsOfAChainThatLoopsBackShowEachStepOnce) {
    Chain(3, 1, 2, 2);
    CopySheetRow("602_QuestDetail", 51, 51, {{"questLinkTableNo", "50"}});
    Record(50, 0);
    engine::LogCapture log;
    auto* page = dynamic_cast<krov::EventPopupDetailAchievementButton*>(Open("3_AchievementButton"));
    ASSERT_NE(page, nullptr);
    int shown = 0;
    // Only active buttons are counted, each adding 1, because the list may also hold hidden ones.
    for (auto* button : page->questListItems()) shown += button->gameObject().activeSelf();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[EventPopupDetailAchievementButton] SetUI, quest detail chain loops at 50"));
}

// The record stands on step 52, which the chain 50 -> 51 -> 50 never reaches:
// the one slot shows no other step in its place.
TEST_F(EventPopupClaimTest, TheOneRewardPageOfAChainThatLoopsPastItsStepShowsNoReward) {
    // Three steps are written so that row 52 exists for the record to stand on. Relinking 51 to 50
    // then cuts it off: the walk sees 50 and 51, meets 50 again and ends without finding 52.
    Chain(2, 1, 2, 3);
    CopySheetRow("602_QuestDetail", 51, 51, {{"questLinkTableNo", "50"}});
    Record(52, 0);
    engine::LogCapture log;
    EventPopupDetailBase* page = Open("2_AchievementOne");
    EXPECT_FALSE(page->eventPopupDetailRewardObjectList()[0]->gameObject().activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[EventPopupDetailAchievementOne] SetUI, quest detail chain loops at 50"));
}

// A step that names no icon still fills its slot, with no icon loaded.
TEST_F(EventPopupClaimTest, AStepWithoutAnIconNameFillsItsSlotWithoutAnIcon) {
    Chain(1, 1, 2);
    // Here -1 in the image column means no picture. All three steps get it, so the slot cannot
    // take a texture from a neighbouring step.
    for (int no : {50, 51, 52}) CopySheetRow("602_QuestDetail", no, no, {{"itemImageName1", "-1"}});
    Record(50, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* slot = page->eventPopupDetailRewardObjectList()[0];
    EXPECT_TRUE(slot->gameObject().activeSelf());
    EXPECT_TRUE(slot->isProgress());
    EXPECT_EQ(slot->gameObject().Find("1_Icon")->GetComponent<engine::UITexture>()->mainTexture, nullptr);
}

TEST_F(EventPopupClaimTest, ALeagueBelowTheTargetLocksTheClaimWithItsToast) {
    // The count in the table is the league's number, not a number of games: 3 stands for tier 102
    // and 4 for tier 103. The user has not reached the latter here.
    Chain(1, 20, 4);  // League4 103 needed
    Record(50, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* target = page->currentEventQuestTarget();
    EXPECT_TRUE(target->gameObject().Find("4_Receive/1_Lock")->activeSelf());
    // The handler is called directly, so the widget has to refuse by itself. The matcher accepts
    // exactly one toast, which also rules out a second message for the same click.
    target->ReceiveButtonClick();
    EXPECT_THAT(toasts, testing::ElementsAre(krov::TableUIString::GetUIString(1062)));
    EXPECT_EQ(RewardRequests(), 0u);
}

// The ranking kind names the ladder tier in white while the count reaches
// the step's target, also once the quest is complete; in orange below it.
TEST_F(EventPopupClaimTest, TheRankingTierIsWhiteWhileTheCountReachesTheTarget) {
    Chain(1, 2, 3);
    Record(50, 2);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    struct Case {
        int count;
        bool isComplete;
        const char* colour;
    };
    // With a target of 3, a count of 2 gives the orange tag and a count of 3 the white one. The
    // last case repeats the count of 3 on a completed step, where the colour must not change back.
    for (const Case& c : {Case{2, false, "[FE683A]"}, Case{3, false, "[FFFFFF]"}, Case{3, true, "[FFFFFF]"}}) {
        Record(50, c.count, c.isComplete);
        page->RefreshUI();
        auto* target = page->currentEventQuestTarget();
        ASSERT_NE(target, nullptr);
        const std::string text = target->gameObject().Find("100_World/1_Tier")->GetComponent<engine::UILabel>()->text();
        // The label starts with its colour tag, a bracket, six hex digits and a bracket, which
        // makes 8 characters. Only these are compared, so the tier's name after them does not
        // matter.
        EXPECT_EQ(text.substr(0, 8), c.colour) << "count " << c.count << (c.isComplete ? " complete" : "");
    }
}

// A step without a target count is receivable at once: its hidden bar keeps a
// fill it can draw instead of the 0/0 of its count.
TEST_F(EventPopupClaimTest, AStepWithoutATargetCountLeavesTheBarANumber) {
    Chain(1, 84, 0);
    Record(50, 0);
    const auto* target = Open("1_QuestSeven")->currentEventQuestTarget();
    ASSERT_TRUE(target && target->isReceivable());
    // In floating point 0 divided by 0 gives NaN, not an error, so a bad fill would go unnoticed
    // without this check. Whichever number the bar holds is accepted.
    EXPECT_FALSE(std::isnan(target->gameObject().Find("2_Progress")->GetComponent<engine::UIProgressBar>()->value()));
}

// A continuous attendance whose template has no stamps still counts down to
// its next step.
TEST_F(EventPopupClaimTest, AContinuousAttendanceWithoutStampsStillCountsDown) {
    Chain(1, 30, 1);
    Record(50, 1, true);
    // The page is opened only for the loaded state around it. The widget under test is built by
    // hand below, with a timer but no stamp nodes.
    Open("1_QuestSeven");
    engine::GameObject* widget = engine::GameObject::Create("30_ContinuousAttendance");
    engine::GameObject* nextTime = engine::GameObject::Create("100_NextTime");
    nextTime->SetParent(widget);
    engine::GameObject* label = engine::GameObject::Create("1_Timer");
    label->AddComponent<engine::UILabel>();
    label->SetParent(nextTime);
    auto* target = widget->AddComponent<krov::EventPopupQuestTargetContinuousAttendance>();
    // The timer node and its label are attached before this call, so that the widget can find its
    // parts when it is set up.
    target->Initialize();
    // The record is complete and its time lies far ahead, so the countdown is still running and
    // its panel has to show although there are no stamps to draw.
    target->SetData(krov::TableQuestDetail::GetData(50),
                    std::make_shared<QuestData>(40, 50, 1, true, 4102444800000.0));
    EXPECT_TRUE(nextTime->activeSelf());
}

TEST_F(EventPopupClaimTest, ReferralWinsFillTheBarAtFiveAndCountUpToIt) {
    Chain(1, 23, 1);
    Record(50, 0);
    // Replaces the user's battle results with three entries: the given number of wins, one further
    // win of another battle type, and 9 results of that second type that are not wins.
    auto wins = [](int trophyWins) {
        krov::StorageUser::instance().SetBattleResultDataListDictionary(krov::HTTPResponse::Parse(
            R"([{"battleType": 22, "resultType": 1, "count": )" + std::to_string(trophyWins) +
            R"(}, {"battleType": 13, "resultType": 4, "count": 1}, {"battleType": 13, "resultType": 2, "count": 9}])"));
    };
    // The bar measures against 5 wins, so 7 fills it completely and no further. At that point the
    // label gives way to the complete mark and the nickname field loses its lock.
    wins(6);  // 7 wins with the castle win of the ladder AI; losses do not count
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* target = dynamic_cast<krov::EventPopupQuestTargetRegisterforRecommendation*>(page->currentEventQuestTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->battleWinCount(), 7);
    engine::GameObject& widget = target->gameObject();
    EXPECT_FLOAT_EQ(widget.Find("1000_Wins/1_Bar")->GetComponent<engine::UIProgressBar>()->value(), 1.f);
    EXPECT_TRUE(widget.Find("1000_Wins/3_Complete")->activeSelf());
    EXPECT_FALSE(widget.Find("1000_Wins/2_Label")->activeSelf());
    EXPECT_FALSE(widget.Find("100_NickName/3_Lock")->activeSelf());

    // Going back to fewer wins proves that a refresh also undoes the finished state: 1 + 1 = 2
    // wins bring back the label and the lock.
    wins(1);
    page->RefreshUI();
    EXPECT_EQ(target->battleWinCount(), 2);
    EXPECT_FALSE(widget.Find("1000_Wins/3_Complete")->activeSelf());
    EXPECT_EQ(widget.Find("1000_Wins/2_Label")->GetComponent<engine::UILabel>()->text(), "2/5");
    EXPECT_TRUE(widget.Find("100_NickName/3_Lock")->activeSelf());
}

// The referral field: an empty name and one whose UTF-16 length is outside
// the init table's limits (2 to 12 in the shipped table) are refused with
// their toasts and never sent; a fitting one is sent, and the page refreshes
// only once the reply has been applied.
TEST_F(EventPopupClaimTest, AReferralNicknameIsSentOnlyWithinTheNameLimits) {
    Chain(1, 23, 1);
    Record(50, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* target = dynamic_cast<krov::EventPopupQuestTargetRegisterforRecommendation*>(page->currentEventQuestTarget());
    ASSERT_NE(target, nullptr);
    auto* input = target->gameObject().Find("100_NickName/1_Input")->GetComponent<engine::UIInput>();
    ASSERT_NE(input, nullptr);
    int refreshes = 0;
    // Puts a counter in place of the page's own refresh, so the number of refreshes can be
    // compared before and after the reply.
    target->SetRefreshUIAction([&refreshes] { ++refreshes; });
    std::string outOfLimits = krov::TableUIString::GetUIString(468);
    // Fills the two placeholders of the expected toast with the limits of the shipped table. A
    // string that lacked one of them would make replace throw, so a changed text cannot pass
    // unnoticed.
    for (const auto& [mark, limit] : {std::pair<std::string, std::string>{"{0}", "2"}, {"{1}", "12"}})
        outOfLimits.replace(outOfLimits.find(mark), mark.size(), limit);
    struct Case {
        std::string name, toast;
    };
    // The empty name has a toast of its own. One letter is below the minimum of 2 and thirteen are
    // above the maximum of 12. The emoji take two UTF-16 units each, so they would fit if
    // characters were counted instead of units.
    const Case refused[] = {{"", krov::TableUIString::GetUIString(467)},
                            {"a", outOfLimits},
                            {"abcdefghijklm", outOfLimits},
                            {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                             outOfLimits}};  // seven emoji: 14 UTF-16 units
    for (const Case& c : refused) {
        // The toasts pile up over the cases, and the matcher wants exactly one, so the list is
        // emptied before each name.
        toasts.clear();
        input->SetValue(c.name);
        target->NickNameApplyButtonClick();
        EXPECT_THAT(toasts, testing::ElementsAre(c.toast)) << "'" << c.name << "'";
    }
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "quest/referral/nickname"), 0);

    toasts.clear();
    const std::string korean = "\xEA\xB0\x80\xEB\x82\x98";  // two UTF-16 units in six bytes
    // Two units is the shortest length allowed, so this name also shows that the limit itself is
    // still accepted.
    input->SetValue(korean);
    target->NickNameApplyButtonClick();
    EXPECT_THAT(toasts, testing::IsEmpty());
    ASSERT_EQ(paths.back(), "quest/referral/nickname");
    EXPECT_EQ(bodies.back()["referNickname"], korean);
    // The request is out but unanswered. Refreshing now would draw the page from the state before
    // the nickname was applied.
    EXPECT_EQ(refreshes, 0) << "not before the reply";
    Answer(R"({"quests": []})");
    EXPECT_EQ(refreshes, 1);
}

// A refused receive click toasts the kind's own string and claims nothing.
class EventQuestRefusalTest : public EventPopupClaimTest, public testing::WithParamInterface<std::pair<int, int>> {};

// Runs once for each pair of target type and expected UI string. A count of 0 against a target of
// 5 leaves the step unfinished, and the click handler is called directly, so the refusal has to
// come from the widget of that kind.
TEST_P(EventQuestRefusalTest, ARefusedReceiveClickToastsTheKindsString) {
    const auto [targetType, uiString] = GetParam();
    Chain(1, targetType, 5);
    Record(50, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* target = page->currentEventQuestTarget();
    ASSERT_NE(target, nullptr);
    target->ReceiveButtonClick();
    EXPECT_THAT(toasts, testing::ElementsAre(krov::TableUIString::GetUIString(uiString)));
    EXPECT_EQ(RewardRequests(), 0u);
}

// ModifyDB, RecommendationCount, RegisterforRecommendation.
INSTANTIATE_TEST_SUITE_P(Kinds, EventQuestRefusalTest,
                         testing::Values(std::pair{26, 1090}, std::pair{22, 1061}, std::pair{23, 1063}));

TEST_F(EventPopupClaimTest, ACountdownOverAlreadyRebuildsThePopupOnceAndNotOnItsFirstShowing) {
    Chain(1, 90, 1);  // BattleChallenge, counting down to the next step once complete
    // Record would store a time of 0, so the record is built here: step 50 complete, with a
    // next-step time that has long passed.
    krov::StorageUser::instance().SetQuestData(40, std::make_shared<QuestData>(40, 50, 1, true, 1000.0));
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* target = page->currentEventQuestTarget();
    ASSERT_NE(target, nullptr);
    // The panel shows although its time is already over: the first showing does not rebuild the
    // popup in place of drawing the page.
    EXPECT_TRUE(target->gameObject().Find("100_NextTime")->activeSelf());
    int rebuilds = 0;
    // Keeps the action that was set when the page opened, so that the wrapper can count the calls
    // and still carry out the real rebuild.
    const auto rebuild = target->resettingPopupAction();
    target->SetResettingPopupAction([&rebuilds, rebuild] {
        ++rebuilds;
        rebuild();  // the popup shows the page, and so this widget, again
    });
    // The refresh finds the time passed and rebuilds, which shows this widget again with the same
    // past time. If that showing rebuilt as well, the two would call each other without end; a
    // count of 1 proves that the chain stops.
    page->RefreshUI();
    EXPECT_EQ(rebuilds, 1) << "the rebuild shows the same past time and stops there";
}

// A countdown that its widget no longer shows, the step being open again,
// does not rebuild the popup when its time comes.
TEST_F(EventPopupClaimTest, ACountdownNoLongerShownRebuildsNothingWhenItsTimeComes) {
    constexpr int64_t kNowMs = 1'800'000'000'000;
    // Sets the device clock and the server time to the same moment, so the countdown below, which
    // ends at that moment plus 1,000 ms, has exactly one second to run.
    wallClock().SetUtcMs(kNowMs);
    krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
    Chain(1, 90, 1);
    krov::StorageUser::instance().SetQuestData(40, std::make_shared<QuestData>(40, 50, 1, true, kNowMs + 1'000.0));
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto* target = page->currentEventQuestTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->gameObject().Find("100_NextTime")->activeSelf());
    // Opens the step again while the countdown is still running. The refresh hides the panel, and
    // the time that was already being counted has to be dropped with it.
    Record(50, 0);
    page->RefreshUI();
    EXPECT_FALSE(target->gameObject().Find("100_NextTime")->activeSelf());
    int rebuilds = 0;
    target->SetResettingPopupAction([&rebuilds] { ++rebuilds; });
    // Twenty steps of 0.1 seconds make 2 seconds, well past the end of the one-second countdown. A
    // leftover timer would have fired by then.
    for (int i = 0; i < 20; ++i) StepClocks(0.1);
    EXPECT_EQ(rebuilds, 0);
}

TEST_F(EventPopupClaimTest, TheCalendarHighlightsTheLastPassedDayTheCountReaches) {
    Chain(10, 91, 1, 5);
    for (int day = 0; day < 5; ++day)  // day d + 1 needs d + 1
        CopySheetRow("602_QuestDetail", 50 + day, 50 + day, {{"questCount", std::to_string(day + 1)}});
    // Days 1 to 4 lie behind the user. Of these, day 3 is the last whose target the count of 3
    // reaches, as day 4 needs 4, so the highlight belongs at index 2.
    Record(54, 3);  // on day 5 with a count of 3
    EventPopupDetailBase* page = Open("6_TwentyEightDays");
    const auto& days = page->eventPopupDetailRewardObjectList();
    // The page has 28 day slots whatever the length of the chain; the five steps fill the first
    // five and the others stay hidden.
    ASSERT_EQ(days.size(), 28u);
    std::vector<bool> highlighted, shown;
    for (auto* day : days) {
        highlighted.push_back(day->gameObject().Find("20_CurrentProgress")->activeSelf());
        shown.push_back(day->gameObject().activeSelf());
    }
    EXPECT_EQ(std::vector<bool>(highlighted.begin(), highlighted.begin() + 5), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 5);
    EXPECT_EQ(days[1]->gameObject().Find("6_Name")->GetComponent<engine::UILabel>()->text(), "2") << "named by the day";
    EXPECT_TRUE(days[0]->gameObject().Find("2_Count")->activeSelf()) << "a received day keeps its count";
    EXPECT_FALSE(page->gameObject().Find("100_LastDay/0_Received")->activeSelf()) << "the last day is still ahead";
}

// A pack's or a buff's day shows no count; the last-day panel describes the
// last day filled: its picture, its item's name and whether it was received.
TEST_F(EventPopupClaimTest, TheCalendarHidesThePackAndBuffCountsAndDescribesTheLastDay) {
    CopySheetRow("801_ShopItem", 1, 77, {{"wealthType", "106"}});  // a pack
    CopySheetRow("801_ShopItem", 15, 90, {});                      // a buff
    Chain(10, 91, 1, 3);
    // Day 1 gives gold, day 2 the pack and day 3 the buff. The shop rows are written before the
    // page opens, because the slots look up their item there.
    const int items[] = {1, 77, 90};
    for (int day = 0; day < 3; ++day)
        CopySheetRow("602_QuestDetail", 50 + day, 50 + day, {{"itemCode1", std::to_string(items[day])}});
    Record(52, 1);
    EventPopupDetailBase* page = Open("6_TwentyEightDays");
    // The page opens with the last day unfinished and is then refreshed with it complete, so the
    // received mark of the last-day panel has to follow the refresh.
    Record(52, 1, true);  // every day received
    page->RefreshUI();
    const auto& days = page->eventPopupDetailRewardObjectList();
    auto countShown = [&](size_t day) { return days[day]->gameObject().Find("2_Count")->activeSelf(); };
    EXPECT_TRUE(countShown(0)) << "gold keeps its count";
    EXPECT_FALSE(countShown(1)) << "a pack shows none";
    EXPECT_FALSE(countShown(2)) << "a buff shows none";
    EXPECT_TRUE(page->gameObject().Find("100_LastDay/1_Item")->activeSelf());
    engine::GameObject* name = page->gameObject().Find("100_LastDay/2_Name");
    EXPECT_TRUE(name->activeSelf());
    // The panel takes its name from the item of the last filled slot, shop item 90 on day 3, and
    // not from the last of the page's 28 slots.
    EXPECT_EQ(name->GetComponent<engine::UILabel>()->text(), krov::TableShopItem::GetData(90)->nameText());
    EXPECT_TRUE(page->gameObject().Find("100_LastDay/0_Received")->activeSelf());
}

// Two calendar events share the one calendar page: the last day of the event
// chosen second, whose picture does not load, shows none, not the first's.
TEST_F(EventPopupClaimTest, TheCalendarOfAnotherEventDropsTheLastDayPictureOfTheEventBefore) {
    // Gives the first event's last day a picture to load. The second event names item_none, for
    // which no file is written.
    dataDir().Write("event/item_gold.png", "");
    Chain(10, 91, 1, 2);
    // The second event needs numbers of its own, which Chain cannot give: event 12 leads to quest
    // 41 with the steps 60 and 61. Its layout is again 10, which is what makes both events use the
    // same page.
    CopySheetRow("601_Quest", 1, 41, {{"questType", "3"}, {"beginDetailNo", "60"}});
    CopySheetRow("1105_EventQuest", 1, 12, {{"eventUIType", "10"}, {"questTableLink", "41"}});
    for (int i = 0; i < 2; ++i)
        CopySheetRow("602_QuestDetail", 1, 60 + i,
                     {{"questTargetType", "91"}, {"questCount", "1"}, {"questLinkTableNo", i == 0 ? "61" : "-1"},
                      {"itemImageName1", "item_none"}});
    Record(50, 0);
    krov::StorageUser::instance().SetQuestData(41, std::make_shared<QuestData>(41, 60, 0, false, 0));
    // Repeats the steps of Open with two events in the list, as Open offers only event 11.
    LoadLobby();
    pending.clear();
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
        R"([{"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 9e15, "increase": 11},
            {"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 9e15, "increase": 12}])"));
    auto* popup = krov::PopupBase::GetPopup<EventPopup>(krov::UIPopupNo::kEventQuestPopup);
    popup->OpenDefaultPopup();
    ASSERT_EQ(popup->eventQuestButtonList().size(), 2u);
    // Looks the picture up again on each call, so each reading is the state after the latest
    // selection.
    const auto lastDay = [this] {
        return Find(kPages + "6_TwentyEightDays/100_LastDay/1_Item")->GetComponent<engine::UITexture>()->mainTexture;
    };
    for (EventQuestButton* button : popup->eventQuestButtonList()) {
        popup->SelectEventItem(button);
        const bool first = button->eventData()->increase() == 11;
        // Only event 11 may show a picture. When event 12 is chosen after it, the texture set for
        // 11 has to be cleared, since the load for 12 puts nothing in its place.
        EXPECT_EQ(lastDay() != nullptr, first) << "event " << button->eventData()->increase();
    }
}

// The one-reward page on the finished chain's last step: the widget would
// show its all-complete mark, which this page hides.
TEST_F(EventPopupClaimTest, TheOneRewardPageHidesTheAllCompleteMarkOfAFinishedChain) {
    Chain(2, 84, 2);
    Record(52, 2);
    EventPopupDetailBase* page = Open("2_AchievementOne");
    // Completes the last step only after the page is open, so the mark has to stay hidden through
    // a refresh and not just on the first showing.
    Record(52, 2, true);
    page->RefreshUI();
    auto* target = page->currentEventQuestTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(page->eventPopupDetailRewardObjectList()[0]->isReceived());
    EXPECT_FALSE(target->gameObject().Find("5_AllComplete")->activeSelf());
}

// Nine steps on a strip of seven slots, the user on the ninth: the slots show
// the first seven steps, all received, and no slot stands for the current step.
TEST_F(EventPopupClaimTest, AChainLongerThanTheStripShowsOnlyAsManyStepsAsItHasSlots) {
    Chain(1, 1, 2, 9);
    // Step 58 is the ninth of the steps 50 to 58, two beyond the last slot. The walk has to end
    // with the slots and may not write past them in search of the current step.
    Record(58, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    const auto& rewards = page->eventPopupDetailRewardObjectList();
    ASSERT_EQ(rewards.size(), 7u);
    for (auto* reward : rewards) {
        EXPECT_TRUE(reward->gameObject().activeSelf());
        EXPECT_TRUE(reward->isReceived());
        EXPECT_FALSE(reward->isProgress());
    }
}

TEST_F(EventPopupClaimTest, TheOneRewardPageShowsTheCurrentStepInItsOnlySlot) {
    Chain(2, 1, 2, 3);
    Record(51, 2, true);  // the second step, taken
    EventPopupDetailBase* page = Open("2_AchievementOne");
    const auto& rewards = page->eventPopupDetailRewardObjectList();
    ASSERT_EQ(rewards.size(), 1u);
    // Both flags hold at once: the step is received because the record marks it complete, and in
    // progress because the record still stands on it.
    EXPECT_TRUE(rewards[0]->isReceived());
    EXPECT_TRUE(rewards[0]->isProgress());
    // The order counts slots, not steps: the step is the second of the chain, but it sits in the
    // only slot, which has index 0.
    EXPECT_EQ(page->currentEventQuestDetailOrder(), 0);
}

// Without the tooltip's template a pack icon's tap has nothing to show.
TEST_F(EventPopupClaimTest, WithoutTheTooltipTemplateAPackIconTapShowsNothing) {
    // Overwrites the template that the constructor supplied. This comes before Open, so the page
    // is built without a tooltip to show.
    dataDir().Write("UIPrefab/BoosterPackDetailInfoTooltip.json", "[]");
    CopySheetRow("801_ShopItem", 1, 77, {{"wealthType", "106"}});
    Chain(1, 1, 2, 3, 77);
    Record(50, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    // The tap has to return without an error and leave the tooltip's holder hidden.
    page->RewardIconClickAction(page->eventPopupDetailRewardObjectList()[0]);
    EXPECT_FALSE(page->gameObject().Find("21_PackDetailTooltip")->activeSelf());
}

TEST_F(EventPopupClaimTest, APackTooltipOpensInFromTheRightAndLowerHalvesOfTheScreen) {
    CopySheetRow("801_ShopItem", 1, 77, {{"wealthType", "106"}});
    Chain(1, 1, 2, 3, 77);
    Record(50, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    krov::EventPopupDetailRewardObject* reward = page->eventPopupDetailRewardObjectList()[0];
    const engine::Screen& screen = engine::Engine::Current().screen();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    struct Case {
        engine::Vec3 pressed, shown;
    };
    // The origin is the middle of the screen, so a positive x is the right half and a negative y
    // the lower half. The right half moves the tooltip left by a third of the width, the lower
    // half moves it up by a quarter of the height, and a button at the lower right gets both
    // shifts.
    for (const Case& c : std::vector<Case>{{{-100, 100, 0}, {-100, 100, 0}},
                                          {{100, 100, 0}, {100 - w / 3, 100, 0}},
                                          {{-100, -100, 0}, {-100, -100 + h / 4, 0}},
                                          {{100, -100, 0}, {100 - w / 3, -100 + h / 4, 0}}}) {
        // One reward object is moved through all four quarters, so each tap also has to move a
        // tooltip that is already open.
        reward->gameObject().SetPosition(c.pressed);
        page->RewardIconClickAction(reward);
        engine::GameObject* holder = page->gameObject().Find("21_PackDetailTooltip");
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_NEAR(holder->position().x, c.shown.x, 0.01f) << c.pressed.x << "," << c.pressed.y;
        EXPECT_NEAR(holder->position().y, c.shown.y, 0.01f) << c.pressed.x << "," << c.pressed.y;
    }
    // On a screen of twice the UI's height a UI unit is two pixels: the
    // button at (100, -100) is at pixel (1480, 520), which moves to
    // (1480 - 2560 / 3, 520 + 1440 / 4) and back into the UI's units.
    engine::Engine::Current().screen().SetResolution(2560, 1440);
    reward->gameObject().SetPosition({100, -100, 0});
    page->RewardIconClickAction(reward);
    engine::GameObject* holder = page->gameObject().Find("21_PackDetailTooltip");
    // Taking off half the width, 1280, moves the origin back to the middle, and halving turns
    // pixels into units: x is about -326.67 and, on the next line, y is 80. Shifting by the raw
    // pixel sizes without this conversion would move the tooltip twice as far.
    EXPECT_NEAR(holder->position().x, (1480 - 2560 / 3.0f - 1280) / 2, 0.01f);
    EXPECT_NEAR(holder->position().y, (520 + 360 - 720) / 2.0f, 0.01f);
}

// The grant after a claim follows the reward's kind: a card opens the
// card's popup and a gold part of the reply toasts 997 naming the card; a
// buff or a ticket opens the new-item popup with the amounts of its own kind
// added up; an emoticon opens the emoticon popup on its set. Each ends with
// the success sound and the page on the next step.
TEST_F(EventPopupClaimTest, TheGrantFollowsTheRewardsKindAndEndsWithTheSuccessSound) {
    for (const char* path : {"UIPrefab/ShopGetSpecialPopup.json", "UIPrefab/ShopGetNewItemPopup.json",
                             "UIPrefab/ShopGetEmoticonPopup.json", "Sound/Se/success_sound.clip"})
        UseShippedData(path);
    CopySheetRow("801_ShopItem", 15, 90, {});                          // a buff
    CopySheetRow("801_ShopItem", 15, 91, {{"wealthType", "300"}});     // a plunder ticket
    CopySheetRow("801_ShopItem", 15, 92, {{"wealthType", "500"}, {"wealthValue", "2"}});  // emoticon set 2
    Chain(1, 1, 2, 5);
    // The steps 50 to 54 give, in this order, a card, a buff, a ticket, an emoticon set and gold,
    // so one walk along the chain passes through each kind of grant.
    const int items[] = {7, 90, 91, 92, 1};
    for (int i = 0; i < 5; ++i) CopySheetRow("602_QuestDetail", 50 + i, 50 + i, {{"itemCode1", std::to_string(items[i])}});
    Record(50, 2);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    auto popup = [](krov::UIPopupNo no) { return krov::PopupBase::FindPopup(no); };
    // Counts the starts of the success clip since the test began, so after the claim at index n
    // the total has to be n + 1.
    auto successSounds = [this] {
        return std::count_if(engine().audio().events().begin(), engine().audio().events().end(),
                             [](const auto& event) { return event.clip.find("success_sound") != std::string::npos; });
    };
    // Plays one full claim: reach the count, refresh, click, move the record as the server would,
    // then answer with the given products. The calls have to run from step 0 upwards, since both
    // the number of requests and the number of sounds are compared with the step index.
    auto claim = [&](int step, const std::string& products) {
        Record(50 + step, 2);
        page->RefreshUI();
        page->GetRewardClick();
        ASSERT_EQ(RewardRequests(), static_cast<size_t>(step + 1));
        if (step < 4) Record(51 + step, 0);  // the reply moved the quest on
        else Record(50 + step, 2, true);     // or, on the last step, completed it
        Answer(R"({"shopItemTableNos": [], "productsFromPack": [], "wealth": [], "products": [)" + products + "]}");
        StepClocks();  // the sound starts on the device clock's next tick
        EXPECT_EQ(successSounds(), step + 1);
        EXPECT_TRUE(page->eventPopupDetailRewardObjectList()[static_cast<size_t>(step)]->isReceived()) << "the next step shows";
    };
    // Builds one product of a reply; several are joined with commas by the caller.
    auto entry = [](int type, int subValue, int delta) {
        return R"({"wealthType": )" + std::to_string(type) + R"(, "subValue": )" + std::to_string(subValue) +
               R"(, "deltaQuantity": )" + std::to_string(delta) + "}";
    };

    // The toast requests are read from a shared list, so the test compares with its length at this
    // point and not with zero.
    const size_t toastsBefore = krov::ToastMessage::requests().size();
    claim(0, entry(3, 101, 1) + "," + entry(1, 0, 50));
    ASSERT_TRUE(popup(krov::UIPopupNo::kShopGetSpecialPopup)->isOpen()) << "the card's popup";
    ASSERT_EQ(krov::ToastMessage::requests().size(), toastsBefore + 1);
    EXPECT_EQ(krov::ToastMessage::requests().back().message,
              krov::TextFormat::Format(krov::TableUIString::GetUIString(997), {krov::TableCard::GetNameText(101), 1}));
    EXPECT_FLOAT_EQ(krov::ToastMessage::requests().back().time, 0.75f);
    // Each popup is closed before the next claim, so a later check for an open popup cannot be met
    // by the one before. For the new-item popup, used twice in a row, this is what makes the
    // second check mean anything.
    popup(krov::UIPopupNo::kShopGetSpecialPopup)->ClosePopup();

    // The two entries of the buff's kind add up to 2 + 3 = 5. The gold entry stands between them,
    // so adding up everything would give 905.
    claim(1, entry(5, 1, 2) + "," + entry(1, 0, 900) + "," + entry(5, 1, 3));
    ASSERT_TRUE(popup(krov::UIPopupNo::kShopGetNewItemPopup)->isOpen());
    EXPECT_EQ(Find("5_PopupView/43_ShopGetNewItemPopup/2_ItemParent/2_CountLabel")->GetComponent<engine::UILabel>()->text(), "x 5")
        << "the two buff products, not the gold";
    popup(krov::UIPopupNo::kShopGetNewItemPopup)->ClosePopup();

    claim(2, entry(300, 0, 4));
    ASSERT_TRUE(popup(krov::UIPopupNo::kShopGetNewItemPopup)->isOpen());
    EXPECT_EQ(Find("5_PopupView/43_ShopGetNewItemPopup/2_ItemParent/2_CountLabel")->GetComponent<engine::UILabel>()->text(), "x 4");
    popup(krov::UIPopupNo::kShopGetNewItemPopup)->ClosePopup();

    // The reply names no product, so the popup has to take the set from the reward itself: shop
    // item 92 carries the number 2.
    claim(3, "");
    auto* emoticons = dynamic_cast<krov::ShopGetEmoticonPopup*>(popup(krov::UIPopupNo::kShopGetEmoticonPopup));
    ASSERT_TRUE(emoticons && emoticons->isOpen());
    ASSERT_NE(emoticons->emoticonTableData(), nullptr);
    EXPECT_EQ(emoticons->emoticonTableData()->no(), 2);
    emoticons->ClosePopup();

    claim(4, entry(1, 0, 100));  // gold: played by the grant directing, no popup
    for (auto no : {krov::UIPopupNo::kShopGetSpecialPopup, krov::UIPopupNo::kShopGetNewItemPopup,
                    krov::UIPopupNo::kShopGetEmoticonPopup})
        EXPECT_FALSE(popup(no)->isOpen());
    EXPECT_EQ(krov::ToastMessage::requests().size(), toastsBefore + 1) << "no card: no toast";
}

// A slot shows "x" and the count for packs, specials and cards and the
// count alone for anything else, with thousands separators; a card's or a
// special's icon opens the card's information without buttons, and a "-1"
// description image is hidden.
TEST_F(EventPopupClaimTest, ASlotCountsByItsKindAndACardIconOpensTheCardsInformation) {
    for (const char* path : {"UIPrefab/UserCardInfoPopupWithoutButton.json", "UIComponentPrefab/CardInfoSingleStatItem.json"})
        UseShippedData(path);
    Chain(1, 1, 2, 2);
    // The first step gives 2 of a card, the second 12,500 gold without a description image, so the
    // two slots differ in each thing checked below.
    CopySheetRow("602_QuestDetail", 50, 50, {{"itemCode1", "7"}, {"questRewardCount1", "2"}});
    CopySheetRow("602_QuestDetail", 51, 51, {{"questRewardCount1", "12500"}, {"eventDescriptionImage", "-1"}});
    Record(50, 0);
    EventPopupDetailBase* page = Open("1_QuestSeven");
    const auto& rewards = page->eventPopupDetailRewardObjectList();
    auto count = [](krov::EventPopupDetailRewardObject* reward) {
        return reward->gameObject().Find("2_Count")->GetComponent<engine::UILabel>()->text();
    };
    EXPECT_EQ(count(rewards[0]), "x2") << "a card";
    EXPECT_EQ(count(rewards[1]), "12,500") << "gold";
    EXPECT_TRUE(rewards[0]->gameObject().Find("10_DescriptionImage")->activeSelf());
    EXPECT_FALSE(rewards[1]->gameObject().Find("10_DescriptionImage")->activeSelf());

    // Gold is tapped first, while the information popup is still closed; after the card's tap an
    // unwanted opening could no longer be told apart.
    page->RewardIconClickAction(rewards[1]);
    auto* info = krov::PopupBase::GetPopup<krov::UserCardInfoPopup>(krov::UIPopupNo::kUserCardInfoPopupWithoutButton);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isOpen()) << "gold opens nothing";
    page->RewardIconClickAction(rewards[0]);
    ASSERT_TRUE(info->isOpen());
    ASSERT_NE(info->cardData(), nullptr);
    // The popup describes card 101 as such, at level 1 and with card number 0, because the user
    // owns no copy whose data could be shown.
    EXPECT_EQ(info->cardData()->tableNo(), 101);
    EXPECT_EQ(info->cardData()->cardNo(), 0u);
    EXPECT_EQ(info->cardData()->level(), 1);
}

// The icons for one step are worked out first, rounded down, and then multiplied by the count. Ten
// icons over 3 steps give 3 each, so a count of 2 fills 6. Five icons over 7 steps give 0 each, so
// nothing is filled whatever the count. A chain of 0 steps also has to give 0 and not divide by
// zero.
TEST(EventQuestStampTest, TheChainSharesTheIconsAndTheCountFillsThem) {
    struct Case {
        int icons, steps, count, filled;
    };
    for (const Case& c : std::vector<Case>{{7, 7, 3, 3}, {10, 3, 2, 6}, {5, 7, 4, 0}, {7, 0, 3, 0}})
        EXPECT_EQ(krov::EventPopupQuestTargetStampBase::GetFilledIconCount(c.icons, c.steps, c.count), c.filled)
            << c.icons << " icons, " << c.steps << " steps, count " << c.count;
}

}  // namespace event_popup_claim_test
