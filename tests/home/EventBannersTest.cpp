/*
 * Checks the home view's two banner carousels, one for event shops and one for event quests: which
 * banners they show, in what order, and how time, swipes and taps act on them. A test puts events
 * in the shared store with Events, opens the lobby with Carousel and compares the event numbers
 * shown. A later change to the store is seen only at a refill, which a test asks for with SetData
 * or which comes when an event ends. `currentIdx` is a position among the shown banners, not an
 * event number.
 */
#include "LobbyHomeFixture.h"

#include "engine/ui/Containers.h"
#include "events/banners/EventBanners.h"
#include "events/popup/EventPopup.h"
#include "framework/enums/LadderTier.h"
#include "framework/enums/ServerType.h"
#include "shopviews/EventShopPages.h"
#include "shopviews/EventShopPopup.h"
#include "state/StorageEvent.h"
#include "state/records/events/QuestData.h"
#include "tables/content/EventTables.h"
#include "wire/http/HTTPResponse.h"
#include "wire/http/ServerTimeManager.h"

namespace event_banners_test {

using krov::EventBannerScrollComponentBase;

// The present for all tests here. End times are offsets from it: 600'000 is ten minutes, far
// beyond what any test runs.
constexpr int64_t kNowMs = 1'800'000'000'000;
const std::string kLeft = "3_ContentsView/99_ContentsMainView/200_WrappedUI/202_Left/";

// Event shops 11-14 (shop orders 3, 1, -1, 2; the last for new users only)
// and event quests 21, 22 (quest orders 2, 1) over the shipped banner rows.
class EventBannersTest : public lobbytest::LobbyHomeFixture {
protected:
    EventBannersTest() {
        for (const char* path : {"ListItem/EventQuestBanner.json", "ListItem/EventShopBanner.json",
                                 "EventBanner/banner_quest_01.png", "EventBanner/banner_shop_01.png",
                                 "UIPrefab/EventPopup.json", "UIPrefab/EventQuestTargetList.json", "ListItem/EventPopupDetailRewardObject.json", "ListItem/EventQuestButton.json"})
            UseShippedData(path);
        // Each shop is row 1 under a new number with just these columns replaced, so its banner
        // picture stays that of row 1.
        for (const auto& [no, order, activate] :
             std::vector<std::tuple<int, int, int>>{{11, 3, 0}, {12, 1, 0}, {13, -1, 0}, {14, 2, 1}})
            CopySheetRow("1106_EventShop", 1, no, {{"shopOrder", std::to_string(order)}, {"eventActivate", std::to_string(activate)}});
        // An event's quest has the event's number plus 40: event 21 links to quest 61, event 22 to
        // quest 62.
        for (const auto& [no, order] : std::vector<std::pair<int, int>>{{21, 2}, {22, 1}}) {
            CopySheetRow("601_Quest", 1, 40 + no, {{"questType", "3"}, {"questOrder", std::to_string(order)}});
            CopySheetRow("1105_EventQuest", 1, no, {{"questTableLink", std::to_string(40 + no)}});
            krov::StorageUser::instance().SetQuestData(40 + no, std::make_shared<krov::QuestData>(40 + no, 1, 0, false, 0));
        }
        // Clock and server time get the same instant, so an event's end is equally far ahead by
        // either.
        wallClock().SetUtcMs(kNowMs);
        krov::ServerTimeManager::instance().SetServerTimeGap(krov::ServerType::kLobby, std::to_string(kNowMs));
        // The carousels show from the second tier on.
        me = std::make_shared<krov::UserData>(lobbytest::kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                              krov::LadderTier::Show1, 0);
        krov::UserDataPoolManager::instance().AddUserData(me);
    }
    // Events of the given contents type and numbers, each ending at its own time.
    static void Events(int contentsType, const std::vector<std::pair<int, int64_t>>& increaseAndEnd) {
        // Builds the JSON array a server would send, with the event's number under "increase" and
        // the times as strings. Contents type 10 stands for event shops, 12 for event quests. Each
        // call replaces the events of the call before, which the refill tests rely on to take
        // events away.
        std::string array;
        for (const auto& [increase, end] : increaseAndEnd)
            array += std::string(array.empty() ? "" : ",") + R"({"contentsType": )" + std::to_string(contentsType) +
                     R"(, "eventType": 9, "startTime": "0", "endTime": ")" + std::to_string(end) + R"(", "increase": )" +
                     std::to_string(increase) + "}";
        krov::StorageEvent::instance().SetContentsEventData(krov::HTTPResponse::Parse("[" + array + "]"));
    }
    // The carousel on the opened home view, which has filled it, once the
    // top bar's arena gauge has counted up and lowered the blocker it holds.
    EventBannerScrollComponentBase* Carousel(const std::string& name) {
        LoadLobby();
        Answer("{}");
        RunFor(1);
        // Looked up by the base type, so one helper serves both carousels. A hidden carousel is
        // found too.
        return Find(kLeft + name)->GetComponent<EventBannerScrollComponentBase>();
    }
    static std::vector<int> Shown(const EventBannerScrollComponentBase& carousel) {
        // Numbers come in banner order: {12, 11} means that event 12 is at index 0.
        std::vector<int> shown;
        for (auto* banner : carousel.eventBannerItemList()) shown.push_back(banner->eventData()->increase());
        return shown;
    }
    static engine::UIScrollView* ScrollView(EventBannerScrollComponentBase& carousel) {
        return carousel.gameObject().Find("1_ScrollView")->GetComponent<engine::UIScrollView>();
    }
    // A swipe on the carousel's scroll view moving the pointer by `dx` screen pixels.
    void Swipe(const std::string& name, float dx) {
        // Pointer events name their target by its full path, so the root is put in front of the
        // path that Find takes.
        const std::string path = "UI Root/" + kLeft + name + "/1_ScrollView";
        engine::Input& input = engine().input();
        input.InjectPointer({path, engine::PointerEventKind::Press, {}, {}, engine::Vec2{600, 300}});
        // The press gets a frame of its own, so it is handled before the drag and the release,
        // which share the next one.
        Step();
        input.InjectPointer({path, engine::PointerEventKind::Drag, {dx, 0}, {}, {}});
        input.InjectPointer({path, engine::PointerEventKind::Release, {}, {}, {}});
        Step();
    }
};

TEST_F(EventBannersTest, EventShopsShowByShopOrderWithoutTheSwitchedOnOrUnorderedOnes) {
    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}, {13, kNowMs + 600'000}, {14, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    // Shop 12 has order 1 and shop 11 order 3, so they swap places from the list above. Shop 13
    // drops out for its order of -1, and shop 14, whose order 2 would put it between them, because
    // it is switched on.
    EXPECT_EQ(Shown(*carousel), (std::vector{12, 11}));
    EXPECT_TRUE(carousel->gameObject().activeSelf());
}

// An opened event shop without its event-shop row stays in the list and is
// sorted with the others, but is never shown.
TEST_F(EventBannersTest, AnOpenedShopWithoutItsRowIsNotShown) {
    // The shops without a row, 99 and 98, stand before and between the others, so sorting has to
    // compare them with shops that have one.
    Events(10, {{99, kNowMs + 600'000}, {11, kNowMs + 600'000}, {98, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    EXPECT_EQ(Shown(*carousel), (std::vector{12, 11}));
    EXPECT_TRUE(carousel->gameObject().activeSelf());
}

TEST_F(EventBannersTest, BeforeTheSecondTierTheHomeViewHidesTheCarousels) {
    // This shop would show from the second tier on, so it is the tier that hides its carousel.
    Events(10, {{11, kNowMs + 600'000}});
    // Differs from the constructor's user in the second tier, Prologue in place of Show1.
    me = std::make_shared<krov::UserData>(lobbytest::kUserNo, "Hero", "hero", 2, 0, krov::LadderTier::Prologue, 0,
                                          krov::LadderTier::Prologue, 0);
    krov::UserDataPoolManager::instance().AddUserData(me);
    EXPECT_FALSE(Carousel("16_EventShopBanner")->gameObject().activeSelf());
    EXPECT_FALSE(Find(kLeft + "15_EventQuestBanner")->activeSelf());
}

TEST_F(EventBannersTest, TwoBannersAlternateEveryThreeSecondsAndOneNeverMoves) {
    Events(10, {{11, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    carousel->SetData();
    // Long enough for two moves, had there been a second banner.
    RunFor(7);
    EXPECT_EQ(carousel->currentIdx(), 0) << "one banner stays";
    EXPECT_FALSE(ScrollView(*carousel)->enabled()) << "and cannot be dragged";

    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    // The three seconds count from this refill: nothing has moved after 2.9 s, the first move has
    // come by 3.1 s and the second by 6.1 s.
    carousel->SetData();
    RunFor(2.9);
    EXPECT_EQ(carousel->currentIdx(), 0);
    RunFor(0.2);
    EXPECT_EQ(carousel->currentIdx(), 1);
    RunFor(3);
    EXPECT_EQ(carousel->currentIdx(), 0) << "back to the first";
}

TEST_F(EventBannersTest, ASwipePausesTheMovesForFiveSecondsAndAShortOneCentresTheFirst) {
    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    carousel->SetData();
    Swipe("16_EventShopBanner", -200);
    EXPECT_EQ(carousel->currentIdx(), 1) << "a swipe to the left shows the next";
    Swipe("16_EventShopBanner", -200);
    EXPECT_EQ(carousel->currentIdx(), 1) << "there is none after the last";
    // Without the pause a move would have come after 3 s. The pause counts from the second swipe,
    // even though that one had no banner to go to.
    RunFor(4.8);
    EXPECT_EQ(carousel->currentIdx(), 1) << "paused";
    // Now 5.2 s after the swipe: the first move comes as the pause ends, not three seconds later.
    // It goes from the last banner back to the first.
    RunFor(0.4);
    EXPECT_EQ(carousel->currentIdx(), 0) << "moving again after 5 s";
    RunFor(3.1);
    EXPECT_EQ(carousel->currentIdx(), 1);
    // A twentieth of a pixel is too short to go either way. It is made from index 1, so that going
    // to the first banner differs from staying put.
    Swipe("16_EventShopBanner", 0.05f);
    EXPECT_EQ(carousel->currentIdx(), 0) << "a short swipe centres the first banner";
    // The short swipe has paused the moves as well, so there has been one move by now, at 5 s.
    RunFor(5.1);
    ASSERT_EQ(carousel->currentIdx(), 1);
    Swipe("16_EventShopBanner", 200);
    EXPECT_EQ(carousel->currentIdx(), 0) << "each swipe measures from its own start: to the right shows the previous";
}

TEST_F(EventBannersTest, ADragNoUICameraTookIsNoSwipeAndOneWhoseCameraWentGlidesBackAndStopsTheMoves) {
    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    carousel->SetData();
    RunFor(3.1);
    ASSERT_EQ(carousel->currentIdx(), 1);
    // The scroll view is told of the press directly, past the pointer input, so the drag that
    // follows is not measured as a swipe.
    ScrollView(*carousel)->Press(true);  // a press that no UI camera took
    Step();
    Swipe("16_EventShopBanner", -200);
    EXPECT_EQ(carousel->currentIdx(), 1) << "no swipe";
    // Just over three seconds bring the next move, so the ignored drag has not started the
    // five-second pause.
    RunFor(3.1);
    EXPECT_EQ(carousel->currentIdx(), 0) << "and the moves go on";

    const std::string path = "UI Root/" + kLeft + "16_EventShopBanner/1_ScrollView";
    engine().input().InjectPointer({path, engine::PointerEventKind::Press, {}, {}, engine::Vec2{600, 300}});
    Step();
    // The cameras go after the press was handled and before the drag, so this swipe has a start
    // but no camera at its end.
    for (engine::UICamera* camera : engine::UICamera::list()) engine().DestroyImmediate(camera);
    engine().input().InjectPointer({path, engine::PointerEventKind::Drag, {-200, 0}, {}, {}});
    engine().input().InjectPointer({path, engine::PointerEventKind::Release, {}, {}, {}});
    Step();
    // A drag of -200 would otherwise have shown index 1.
    EXPECT_EQ(carousel->currentIdx(), 0) << "it glides back to the centred banner";
    // After a mere five-second pause a move at 5 s would have left the carousel on index 1 by now.
    RunFor(7);
    EXPECT_EQ(carousel->currentIdx(), 0) << "and the moves stay stopped until the next refill";
}

// A refill during a swipe that leaves no banner with a picture: the swipe's
// end finds no banner to glide to.
TEST_F(EventBannersTest, ASwipeEndingAfterARefillLeftNoBannerGlidesNowhere) {
    // Shop 15 has an order and so would be listed, but "-1" leaves it without a picture.
    CopySheetRow("1106_EventShop", 1, 15, {{"shopOrder", "4"}, {"eventBanner", "-1"}});
    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    carousel->SetData();
    const std::string path = "UI Root/" + kLeft + "16_EventShopBanner/1_ScrollView";
    // Pressed and not released, so the refill below falls in the middle of the swipe.
    engine().input().InjectPointer({path, engine::PointerEventKind::Press, {}, {}, engine::Vec2{600, 300}});
    Step();
    Events(10, {{15, kNowMs + 600'000}});
    carousel->SetData();
    ASSERT_TRUE(Shown(*carousel).empty());
    // Ends the swipe by a direct call, when the list is already empty.
    carousel->OnDragFinished();
    // Runs past the five-second pause, so that moves starting again would meet the empty list too.
    RunFor(6);
    EXPECT_EQ(carousel->currentIdx(), 0);
    EXPECT_FALSE(carousel->gameObject().activeSelf());
}

TEST_F(EventBannersTest, TheCarouselRefillsWhenItsEarliestEventEnds) {
    // Shop 11 ends after two seconds, shop 12 only after ten minutes.
    Events(10, {{11, kNowMs + 2'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    carousel->SetData();
    ASSERT_EQ(Shown(*carousel).size(), 2u);
    // Puts the clock one second past shop 11's end. There is no SetData after this, so the
    // carousel has to refill by itself.
    wallClock().SetUtcMs(kNowMs + 3'000);
    RunFor(3);
    EXPECT_EQ(Shown(*carousel), (std::vector{12}));
}

TEST_F(EventBannersTest, ARefillWithFewerEventsShowsOnlyTheNewOnesAndReusesTheHiddenBanners) {
    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    // The grid's children include hidden banners, while Shown lists only those on display;
    // comparing the two tells reuse from new banners.
    engine::GameObject& grid = *carousel->gameObject().Find("1_ScrollView/1_Grid");
    ASSERT_EQ(Shown(*carousel), (std::vector{12, 11}));
    ASSERT_EQ(grid.children().size(), 2u);

    Events(10, {{11, kNowMs + 600'000}});
    carousel->SetData();
    EXPECT_EQ(Shown(*carousel), (std::vector{11}));
    int active = 0;
    for (engine::GameObject* banner : grid.children()) active += banner->activeSelf();
    EXPECT_EQ(active, 1) << "the other banner is hidden";

    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    carousel->SetData();
    EXPECT_EQ(Shown(*carousel), (std::vector{12, 11}));
    // A third child would mean that a banner had been made although the hidden one was free.
    EXPECT_EQ(grid.children().size(), 2u) << "no banner is made while a hidden one waits";
}

// The banner that showed shop 11 is reused for shop 99, which has no row:
// it must not keep showing shop 11's picture.
TEST_F(EventBannersTest, AReusedBannerWhoseEventLostItsRowIsNotShown) {
    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    ASSERT_EQ(Shown(*carousel), (std::vector{12, 11}));

    Events(10, {{12, kNowMs + 600'000}, {99, kNowMs + 600'000}});
    carousel->SetData();
    EXPECT_EQ(Shown(*carousel), (std::vector{12}));
    // Counts the objects themselves, since a banner missing from Shown could still be active in
    // the grid.
    int active = 0;
    for (engine::GameObject* banner : carousel->gameObject().Find("1_ScrollView/1_Grid")->children())
        active += banner->activeSelf();
    EXPECT_EQ(active, 1);
}

// Without its banner template the carousel has no banner to place: it stays hidden.
TEST_F(EventBannersTest, WithoutItsBannerTemplateTheCarouselStaysHidden) {
    // Has to be written before the lobby loads, as the home view fills the carousel when it opens.
    dataDir().Write("ListItem/EventShopBanner.json", "[]");
    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    EXPECT_TRUE(Shown(*carousel).empty());
    EXPECT_FALSE(carousel->gameObject().activeSelf());
}

// A banner whose picture path holds "-1", or whose picture is missing, is
// not shown; with no banner shown the carousel hides.
TEST_F(EventBannersTest, BannersWithoutAPictureAreLeftOutAndNoneLeftHidesTheCarousel) {
    CopySheetRow("1106_EventShop", 1, 15, {{"shopOrder", "4"}, {"eventBanner", "-1"}});
    CopySheetRow("1106_EventShop", 1, 16, {{"shopOrder", "5"}, {"eventBanner", "banner_missing"}});
    // Shop 12, the only one with a picture, stands between the two without, so leaving them out
    // must not depend on their place.
    Events(10, {{15, kNowMs + 600'000}, {12, kNowMs + 600'000}, {16, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    EXPECT_EQ(Shown(*carousel), (std::vector{12}));
    EXPECT_TRUE(carousel->gameObject().activeSelf());
    EXPECT_FALSE(ScrollView(*carousel)->enabled()) << "one banner shown: no dragging";

    Events(10, {{15, kNowMs + 600'000}, {16, kNowMs + 600'000}});
    carousel->SetData();
    EXPECT_TRUE(Shown(*carousel).empty());
    EXPECT_FALSE(carousel->gameObject().activeSelf());
}

TEST_F(EventBannersTest, TheClearMarkFollowsTheCentredQuestBanner) {
    Events(12, {{21, kNowMs + 600'000}, {22, kNowMs + 600'000}});
    // Replaces the quest the constructor stored for event 21 (40 + 21 = 61); the third argument is
    // 2 here and was 0 there.
    krov::StorageUser::instance().SetQuestData(61, std::make_shared<krov::QuestData>(61, 1, 2, false, 0));  // event 21's, to take
    EventBannerScrollComponentBase* carousel = Carousel("15_EventQuestBanner");
    // Event 22 has quest order 1 and comes first, so the mark starts hidden although event 21 has
    // something to take.
    ASSERT_EQ(Shown(*carousel), (std::vector{22, 21}));
    engine::GameObject* mark = carousel->gameObject().Find("10_ClearMark");
    EXPECT_FALSE(mark->activeSelf());
    // There is no SetData here, so the second spent in Carousel counts as well: about 4.1 s after
    // the fill one move has been made, and 7.1 s after it two.
    RunFor(3.1);
    EXPECT_TRUE(mark->activeSelf()) << "on event 21";
    RunFor(3);
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(EventBannersTest, AQuestBannerTapOpensTheEventPopupOnItsEvent) {
    Events(12, {{21, kNowMs + 600'000}, {22, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("15_EventQuestBanner");
    carousel->SetData();
    ASSERT_EQ(Shown(*carousel), (std::vector{22, 21}));
    // Index 1 is event 21. A popup that simply opened on its first tab would show event 22 and
    // fail the check.
    carousel->eventBannerItemList()[1]->OnClick();
    auto* popup = krov::PopupBase::GetPopup<krov::EventPopup>(krov::UIPopupNo::kEventQuestPopup);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    // The tabs stand in the same order as the banners, event 22 and then 21.
    const auto& tabs = popup->eventQuestButtonList();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_TRUE(tabs[1]->gameObject().Find("100_Directing/1_Selected")->activeSelf()) << "event 21's tab";
    EXPECT_FALSE(tabs[0]->gameObject().Find("100_Directing/1_Selected")->activeSelf());
}

TEST_F(EventBannersTest, AShopBannerTapOpensTheEventShopOnItsShop) {
    for (const char* path : {"UIPrefab/EventShopPopup.json", "ListItem/EventShopButton.json", "ListItem/EventShopPack.json",
                             "UIPrefab/BoosterPackDetailInfoTooltip.json"})
        UseShippedData(path);
    // Must be in place before the tap, which opens the shop popup through it.
    krov::EventShopOpening::Install(std::make_shared<krov::EventShopOpeningOfPopup>());
    Events(10, {{11, kNowMs + 600'000}, {12, kNowMs + 600'000}});
    EventBannerScrollComponentBase* carousel = Carousel("16_EventShopBanner");
    ASSERT_EQ(Shown(*carousel), (std::vector{12, 11}));
    // Index 1 is shop 11, again not the first in order.
    carousel->eventBannerItemList()[1]->OnClick();
    auto* popup = krov::PopupBase::GetPopup<krov::EventShopPopup>(krov::UIPopupNo::kEventShopPopup);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->shownButtons().size(), 2u) << "the plain list";
    ASSERT_NE(popup->shownPage(), nullptr);
    EXPECT_EQ(popup->shownPage()->eventShopTableData()->no(), 11) << "the tapped banner's shop, not the first tab";
}

}  // namespace event_banners_test
