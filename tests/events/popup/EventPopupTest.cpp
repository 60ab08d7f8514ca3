/*
 * Drives the event popup inside a loaded lobby and checks which tabs, pages and panels it shows
 * for given events, quests and layouts. Events() writes the table rows and quest progress and
 * builds the event list as JSON; Open() then loads the lobby, hands that JSON to StorageEvent and
 * opens the popup. The tests read the result back through the popup's button list and through
 * scene paths. Table rows, quest data and JSON must be in place before Open(), and a popup that is
 * already open follows changed events through SetDataAndUI() or by being opened again.
 */
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "events/EventLobbyFixture.h"
#include "events/popup/EventPopup.h"
#include "events/popup/EventPopupDetail.h"
#include "framework/DateTime.h"
#include "framework/enums/EventEnums.h"
#include "state/StorageEvent.h"
#include "state/records/events/QuestData.h"
#include "tables/content/EventTables.h"
#include "wire/http/ServerTimeManager.h"

namespace {

using krov::EventPopup;

// Scene path of the popup's root; tests append child names to it for Find.
const std::string kEventPopup = "5_PopupView/700_EventPopup";

// Event quests 11, 12, 13 on quests 40, 41, 42 (orders 3, 1, 2), with the
// page layouts given per test; every quest on its first step.
class EventPopupTest : public lobbytest::EventLobbyFixture {
protected:
    EventPopupTest() {
        for (const char* path : {"UIPrefab/EventPopup.json", "UIPrefab/EventQuestTargetList.json", "ListItem/EventPopupDetailRewardObject.json", "ListItem/EventQuestButton.json"}) UseShippedData(path);
        // The orders differ from the row numbers on purpose: quest 41 has order 1, so event 12
        // gets the first tab, then 13, then 11.
        for (const auto& [no, order] : std::vector<std::pair<int, int>>{{40, 3}, {41, 1}, {42, 2}})
            CopySheetRow("601_Quest", 1, no, {{"questType", "3"}, {"questOrder", std::to_string(order)}});
    }
    // Each pair is an event row and its layout. The quest is 29 + increase, so 11 gives 40 and 13
    // gives 42; other numbers would miss the quest rows made in the constructor. A call replaces
    // eventsJson and puts each listed quest back on step 1 with count 0, so a test that wants
    // other progress or other JSON sets it afterwards.
    void Events(const std::vector<std::pair<int, int>>& increaseAndLayout) {
        std::string array;
        for (const auto& [increase, layout] : increaseAndLayout) {
            CopySheetRow("1105_EventQuest", 1, increase,
                         {{"eventUIType", std::to_string(layout)}, {"questTableLink", std::to_string(29 + increase)}});
            krov::StorageUser::instance().SetQuestData(29 + increase,
                                                       std::make_shared<krov::QuestData>(29 + increase, 1, 0, false, 0));
            // The comma goes before every entry but the first, which keeps the array valid JSON.
            // The end of 9e15 milliseconds lies far in the future, so the events are running
            // whenever the test is run.
            array += std::string(array.empty() ? "" : ",") + R"({"contentsType": 12, "eventType": 14, "startTime": 0,
                "endTime": 9e15, "increase": )" + std::to_string(increase) + "}";
        }
        eventsJson = "[" + array + "]";
    }
    // The events are stored before the popup opens because the opening builds the tabs from what
    // StorageEvent holds at that moment.
    EventPopup* Open() {
        LoadLobby();
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(eventsJson));
        auto* popup = krov::PopupBase::GetPopup<EventPopup>(krov::UIPopupNo::kEventQuestPopup);
        popup->OpenDefaultPopup();
        return popup;
    }
    // Gives the event numbers of the shown tabs in list order. Hidden buttons stay in the list, so
    // the result can be shorter than it. Each shown tab must hold an event, as its number is read
    // from there.
    std::vector<int> Tabs(const EventPopup& popup) {
        std::vector<int> tabs;
        for (auto* button : popup.eventQuestButtonList())
            if (button->gameObject().activeSelf()) tabs.push_back(button->eventData()->increase());
        return tabs;
    }
    // Reads the page's own flag, which does not tell whether 10_Details above it is shown.
    bool PageShown(const std::string& page) { return Find(kEventPopup + "/10_Details/" + page)->activeSelf(); }
    // Read when Open() runs, so a test may still change it after Events(). Left alone, it means no
    // events.
    std::string eventsJson = "[]";
};

TEST_F(EventPopupTest, TabsFollowTheQuestOrderAndTheFirstPageIsShown) {
    Events({{11, 1}, {12, 7}, {13, 1}});
    EventPopup* popup = Open();
    EXPECT_EQ(Tabs(*popup), (std::vector{12, 13, 11}));
    EXPECT_TRUE(PageShown("4_QuestSevenDay")) << "layout 7 is page 4";
    EXPECT_FALSE(PageShown("1_QuestSeven"));
    EXPECT_TRUE(popup->eventQuestButtonList()[0]->gameObject().Find("100_Directing/1_Selected")->activeSelf());

    // Index 1 is event 13 with layout 1, so the selection has to swap page 4 for page 1.
    popup->SelectEventItem(popup->eventQuestButtonList()[1]);
    EXPECT_TRUE(PageShown("1_QuestSeven"));
    EXPECT_FALSE(PageShown("4_QuestSevenDay"));
}

// An event whose end is past what 64 bits of milliseconds hold shows its
// term up to the calendar's last day.
TEST_F(EventPopupTest, AnEventEndingPastTheCalendarShowsItsTermToItsLastDay) {
    // Called for the table row and the quest; its JSON is replaced on the next line. The new end,
    // 1e20, is above the signed 64-bit limit of about 9.22e18.
    Events({{11, 1}});
    eventsJson = R"([{"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 1e20, "increase": 11}])";
    Open();
    ASSERT_TRUE(PageShown("1_QuestSeven"));
    EXPECT_EQ(Find(kEventPopup + "/10_Details/1_QuestSeven/2_Duration")->GetComponent<engine::UILabel>()->text(),
              "1970. 1. 1 ~ 9999. 12. 31");
}

TEST_F(EventPopupTest, LayoutsMapToTheirPages) {
    using Type = krov::EventUIType;
    using Part = EventPopup::DetailParts;
    // PackageThree is the case without a page and has to give kNone.
    const std::vector<std::pair<Type, Part>> cases = {
        {Type::QuestSeven, Part::kQuestSeven}, {Type::AchievementOne, Part::kAchievementOne},
        {Type::AchievementButton, Part::kAchievementButton}, {Type::QuestSevenDay, Part::kQuestSeventDay},
        {Type::QuestTwentyEightDay, Part::kQuestTwentyEightDay}, {Type::QuestWeekly, Part::kQuestWeekly},
        {Type::PackageThree, Part::kNone}};
    for (const auto& [type, part] : cases) EXPECT_EQ(EventPopup::GetDetailPart(type), part) << static_cast<int>(type);
}

TEST_F(EventPopupTest, ALayoutWithoutAPageShowsItsTabOnlyAndSaysSo) {
    // Layout 4 is PackageThree, which GetDetailPart maps to kNone.
    Events({{11, 4}});
    // Must exist before Open(), since the message is written while the popup opens and selects its
    // first tab.
    engine::LogCapture log;
    EventPopup* popup = Open();
    EXPECT_EQ(Tabs(*popup), (std::vector{11}));
    EXPECT_FALSE(PageShown("1_QuestSeven"));
    EXPECT_FALSE(PageShown("4_QuestSevenDay"));
    EXPECT_TRUE(log.Contains("[EventPopup] SetEventDetailData, _eventPopupDetailBaseDictionary not contain key. key= PackageThree"));
}

// The page of a tab comes from its event row; a tab whose row is gone is named in the log and fails.
TEST_F(EventPopupTest, ATabWithoutItsEventRowFailsNamingIt) {
    Events({{11, 1}});
    EventPopup* popup = Open();
    engine::LogCapture log;
    // No event row 99 exists. The tab is given a pointer to this local, so it has to outlive the
    // selection below.
    const krov::EventData gone(krov::EventType{}, 0, 9e15, 99);
    krov::EventPopupButtonBase* tab = popup->eventQuestButtonList().front();
    tab->SetData(&gone);
    // The throw is expected from the selection, where the page is chosen by the row, and not from
    // SetData above.
    EXPECT_ANY_THROW(popup->SelectEventItem(tab));
    EXPECT_TRUE(log.Contains("The key is not valid : 99"));
}

// A tab whose event was taken from it is selected with no page, not the
// page its event had.
TEST_F(EventPopupTest, ATabWithoutAnEventIsSelectedWithNoPage) {
    Events({{11, 1}});
    EventPopup* popup = Open();
    ASSERT_TRUE(PageShown("1_QuestSeven"));
    krov::EventPopupButtonBase* tab = popup->eventQuestButtonList().front();
    // The qualified name calls the base class version directly, so no override in the quest button
    // runs with the null event.
    tab->EventPopupButtonBase::SetData(nullptr);
    popup->SelectEventItem(tab);
    EXPECT_TRUE(tab->gameObject().Find("100_Directing/1_Selected")->activeSelf());
    EXPECT_FALSE(PageShown("1_QuestSeven"));
}

TEST_F(EventPopupTest, FewerEventsLeaveTheExtraTabsHiddenAndNoneShowsThePanel) {
    Events({{11, 1}, {12, 1}});
    EventPopup* popup = Open();
    ASSERT_EQ(Tabs(*popup).size(), 2u);
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
        R"([{"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 9e15, "increase": 11}])"));
    // Storing new events does not redraw the open popup by itself in this test; this call rebuilds
    // the tabs from them.
    popup->SetDataAndUI();
    EXPECT_EQ(Tabs(*popup), (std::vector{11}));
    EXPECT_EQ(popup->eventQuestButtonList().size(), 2u) << "kept for later";

    // With an empty list the popup swaps the grid and the details for the 2_NoEvent panel.
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[]"));
    popup->SetDataAndUI();
    EXPECT_TRUE(Find(kEventPopup + "/2_NoEvent")->activeSelf());
    EXPECT_FALSE(Find(kEventPopup + "/1_EventList/Grid")->activeSelf());
    EXPECT_FALSE(Find(kEventPopup + "/10_Details")->activeSelf());

    // eventsJson still holds the two events from the start, so this checks that the swap is
    // undone.
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(eventsJson));
    popup->SetDataAndUI();
    EXPECT_FALSE(Find(kEventPopup + "/2_NoEvent")->activeSelf());
    EXPECT_TRUE(Find(kEventPopup + "/1_EventList/Grid")->activeSelf());
    EXPECT_TRUE(Find(kEventPopup + "/10_Details")->activeSelf());
}

// A later opening with more events reuses the tabs made and adds one; the
// first tab is selected again. The selected tab's label has the selected
// outline, the others the plain one; a tab stops pulsing once selected and
// is back at its own size.
TEST_F(EventPopupTest, ReopeningWithMoreEventsAddsATabAndTheSelectedOneStopsPulsingAtItsOwnSize) {
    // Writes rows and quests for all three events, though the first opening lists only 11 and 13;
    // the full JSON is kept for the second.
    Events({{11, 1}, {12, 1}, {13, 7}});
    const std::string three = eventsJson;
    eventsJson = R"([{"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 9e15, "increase": 11},
                     {"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 9e15, "increase": 13}])";
    // Event 11's quest (40) on its second step with its count at the target: a reward to take.
    krov::StorageUser::instance().SetQuestData(40, std::make_shared<krov::QuestData>(40, 2, 5, false, 0));
    EventPopup* popup = Open();
    ASSERT_EQ(Tabs(*popup), (std::vector{13, 11}));
    krov::EventQuestButton* first = popup->eventQuestButtonList()[0];
    krov::EventQuestButton* second = popup->eventQuestButtonList()[1];
    popup->ClosePopup();

    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(three));
    popup->OpenDefaultPopup();
    // Buttons belong to positions, not events: the first held 13 and now holds 12, the second goes
    // from 11 to 13, and the added third takes 11.
    EXPECT_EQ(Tabs(*popup), (std::vector{12, 13, 11}));
    ASSERT_EQ(popup->eventQuestButtonList().size(), 3u);
    EXPECT_EQ(popup->eventQuestButtonList()[0], first) << "the tabs made before are used again";
    EXPECT_EQ(popup->eventQuestButtonList()[1], second);
    EXPECT_TRUE(PageShown("1_QuestSeven")) << "the first tab's page";
    auto outline = [&](size_t tab) {
        return popup->eventQuestButtonList()[tab]->gameObject().Find("100_Directing/2_MenuName")
            ->GetComponent<engine::UILabel>()->effectColor;
    };
    EXPECT_EQ(outline(0), krov::EventPopupButtonBase::kSelectedOutline);
    EXPECT_EQ(outline(1), krov::EventPopupButtonBase::kNotSelectedOutline);
    EXPECT_EQ(outline(2), krov::EventPopupButtonBase::kNotSelectedOutline);

    krov::EventQuestButton* pulsing = popup->eventQuestButtonList()[2];
    EXPECT_TRUE(pulsing->isTweenEnabled()) << "unselected with a reward to take";
    EXPECT_FALSE(popup->eventQuestButtonList()[1]->isTweenEnabled()) << "no reward to take";
    // Sets a size as if caught in mid-pulse, so the check for 1 below passes only if selecting
    // restores it.
    pulsing->gameObject().SetLocalScale({1.2f, 1.2f, 1});
    popup->SelectEventItem(pulsing);
    EXPECT_FALSE(pulsing->isTweenEnabled());
    EXPECT_EQ(pulsing->gameObject().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(outline(2), krov::EventPopupButtonBase::kSelectedOutline);
    EXPECT_EQ(outline(0), krov::EventPopupButtonBase::kNotSelectedOutline);
}

// A tab hidden by a rebuild still answers for its row: the opening on a
// row looks through every tab made so far; a row no tab was made for
// leaves the selection.
TEST_F(EventPopupTest, OpeningOnARowLooksThroughEveryTabMadeShownOrHidden) {
    Events({{12, 1}, {13, 7}});
    EventPopup* popup = Open();
    krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse(
        R"([{"contentsType": 12, "eventType": 14, "startTime": 0, "endTime": 9e15, "increase": 12}])"));
    // Event 12 takes the first button; the second is hidden but keeps event 13.
    popup->SetDataAndUI();
    ASSERT_EQ(Tabs(*popup), (std::vector{12})) << "the tab of 13 is hidden and still holds 13";
    auto selected = [&](size_t tab) {
        return popup->eventQuestButtonList()[tab]->gameObject().Find("100_Directing/1_Selected")->activeSelf();
    };

    popup->OpenMatchingDataPage(krov::TableEventQuest::GetData(13));
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(selected(0));
    EXPECT_TRUE(PageShown("4_QuestSevenDay"));

    // Row 1 is the one Events() copies from, so it exists but has no tab. The assert keeps this
    // case apart from the null one below.
    const krov::TableEventQuestData* untabbed = krov::TableEventQuest::GetData(1);
    ASSERT_NE(untabbed, nullptr);
    popup->OpenMatchingDataPage(untabbed);
    EXPECT_TRUE(selected(1)) << "no tab of row 1: the selection stays";
    popup->OpenMatchingDataPage(nullptr);
    EXPECT_TRUE(selected(1));
}

// A tab template that makes no tab (a damaged data folder) is told, and the
// popup opens without tabs rather than taking the template for a tab.
TEST_F(EventPopupTest, ATabTemplateWithoutItsTabIsToldAndShowsNoTab) {
    Events({{11, 1}});
    // Written before Open() so that the popup loads this template, which has a name but no tab
    // component.
    dataDir().Write("ListItem/EventQuestButton.json", R"({"name":"EventQuestButton"})");
    engine::LogCapture log;
    EventPopup* popup = Open();
    EXPECT_TRUE(popup->eventQuestButtonList().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[EventPopup] SetDataAndUI, no tab template at ListItem/EventQuestButton"));
}

TEST_F(EventPopupTest, TheStripShowsEachStepReceivedPlayingOrAhead) {
    Events({{11, 1}, {12, 1}});
    // Event 11's quest on the second of its three steps (1 -> 2 -> 3), its count at the target.
    krov::StorageUser::instance().SetQuestData(40, std::make_shared<krov::QuestData>(40, 2, 5, false, 0));
    EventPopup* popup = Open();
    ASSERT_EQ(Tabs(*popup), (std::vector{12, 11}));
    EXPECT_TRUE(popup->eventQuestButtonList()[1]->isTweenEnabled()) << "an unselected tab with a reward pulses";
    const engine::GameObject* pulsing = popup->eventQuestButtonList()[1]->gameObject().Find("100_Directing");
    // The pulse acts on the 100_Directing child and needs running time to show: it is larger after
    // 0.3, and the tween is still on after 1.5 in total.
    RunFor(0.3);
    EXPECT_GT(pulsing->localScale().x, 1.01f) << "the shipped tab's pulse grows it";
    RunFor(1.2);
    EXPECT_TRUE(popup->eventQuestButtonList()[1]->isTweenEnabled()) << "and goes on pulsing";
    popup->SelectEventItem(popup->eventQuestButtonList()[1]);
    EXPECT_FALSE(popup->eventQuestButtonList()[1]->isTweenEnabled()) << "not once selected";

    // Both events use layout 1, so selecting the second tab refills the same page with the steps
    // of quest 40.
    auto* page = Find(kEventPopup + "/10_Details/1_QuestSeven")->GetComponent<krov::EventPopupDetailBase>();
    const auto& rewards = page->eventPopupDetailRewardObjectList();
    // The page has seven reward slots whatever the chain's length. Slot index is step minus one:
    // step 1 is received, step 2 is playing, step 3 is ahead, and the fourth slot is hidden.
    ASSERT_EQ(rewards.size(), 7u);
    EXPECT_TRUE(rewards[0]->isReceived());
    EXPECT_TRUE(rewards[1]->isProgress());
    // Reaching the target count is not enough to be received; step 2 still counts as playing while
    // its reward waits.
    EXPECT_FALSE(rewards[1]->isReceived());
    EXPECT_FALSE(rewards[2]->isReceived() || rewards[2]->isProgress());
    EXPECT_FALSE(rewards[3]->gameObject().activeSelf()) << "the chain has three steps";
    EXPECT_FALSE(rewards[0]->gameObject().Find("2_Count")->activeSelf()) << "a received step hides its count";
}

}  // namespace
