#include "ArenaPassPageFixture.h"

#include "engine/anim/Animation.h"
#include "engine/Log.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "framework/KROVTimer.h"
#include "framework/MessagePopup.h"
#include "framework/enums/WealthType.h"
#include "rules/WealthRules.h"
#include "shop/ProductDirecting.h"
#include "state/CardRecords.h"
#include "state/StorageShop.h"
#include "state/records/shop/ShopItemPackData.h"
#include "story/StoryComponents.h"
#include "tables/content/GuideTables.h"
#include "tables/core/TableUIString.h"

namespace arena_pass_page_test {

TEST_F(ArenaPassPageTest, BothTracksShareOneItemPerThresholdAndAMissingStepHidesItsPart) {
    Records(0);
    ArenaPassPage* page = Page();
    Open(*page);
    EXPECT_TRUE(page->isOpen());
    EXPECT_EQ(page->questCountDataList(), (std::vector{10, 20, 30}));
    EXPECT_TRUE(Item(*page, 20)->seasonPassRewardPart()->isShown());
    EXPECT_FALSE(Item(*page, 20)->freePassRewardPart()->isShown()) << "the free track has no step at 20";
    EXPECT_FALSE(Item(*page, 30)->seasonPassRewardPart()->isShown());
    EXPECT_EQ(Item(*page, 10)->gameObject().Find("21_SeasonReward/3_Count")->GetComponent<engine::UILabel>()->text(), "300");
    // Score 0: the marker sits at the start of the first item's gauge.
    engine::GameObject* marker = page->gameObject().Find("11_ScrollPanel/11_TrophyInfo");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(marker->position().x, GaugeStartX(Item(*page, 10)));
    // Each item tells its player gauge and the stretch of trophies it spans.
    const auto gauge = Item(*page, 20)->GetDisplayGaugeInfoData();
    EXPECT_EQ(gauge.gaugeTransform, &Item(*page, 20)->gaugeSlider()->gameObject());
    EXPECT_GT(gauge.gaugeSize, 0);
    EXPECT_EQ(gauge.startValue, 10);
    EXPECT_EQ(gauge.endValue, 20);
    EXPECT_EQ(Item(*page, 10)->GetDisplayGaugeInfoData().startValue, 0) << "the first stretch starts at 0";
}

// An equal pass record (same quest rows and pass pack, another object) keeps
// the built items; another pass pack or another quest row rebuilds them. An
// item hidden by hand shows which: a rebuild takes and shows the pooled items again.
TEST_F(ArenaPassPageTest, ReopeningKeepsTheItemsOfAnEqualPassAndRebuildsThemForAnother) {
    FreeQuest82({{94, 40, -1}});
    Records(0);
    ArenaPassPage* page = Page();
    Open(*page);
    const struct {
        const char* name;
        const char* quests;
        int pack;
        bool rebuilt;
        std::vector<int> thresholds;
    } cases[] = {
        {"an equal record", "[80, 81]", 1, false, {10, 20, 30}},
        {"another pass pack", "[80, 81]", 2, true, {10, 20, 30}},
        {"another free quest row", "[80, 82]", 2, true, {10, 20, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Item(*page, 10)->gameObject().SetActive(false);
        ASSERT_TRUE(page->ClosePage());
        auto season = Season(kNowMs - 1000, c.quests, c.pack);
        page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
        Step();
        ASSERT_TRUE(page->isOpen());
        EXPECT_EQ(page->questCountDataList(), c.thresholds);
        EXPECT_EQ(Item(*page, 10)->gameObject().activeSelf(), c.rebuilt);
    }
}

// A threshold met twice in one track keeps its first step, with the log; a
// quest of a type that is no pass track is refused at its first step.
TEST_F(ArenaPassPageTest, ARepeatedThresholdKeepsItsFirstStepAndAnotherQuestTypeIsRefused) {
    CopySheetRow("601_Quest", 1, 82, {{"questType", "51"}, {"beginDetailNo", "94"}});
    CopySheetRow("601_Quest", 1, 83, {{"questType", "1"}, {"beginDetailNo", "90"}});
    CopySheetRow("602_QuestDetail", 1, 94, {{"questCount", "10"}, {"questLinkTableNo", "95"}, {"itemCode1", "1"},
                                            {"questRewardCount1", "3"}});
    CopySheetRow("602_QuestDetail", 1, 95, {{"questCount", "10"}, {"questLinkTableNo", "-1"}, {"itemCode1", "1"},
                                            {"questRewardCount1", "5"}});
    Records(0);
    ArenaPassPage* page = Page();
    engine::LogCapture log;
    auto season = Season(kNowMs - 1000, "[80, 82]");
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    Step();
    EXPECT_EQ(page->questCountDataList(), (std::vector{10, 20}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[ArenaPassPage] SetQuestData, _freePassQuestDetailTableDataByQuestCount already contain key. key= 10"));
    EXPECT_EQ(Item(*page, 10)->gameObject().Find("22_FreeReward/3_Count")->GetComponent<engine::UILabel>()->text(), "300")
        << "the first step's three items, not the second's five";

    EXPECT_FALSE(page->SetQuestData(krov::TableQuest::GetData(83)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[ArenaPassPage] SetQuestData, questTableData.questType can't process. type= 1"));
    EXPECT_EQ(page->questCountDataList(), (std::vector{10, 20})) << "refused at its first step";
}

TEST_F(ArenaPassPageTest, WithoutThePassEverySeasonPartNeedsItAndSaysSo) {
    Records(25, 91, 93);  // every threshold up to 20 reached
    ArenaPassPage* page = Page();
    Open(*page);
    EXPECT_FALSE(page->isPurchasePass());
    EXPECT_TRUE(page->gameObject().Find("21_PassLock")->activeSelf());
    // 30 has no season step: its hidden part needs the pass all the same.
    for (int threshold : {10, 20, 30}) EXPECT_EQ(Item(*page, threshold)->seasonPassRewardPart()->currentRewardState(), State::kRequirePass);
    EXPECT_EQ(Item(*page, 10)->freePassRewardPart()->currentRewardState(), State::kComplete);
    EXPECT_EQ(Item(*page, 30)->freePassRewardPart()->currentRewardState(), State::kLock) << "25 of 30";
    Item(*page, 10)->seasonPassRewardPart()->ButtonClickAction();
    EXPECT_THAT(toasts, testing::ElementsAre(krov::TableUIString::GetUIString(1245)));

    krov::StorageShop::instance().AddEventShopItemPackData(std::make_shared<krov::ShopItemPackData>(1, 1, "", ""));
    page->CheckPurchase();
    page->SetUI(false);
    EXPECT_EQ(Item(*page, 20)->seasonPassRewardPart()->currentRewardState(), State::kReceivable);
    EXPECT_EQ(page->currRewardReceiableQuestCount(), 20);
}

// The pass's guide (soft tutorial 28, here open to every tier) comes with the first opening.
TEST_F(ArenaPassPageTest, OpeningShowsThePassGuide) {
    krov::RegisterStoryComponents();
    UseShippedData("Guide/guide_arenapass.json");
    CopySheetRow("711_SoftTutorial", 28, 28, {{"limitTier", "0"}});
    Records(0);
    ArenaPassPage* page = Page();
    ASSERT_EQ(engine().FindObject("UI Root/guide_arenapass"), nullptr);
    Open(*page);
    Step(0.2);
    engine::GameObject* guide = engine().FindObject("UI Root/guide_arenapass");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->activeInHierarchy());
}

TEST_F(ArenaPassPageTest, ASeasonStartingLaterClosesThePage) {
    ArenaPassPage* page = Page();
    bool closed = false;
    page->SetOnClose([&closed] { closed = true; });
    auto season = Season(kNowMs + 60'000);
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    EXPECT_FALSE(page->isOpen());
    EXPECT_TRUE(closed);
}

// A score on a threshold puts the marker at the start of the next item's
// gauge; a score past the last threshold puts it at the end of the last
// item's full gauge.
TEST_F(ArenaPassPageTest, TheMarkerSitsOnTheItemWhoseStretchHoldsTheScore) {
    Records(10);
    ArenaPassPage* page = Page();
    Open(*page);
    engine::GameObject* marker = page->gameObject().Find("11_ScrollPanel/11_TrophyInfo");
    ASSERT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(marker->position().x, GaugeStartX(Item(*page, 20)))
        << "10 is the end of the first stretch and the start of the next";
    EXPECT_FLOAT_EQ(Item(*page, 10)->gaugeSlider()->value(), 1.f);

    Records(40, 91, 93);
    page->SetUI(false);
    ASSERT_TRUE(marker->activeSelf());
    EXPECT_FLOAT_EQ(Item(*page, 30)->gaugeSlider()->value(), 1.f);
    EXPECT_FLOAT_EQ(marker->position().x, GaugeStartX(Item(*page, 30)) + Item(*page, 30)->GetDisplayGaugeInfoData().gaugeSize)
        << "past the last threshold: the end of the last gauge";
}

// The countdown to the season's close ends by closing the page, which runs
// its close callback.
TEST_F(ArenaPassPageTest, TheSeasonsCloseInstantClosesTheOpenPage) {
    Records(0);
    ArenaPassPage* page = Page();
    Open(*page);
    bool closed = false;
    page->SetOnClose([&closed] { closed = true; });
    wallClock().SetUtcMs(kNowMs + 86'400'000 - 1000);
    RunFor(0.5);
    ASSERT_TRUE(page->isOpen()) << "a second before the close";
    wallClock().SetUtcMs(kNowMs + 86'400'000 + 1000);
    RunFor(0.5);
    EXPECT_FALSE(page->isOpen());
    EXPECT_TRUE(closed);
}

// A season whose close instant has passed opens all the same, without a countdown.
TEST_F(ArenaPassPageTest, ASeasonPastItsCloseInstantOpensWithoutACountdown) {
    Records(0);
    ArenaPassPage* page = Page();
    auto season = krov::LeagueScheduleData::ConvertToData(krov::HTTPResponse::Parse(
        R"({"no": 5, "startTime": ")" + std::to_string(kNowMs - 86'400'000) + R"(", "endTime": ")" +
        std::to_string(kNowMs - 1000) + R"(", "quests": [80, 81], "arenaPassShopItemPackTableNo": 1, "rewardLinks": []})"));
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    Step();
    EXPECT_TRUE(page->isOpen());
    EXPECT_FALSE(page->gameObject().GetComponent<krov::KROVTimer>()->isPlayTimer());

    auto running = Season();
    ArenaPassPage* other = Page();
    other->OpenPage(running, krov::LeagueArenaPassData::ConvertToData(running));
    EXPECT_TRUE(other->gameObject().GetComponent<krov::KROVTimer>()->isPlayTimer()) << "a running season counts down";
}

TEST_F(ArenaPassPageTest, TheGoldLimitIsCheckedOnTheGrantedQuantity) {
    Records(10, 90, 92);
    // 250 short of the limit: one item's 100 would pass, the 300 granted would not.
    krov::StorageUser::instance().SetUserWealth(krov::WealthType::Gold, krov::KROVUtil::GetWealthLimitValue(krov::WealthType::Gold) - 250);
    ArenaPassPage* page = Page();
    Open(*page);
    ArenaPassRewardInfoItem* first = Item(*page, 10);
    ASSERT_EQ(first->freePassRewardPart()->currentRewardState(), State::kReceivable);
    first->freePassRewardPart()->ButtonClickAction();
    EXPECT_TRUE(paths.empty()) << "nothing is sent";
    krov::MessagePopup* ask = krov::MessagePopup::currentMessagePopup();
    ASSERT_NE(ask, nullptr);
    bool says = false;
    for (auto* label : ask->gameObject().GetComponentsInChildren<engine::UILabel>(true))
        says = says || label->text() == krov::TableUIString::GetUIString(761);
    EXPECT_TRUE(says);
}

// Past its limit a candy reward asks with the candy text, a kingdom-point
// reward with no text; neither is sent.
TEST_F(ArenaPassPageTest, ACandyOrKingdomPointRewardPastItsLimitAsksWithItsOwnText) {
    CopySheetRow("602_QuestDetail", 1, 94, {{"questCount", "10"}, {"questLinkTableNo", "-1"}, {"itemCode1", "4"},
                                            {"questRewardCount1", "3"}});
    CopySheetRow("602_QuestDetail", 1, 95, {{"questCount", "10"}, {"questLinkTableNo", "-1"}, {"itemCode1", "24"},
                                            {"questRewardCount1", "3"}});
    Records(10, 90, 92);
    ArenaPassPage* page = Page();
    Open(*page);
    const struct {
        krov::WealthType type;
        int step;
        int text;  // 0: an empty text
    } cases[] = {{krov::WealthType::Candy, 94, 762}, {krov::WealthType::KingdomPoint, 95, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const uint64_t limit = krov::KROVUtil::GetWealthLimitValue(c.type);
        krov::StorageUser::instance().SetUserWealth(c.type, limit > 0 ? limit - 1 : 0);
        page->OnRewardButtonClick(nullptr, std::make_shared<QuestData>(81, c.step, 10, false, 0));
        EXPECT_TRUE(paths.empty()) << "nothing is sent";
        krov::MessagePopup* ask = krov::MessagePopup::currentMessagePopup();
        ASSERT_NE(ask, nullptr);
        std::vector<std::string> texts;
        for (auto* label : ask->gameObject().GetComponentsInChildren<engine::UILabel>(true)) texts.push_back(label->text());
        EXPECT_THAT(texts, testing::Contains(krov::TableUIString::GetUIString(1308)));
        for (int other : {761, 762})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), krov::TableUIString::GetUIString(other)), other == c.text ? 1 : 0)
                << other;
        ask->ClosePopup();
        Step();
    }
}

// Three of shop item 24 (50 kingdom points): the limit is checked on the
// item's 50, not on the three times 50 that gold and candy would count.
TEST_F(ArenaPassPageTest, AKingdomPointRewardIsCheckedOnTheItemsAmount) {
    CopySheetRow("602_QuestDetail", 1, 94, {{"questCount", "10"}, {"questLinkTableNo", "-1"}, {"itemCode1", "24"},
                                            {"questRewardCount1", "3"}});
    Records(10, 90, 92);
    ArenaPassPage* page = Page();
    Open(*page);
    const uint64_t limit = krov::KROVUtil::GetWealthLimitValue(krov::WealthType::KingdomPoint);
    ASSERT_GT(limit, 100u);
    const struct {
        uint64_t room;
        bool sent;
    } cases[] = {{100, true}, {40, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        paths.clear();
        krov::StorageUser::instance().SetUserWealth(krov::WealthType::KingdomPoint, limit - c.room);
        page->OnRewardButtonClick(nullptr, std::make_shared<QuestData>(81, 94, 10, false, 0));
        EXPECT_EQ(paths, c.sent ? std::vector<std::string>{"quest/reward"} : std::vector<std::string>{});
        EXPECT_EQ(krov::MessagePopup::currentMessagePopup() != nullptr, !c.sent);
    }
}

TEST_F(ArenaPassPageTest, AGoldRewardWithoutARewardCountIsCheckedOnOneItemAndSent) {
    CopySheetRow("602_QuestDetail", 1, 94, {{"questCount", "10"}, {"questLinkTableNo", "-1"}, {"itemCode1", "1"},
                                            {"questRewardCount1", "-1"}});
    ASSERT_TRUE(krov::TableQuestDetail::GetData(94)->questRewardCountList().empty());
    Records(10, 90, 92);
    ArenaPassPage* page = Page();
    Open(*page);
    page->OnRewardButtonClick(nullptr, std::make_shared<QuestData>(81, 94, 10, false, 0));
    EXPECT_EQ(paths, (std::vector<std::string>{"quest/reward"}));
}

// Shop item 22 is special card 109, whose duplicate is refunded 300 gold: a
// card not owned is claimed; an owned one is claimed while the refund fits
// under the gold limit, else the refund's limit text asks and nothing is sent.
TEST_F(ArenaPassPageTest, ASpecialCardRewardOwnedIsClaimedOnlyWhenItsRefundFits) {
    CopySheetRow("602_QuestDetail", 1, 94, {{"questCount", "10"}, {"questLinkTableNo", "-1"}, {"itemCode1", "22"},
                                            {"questRewardCount1", "1"}});
    Records(10, 90, 92);
    ArenaPassPage* page = Page();
    Open(*page);
    const uint64_t limit = krov::KROVUtil::GetWealthLimitValue(krov::WealthType::Gold);
    const struct {
        bool owned;
        uint64_t goldRoom;
        bool sent;
    } cases[] = {{false, 0, true}, {true, 300, true}, {true, 299, false}};
    auto& user = krov::StorageUser::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "owned " << c.owned << ", room " << c.goldRoom);
        paths.clear();
        if (c.owned) user.SetSpecialData(std::make_shared<krov::CardSpecialData>(901, 1, 109, false), false);
        user.SetUserWealth(krov::WealthType::Gold, limit - c.goldRoom);
        page->OnRewardButtonClick(nullptr, std::make_shared<QuestData>(81, 94, 10, false, 0));
        EXPECT_EQ(paths, c.sent ? std::vector<std::string>{"quest/reward"} : std::vector<std::string>{});
        krov::MessagePopup* ask = krov::MessagePopup::currentMessagePopup();
        ASSERT_EQ(ask != nullptr, !c.sent);
        if (!ask) continue;
        std::vector<std::string> texts;
        for (auto* label : ask->gameObject().GetComponentsInChildren<engine::UILabel>(true)) texts.push_back(label->text());
        EXPECT_THAT(texts, testing::IsSupersetOf({krov::TableUIString::GetUIString(1308), krov::TableUIString::GetUIString(761)}));
    }
}

TEST_F(ArenaPassPageTest, AReplyWithoutProductsStillDirectsItsOneShopItem) {
    Records(10, 90, 92);
    ArenaPassPage* page = Page();
    Open(*page);
    const auto gains = ClaimTheFirstFreeReward(
        *page, R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [1], "products": [], "productsFromPack": []})");
    EXPECT_EQ(bodies.back()["tableNo"], 81);
    EXPECT_THAT(gains, testing::ElementsAre(krov::GrantTopBarLink::Part::kGold)) << "the gold of shop item 1 flies";
}

// A reply's own products are directed (not its shop item), and the tracks are
// redrawn from the quests the reply moved on.
TEST_F(ArenaPassPageTest, AReplyDirectsItsProductsAndRedrawsTheTracks) {
    Records(10, 90, 92);
    ArenaPassPage* page = Page();
    Open(*page);
    const auto gains = ClaimTheFirstFreeReward(*page, R"({"wealth": [], "items": [], "emoticons": [], "shopItemTableNos": [1],
               "products": [{"no": 0, "wealthType": 2, "deltaQuantity": 30}], "productsFromPack": [],
               "quests": [{"tableNo": 81, "detailTableNo": 93, "count": 10, "isComplete": false, "nextRefreshTime": "0"}]})");
    EXPECT_THAT(gains, testing::ElementsAre(krov::GrantTopBarLink::Part::kCandy)) << "the candy of the reply flies";
    EXPECT_EQ(Item(*page, 10)->freePassRewardPart()->currentRewardState(), State::kComplete);
    EXPECT_EQ(page->currRewardReceiableQuestCount(), -1);
}

// The free track steps every 10 trophies up to 60; a claim waits at 60.
TEST_F(ArenaPassPageTest, TheGuideButtonsPointToTheFirstClaimAndSpringTheScrollToIt) {
    CopySheetRow("601_Quest", 1, 81, {{"questType", "51"}, {"beginDetailNo", "100"}});
    for (int step = 100; step <= 105; ++step)
        CopySheetRow("602_QuestDetail", 1, step,
                     {{"questCount", std::to_string((step - 99) * 10)}, {"questLinkTableNo", step < 105 ? std::to_string(step + 1) : "-1"},
                      {"itemCode1", "1"}, {"questRewardCount1", "1"}});
    auto& user = krov::StorageUser::instance();
    user.SetQuestData(80, std::make_shared<QuestData>(80, 90, 60, false, 0));
    user.SetQuestData(81, std::make_shared<QuestData>(81, 105, 60, false, 0));
    ArenaPassPage* page = Page();
    Open(*page);
    Step();
    ASSERT_EQ(page->currRewardReceiableQuestCount(), 60);
    engine::GameObject* scroll = page->gameObject().Find("11_ScrollPanel");
    auto* panel = scroll->GetComponent<engine::UIPanel>();
    engine::GameObject* left = page->gameObject().Find("41_RewardGuide/1_Left");
    engine::GameObject* right = page->gameObject().Find("41_RewardGuide/2_Right");
    const float claimX = Item(*page, 60)->gameObject().localPosition().x;
    EXPECT_FLOAT_EQ(panel->clipOffset.x, -scroll->localPosition().x) << "the scroll routine moved the clip with the view";
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf()) << "the scroll brought the claim into view";

    const struct {
        float clipX;
        bool left, right;
    } cases[] = {{0, false, true}, {claimX + 1000, true, false}, {claimX - 300, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipX);
        panel->clipOffset.x = c.clipX;
        page->CheckSetRewardGuideButton();
        EXPECT_EQ(left->activeSelf(), c.left);
        EXPECT_EQ(right->activeSelf(), c.right);
    }

    panel->clipOffset.x = 0;
    page->CheckSetRewardGuideButton();
    right->GetComponent<engine::UIButton>()->onClick.Execute();
    auto* spring = scroll->GetComponent<engine::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->isMoving());
    EXPECT_FLOAT_EQ(spring->target.x, std::min(0.f, 300.f - claimX));
    EXPECT_FLOAT_EQ(spring->strength, 25.f);
    EXPECT_FALSE(right->activeSelf());
}

TEST_F(ArenaPassPageTest, WithoutAClaimTheGuidesStayHiddenAndTheirActionDoesNothing) {
    Records(5);
    ArenaPassPage* page = Page();
    Open(*page);
    Step();
    ASSERT_EQ(page->currRewardReceiableQuestCount(), -1);
    engine::GameObject* scroll = page->gameObject().Find("11_ScrollPanel");
    scroll->GetComponent<engine::UIPanel>()->clipOffset.x = 5000;
    page->CheckSetRewardGuideButton();
    EXPECT_FALSE(page->gameObject().Find("41_RewardGuide/1_Left")->activeSelf());
    EXPECT_FALSE(page->gameObject().Find("41_RewardGuide/2_Right")->activeSelf());
    page->SetScrollPositionToRewardReceivablePosition();
    const auto* spring = scroll->GetComponent<engine::SpringPanel>();
    EXPECT_FALSE(spring && spring->isMoving());
}

TEST_F(ArenaPassPageTest, ThePassLockToastsWhenNoEventShopSellsThePass) {
    Records(0);
    ArenaPassPage* page = Page();
    Open(*page);
    ASSERT_FALSE(page->isPurchasePass());
    page->gameObject().Find("21_PassLock/11_Button")->GetComponent<engine::UIButton>()->onClick.Execute();
    EXPECT_THAT(toasts, testing::ElementsAre(krov::TableUIString::GetUIString(961)));
}

// A rebuild reuses the pooled items: the first one now stands for 10 with no
// free step, its hidden free part still claimable from before; nothing shown
// can be claimed, so no threshold is the claim to guide to.
TEST_F(ArenaPassPageTest, AHiddenPartOfAReusedItemIsNoClaim) {
    FreeQuest82({{94, 40, -1}});
    Records(10);
    ArenaPassPage* page = Page();
    Open(*page);
    ASSERT_EQ(page->currRewardReceiableQuestCount(), 10) << "the free reward at 10";
    ASSERT_TRUE(page->ClosePage());
    auto season = Season(kNowMs - 1000, "[80, 82]");
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    Step();
    ASSERT_EQ(page->questCountDataList(), (std::vector{10, 20, 40}));
    EXPECT_FALSE(Item(*page, 10)->freePassRewardPart()->isShown());
    EXPECT_EQ(page->currRewardReceiableQuestCount(), -1);
}

// A reopened page rebuilds its pooled items for another pass: a reward whose
// picture does not load shows none, not the reward the item showed before.
TEST_F(ArenaPassPageTest, AReusedItemDropsThePictureOfTheRewardItShowedBefore) {
    dataDir().Write("shop/gold_s.png", "");
    CopySheetRow("601_Quest", 1, 82, {{"questType", "51"}, {"beginDetailNo", "94"}});
    CopySheetRow("602_QuestDetail", 1, 94, {{"questCount", "10"}, {"questLinkTableNo", "-1"}, {"itemCode1", "4"},
                                            {"questRewardCount1", "1"}});  // candy, whose picture does not load
    Records(0);
    ArenaPassPage* page = Page();
    Open(*page);
    const auto picture = [page] {
        return Item(*page, 10)->gameObject().Find("22_FreeReward/1_Item")->GetComponent<engine::UITexture>()->mainTexture;
    };
    EXPECT_NE(picture(), nullptr) << "the gold's picture";
    ASSERT_TRUE(page->ClosePage());
    auto season = Season(kNowMs - 1000, "[80, 82]");
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    Step();
    ASSERT_EQ(page->questCountDataList(), (std::vector{10, 20}));
    EXPECT_EQ(picture(), nullptr);
}

// A pack reward (shop item 20) shows the pack widget with its world label in
// place of the item picture; once collected the label goes and the pack greys.
TEST_F(ArenaPassPageTest, APackRewardShowsThePackAndItsWorldUntilCollected) {
    CopySheetRow("601_Quest", 1, 82, {{"questType", "51"}, {"beginDetailNo", "94"}});
    CopySheetRow("602_QuestDetail", 1, 94, {{"questCount", "10"}, {"questLinkTableNo", "-1"}, {"itemCode1", "20"},
                                            {"questRewardCount1", "1"}});
    auto& user = krov::StorageUser::instance();
    user.SetQuestData(80, std::make_shared<QuestData>(80, 90, 10, false, 0));
    user.SetQuestData(82, std::make_shared<QuestData>(82, 94, 10, false, 0));
    ArenaPassPage* page = Page();
    auto season = Season(kNowMs - 1000, "[80, 82]");
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    Step();
    engine::GameObject* part = Item(*page, 10)->gameObject().Find("22_FreeReward");
    EXPECT_FALSE(part->Find("1_Item")->activeSelf());
    EXPECT_TRUE(part->Find("2_Pack")->activeSelf());
    EXPECT_TRUE(part->Find("2_Pack/World")->activeSelf());
    EXPECT_EQ(part->Find("3_Count")->GetComponent<engine::UILabel>()->text(), "") << "one pack has no count";

    user.SetQuestData(82, std::make_shared<QuestData>(82, 94, 10, true, 0));
    page->SetUI(false);
    EXPECT_EQ(Item(*page, 10)->freePassRewardPart()->currentRewardState(), State::kComplete);
    EXPECT_FALSE(part->Find("2_Pack/World")->activeSelf());
    EXPECT_FLOAT_EQ(part->Find("2_Pack")->GetComponent<engine::UITexture>()->color.r, 0.2f);
}

// A first threshold of 0 trophies is a stretch of no width: any score fills it.
TEST_F(ArenaPassPageTest, AThresholdOfNoTrophiesIsAFullGaugeOnceScored) {
    FreeQuest82({{94, 0, 95}, {95, 30, -1}});
    Records(5);
    ArenaPassPage* page = Page();
    auto season = Season(kNowMs - 1000, "[80, 82]");
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    Step();
    ASSERT_EQ(page->questCountDataList(), (std::vector{0, 10, 20, 30}));
    EXPECT_FLOAT_EQ(Item(*page, 0)->gaugeSlider()->value(), 1.f);
    EXPECT_FLOAT_EQ(Item(*page, 10)->gaugeSlider()->value(), 0.5f);
}

// Fault: a step chain that links back into itself would be walked for ever.
TEST_F(ArenaPassPageTest, AStepChainThatLinksBackIntoItselfEnds) {
    FreeQuest82({{94, 10, 95}, {95, 20, 94}});
    ArenaPassPage* page = Page();
    EXPECT_TRUE(page->SetQuestData(krov::TableQuest::GetData(82)));
    EXPECT_EQ(page->questCountDataList(), (std::vector{10, 20}));
}

// Fault: the countdown of an earlier opening, left running, would close the
// page reopened after the season's close instant, which stays open.
TEST_F(ArenaPassPageTest, ReopenedAfterTheCloseInstantThePageStaysOpen) {
    Records(0);
    ArenaPassPage* page = Page();
    auto season = Season();
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    Step();
    ASSERT_TRUE(page->ClosePage());
    wallClock().SetUtcMs(kNowMs + 2 * 86'400'000);
    page->OpenPage(season, krov::LeagueArenaPassData::ConvertToData(season));
    for (int frame = 0; frame < 3; ++frame) Step();
    EXPECT_TRUE(page->isOpen());
}

// Once the pass is bought the lock's unlock animation plays; its end shows
// the season track open and takes the lock away.
TEST_F(ArenaPassPageTest, TheUnlockAnimationsEndTakesTheLockAway) {
    Records(10);
    ArenaPassPage* page = Page();
    Open(*page);
    engine::GameObject* lock = page->gameObject().Find("21_PassLock");
    ASSERT_TRUE(lock->activeSelf());
    krov::StorageShop::instance().AddEventShopItemPackData(std::make_shared<krov::ShopItemPackData>(1, 1, "", ""));
    page->CheckPurchase();
    lock->Find("1_Direction")->GetComponent<engine::Animator>()->SetEnabled(true);
    Step(1.5);
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_EQ(Item(*page, 10)->seasonPassRewardPart()->currentRewardState(), State::kReceivable);
}

}  // namespace arena_pass_page_test
